// The scanner against expat on the same XML, read as a worksheet and as a shared-string table:
// whenever the scanner reads a part itself, its result (or its failure) must be exactly
// expat's. The first byte of the input sets the size of the chunks the XML is fed in, so that
// tokens fall across chunk boundaries.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "fuzz/fuzz_support.h"
#include "workbook/sheet/cell_reference.h"
#include "workbook/xlsx_read/shared_strings.h"
#include "workbook/xlsx_read/worksheet_reader.h"

namespace {

std::string render(const cs::SheetCells& cells) {
    if (cells.empty) return "empty";
    std::string out = cs::cellName(cells.firstRow, cells.firstColumn) + ":" +
                      cs::cellName(cells.lastRow, cells.lastColumn);
    for (const auto& [key, value] : cells.values) {
        out += "\n" + std::to_string(key) + " " + std::to_string(static_cast<int>(value.kind));
        char number[64];
        std::snprintf(number, sizeof number, " %.17g ", value.number);
        out += number + std::to_string(value.boolean) + " " + cs::textToUtf8(value.text);
    }
    return out;
}

// The rendered cells, "failure: " and the report, or "left" when the scanner leaves the part.
std::string outcome(std::string_view xml, const cs::SharedStrings& strings,
                    const cs::KeptColumns& columns, cs::PartParser parser, std::size_t chunk) {
    cs::PartXmlOptions options;
    options.parser = parser;
    options.chunkSize = chunk;
    try {
        std::optional<cs::SheetCells> cells = cs::readWorksheetXml(xml, strings, columns, options);
        return cells ? render(*cells) : "left";
    } catch (const cs::Failure& failure) {
        return "failure: " + failure.report();
    }
}

std::string tableOutcome(std::string_view xml, cs::PartParser parser, std::size_t chunk) {
    cs::PartXmlOptions options;
    options.parser = parser;
    options.chunkSize = chunk;
    options.partName = "xl/sharedStrings.xml";
    try {
        std::optional<cs::SharedStrings> strings = cs::readSharedStringsXml(xml, options);
        if (!strings) return "left";
        std::string out = std::to_string(strings->size());
        for (std::size_t i = 0; i < strings->size(); ++i) {
            out += "\n" + cs::textToUtf8(cs::Text(strings->at(i)));
        }
        return out;
    } catch (const cs::Failure& failure) {
        return "failure: " + failure.report();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = data[0] >= 128 ? size : std::size_t{1} + data[0] % 32;
    std::string_view xml(reinterpret_cast<const char*>(data + 1), size - 1);
    cs::SharedStrings strings;
    strings.append(u"300X600");
    strings.append(u"");
    strings.append(u"C1");
    // The run's columns with its heading rows kept whole, too.
    for (const cs::KeptColumns& columns :
         {cs::KeptColumns::only({1, 2, 4, 11}), cs::KeptColumns::leftmost(3),
          cs::KeptColumns::only({1, 2, 3, 4, 11}).withHeadingRows(2)}) {
        const std::string scanned = outcome(xml, strings, columns, cs::PartParser::Scanner, chunk);
        if (scanned == "left") continue;
        const std::string parsed =
            outcome(xml, strings, columns, cs::PartParser::Expat, xml.size());
        if (scanned != parsed) {
            cs::fuzz::finding("the scanner and expat differ\n--- scanner\n" + scanned +
                              "\n--- expat\n" + parsed);
        }
    }
    const std::string scanned = tableOutcome(xml, cs::PartParser::Scanner, chunk);
    if (scanned != "left") {
        const std::string parsed = tableOutcome(xml, cs::PartParser::Expat, xml.size());
        if (scanned != parsed) {
            cs::fuzz::finding("the scanner and expat differ on the table\n--- scanner\n" + scanned +
                              "\n--- expat\n" + parsed);
        }
    }
    return 0;
}
