// The worksheet reader on sheet XML (inflated from a package in memory, as the program reads
// it), and the writer's scan of a sheet's start for its tab selection and its edit of it,
// which read the same hostile bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "workbook/xlsx_read/shared_strings.h"
#include "workbook/xlsx_read/worksheet_reader.h"
#include "workbook/xlsx_write/sheet_selection_edit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    const std::string part = "xl/worksheets/sheet1.xml";
    cs::TabSelection selection = cs::findTabSelection(xml);
    for (const auto& [begin, end] : selection.attributes) {
        if (begin > end || end > xml.size()) cs::fuzz::finding("tab selection outside the part");
    }
    try {
        cs::Package package = cs::fuzz::packageWithPart(part, xml);
        cs::SharedStrings strings;
        strings.append(u"300X600");
        strings.append(u"");
        strings.append(u"C1");
        // The run keeps 11 columns; keeping one shows the bounding box is still right.
        for (std::int32_t kept : {11, 1}) {
            cs::SheetCells cells = readWorksheetPart(package, part, strings, kept);
            if (!cells.empty &&
                (cells.firstRow > cells.lastRow || cells.firstColumn > cells.lastColumn ||
                 cells.firstRow < 1 || cells.firstColumn < 1 || cells.lastRow > 1048576 ||
                 cells.lastColumn > 16384)) {
                cs::fuzz::finding("a used range outside the grid");
            }
        }
        withoutTabSelection(package, part, 1);
    } catch (const cs::Failure& failure) {
        cs::fuzz::reported(failure);
    }
    return 0;
}
