// The Excel 97-2003 record reader on a Workbook stream (the compound file around it is read
// by libgsf; package_fuzz covers whole files), then the values taken into a new package.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "workbook/xls/biff8_reader.h"
#include "workbook/xlsx_write/xlsx_from_sheets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view stream(reinterpret_cast<const char*>(data), size);
    try {
        cs::BiffWorkbook book = cs::parseBiff8Stream(stream, "fuzz.xls");
        for (const cs::BiffSheet& sheet : book.sheets) {
            if (sheet.kind == cs::SheetEntry::Kind::Worksheet) biffSheetCells(book, sheet, 11);
        }
        cs::NewWorksheet summary;
        summary.name = u"Summary";
        cs::packageFromSheets(biffWorksheets(book), {summary}, "fuzz.xls");
    } catch (const cs::Failure& failure) {
        cs::fuzz::reported(failure);
    }
    return 0;
}
