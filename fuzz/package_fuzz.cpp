// The whole reader on whole files, as the program runs it: the format told by the content, the
// package or compound file opened, sheet 1 read, and the new workbook built. The new workbook
// must open again in our own reader: a result we cannot read back is a finding. So is a message
// that GLib would print (libgsf logs about damaged files): the program's report is one line.

#include <glib.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "workbook/workbook_format.h"
#include "workbook/xls/biff8_reader.h"
#include "workbook/xlsx_read/xlsx_workbook.h"
#include "workbook/xlsx_write/xlsx_from_sheets.h"
#include "workbook/xlsx_write/xlsx_writer.h"

namespace {

cs::NewWorksheet smallSummary() {
    cs::NewWorksheet sheet;
    sheet.name = u"Summary";
    sheet.centreColumnA = true;
    sheet.cells[{1, 1}] = cs::CellValue::makeText(u"S.No");
    sheet.cells[{2, 1}] = cs::CellValue::makeNumber(1);
    sheet.cells[{2, 3}] = cs::CellValue::makeText(u"300X600");
    return sheet;
}

bool sameRange(const cs::SheetCells& a, const cs::SheetCells& b) {
    return a.empty == b.empty &&
           (a.empty || (a.firstRow == b.firstRow && a.lastRow == b.lastRow &&
                        a.firstColumn == b.firstColumn && a.lastColumn == b.lastColumn));
}

// The new workbook opens, holds one sheet more, and its sheet 1 (copied, or edited to drop its
// tab selection) reads as the input's did.
void expectReadable(const std::string& bytes, std::size_t sheets, const cs::SheetCells* first) {
    try {
        cs::XlsxWorkbook again = cs::openXlsxWorkbook(cs::Package::openBuffer(bytes, "out.xlsx"));
        if (again.sheets.size() != sheets) cs::fuzz::finding("the new workbook lost a sheet");
        readXlsxWorksheet(again, again.sheets.back(), 11);
        if (first != nullptr && !sameRange(*first, readXlsxWorksheet(again, again.sheets[0], 11))) {
            cs::fuzz::finding("sheet 1 of the new workbook reads otherwise than the input's");
        }
    } catch (const cs::Failure& failure) {
        cs::fuzz::finding("the new workbook does not open: " + failure.report());
    }
}

void readXlsx(const std::string& path) {
    cs::XlsxWorkbook book = cs::openXlsxWorkbook(path);
    const cs::SheetEntry& first = book.sheets.front();
    if (first.kind != cs::SheetEntry::Kind::Worksheet) return;
    cs::SheetCells cells = readXlsxWorksheet(book, first, 11);
    expectReadable(packageWithNewSheets(book, {smallSummary()}), book.sheets.size() + 1, &cells);
}

void readXls(const std::string& path) {
    cs::BiffWorkbook book = cs::readBiff8Workbook(path);
    if (book.sheets.empty()) return;
    const cs::BiffSheet& first = book.sheets.front();
    if (first.kind == cs::SheetEntry::Kind::Worksheet) biffSheetCells(book, first, 11);
    cs::CopiedWorksheets sheets = biffWorksheets(book);
    expectReadable(cs::packageFromSheets(sheets, {smallSummary()}, path), sheets.sheets.size() + 1,
                   nullptr);
}

void printedByGlib(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer) {
    cs::fuzz::finding(std::string("GLib would print a message (domain ") +
                      (domain ? domain : "none") + "): " + (message ? message : ""));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_log_set_default_handler(printedByGlib, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cs::fuzz::MemoryFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        if (cs::detectWorkbookFormat(file.path()) == cs::WorkbookFormat::Biff8) {
            readXls(file.path());
        } else {
            readXlsx(file.path());
        }
    } catch (const cs::Failure& failure) {
        cs::fuzz::reported(failure);
    }
    return 0;
}
