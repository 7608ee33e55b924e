#include "workbook/xlsx_write/shared_strings_part.h"

#include "base/failure.h"
#include "workbook/xlsx_write/worksheet_xml.h"
#include "workbook/xml/namespaces.h"

namespace cs {
namespace {

Failure overBudget(const std::string& place, std::uint64_t budget) {
    const std::string size = budget % (1024 * 1024) == 0
                                 ? std::to_string(budget / (1024 * 1024)) + " MiB"
                                 : std::to_string(budget) + " bytes";
    return Failure(ErrorNumber::WorkbookCannotBeOpened,
                   place + ": the texts of the copied sheets take more than " + size +
                       " of shared strings, over the safety limit");
}

}  // namespace

SharedStringsPart sharedStringsPart(const CopiedWorksheets& sheets, std::uint64_t budget,
                                    const std::string& place) {
    SharedStringsPart part;
    if (sheets.texts == nullptr) return part;
    part.index.assign(sheets.texts->count(), kNoSharedString);
    std::string items;
    std::uint32_t unique = 0;
    std::uint64_t references = 0;
    for (const CopiedWorksheet& sheet : sheets.sheets) {
        for (const CopiedCell& cell : sheet.cells) {
            if (cell.kind != CellValue::Kind::Text) continue;
            const std::u16string_view text = sheets.texts->at(cell.text);
            if (text.empty()) continue;  // no value, as a spreadsheet leaves such a cell
            ++references;
            std::uint32_t& at = part.index[cell.text];
            if (at != kNoSharedString) continue;
            at = unique++;
            items += "<si>";
            appendTextElement(text, items);
            items += "</si>";
            if (items.size() > budget) throw overBudget(place, budget);
        }
    }
    if (unique == 0) return part;
    std::string start =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"";
    start += kTransitional.spreadsheet;
    start += "\" count=\"" + std::to_string(references) + "\" uniqueCount=\"" +
             std::to_string(unique) + "\">";
    items.insert(0, start);
    items += "</sst>";
    part.xml = std::move(items);
    return part;
}

}  // namespace cs
