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
    // Each text's place in the table, in the order of first use, before any is written, so the
    // header's counts can come first and the items need not be moved behind it.
    std::uint32_t unique = 0;
    std::uint64_t references = 0;
    for (const CopiedWorksheet& sheet : sheets.sheets) {
        for (const CopiedCell& cell : sheet.cells) {
            if (cell.kind != CellValue::Kind::Text) continue;
            // An empty text is no value, as a spreadsheet leaves such a cell.
            if (sheets.texts->at(cell.text).empty()) continue;
            ++references;
            std::uint32_t& at = part.index[cell.text];
            if (at == kNoSharedString) at = unique++;
        }
    }
    if (unique == 0) return part;
    std::string xml(kXmlDeclaration);
    xml += "<sst xmlns=\"";
    xml += kTransitional.spreadsheet;
    xml += "\" count=\"" + std::to_string(references) + "\" uniqueCount=\"" +
           std::to_string(unique) + "\">";
    const std::size_t header = xml.size();
    std::uint32_t written = 0;
    for (const CopiedWorksheet& sheet : sheets.sheets) {
        for (const CopiedCell& cell : sheet.cells) {
            if (cell.kind != CellValue::Kind::Text) continue;
            // A text's first use is where its place is the next one to write.
            if (part.index[cell.text] != written) continue;
            ++written;
            xml += "<si>";
            appendTextElement(sheets.texts->at(cell.text), xml);
            xml += "</si>";
            if (xml.size() - header > budget) throw overBudget(place, budget);
        }
    }
    xml += "</sst>";
    part.xml = std::move(xml);
    return part;
}

}  // namespace cs
