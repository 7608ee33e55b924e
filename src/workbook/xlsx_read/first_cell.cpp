#include "workbook/xlsx_read/first_cell.h"

#include "workbook/limits.h"
#include "workbook/package/package.h"
#include "workbook/xlsx_read/worksheet_walk.h"
#include "workbook/xml/part_reading.h"

namespace cs {
namespace {

// Thrown by the walk when the second row starts, to stop the part's inflating there; the
// expat reader carries it across expat and throws it again.
struct FirstRowRead {};

// The worksheet walk, stopped at the start of the second row of <sheetData>.
class FirstRowWalk {
  public:
    explicit FirstRowWalk(WorksheetWalk& walk) : walk_(walk) {}

    void start(ElementNamespace ns, std::string_view local, std::string_view r,
               std::string_view t) {
        ++depth_;
        if (ns != ElementNamespace::Other) {
            if (depth_ == 2 && local == "sheetData") inSheetData_ = true;
            if (inSheetData_ && depth_ == 3 && local == "row" && ++rows_ == 2) throw FirstRowRead{};
        }
        walk_.start(ns, local, r, t);
    }
    void end(ElementNamespace ns) {
        if (depth_-- == 2) inSheetData_ = false;
        walk_.end(ns);
    }
    void usualCell(ElementNamespace ns, std::string_view r, std::string_view t, bool hasValue,
                   const char* text, std::size_t size) {
        walk_.usualCell(ns, r, t, hasValue, text, size);
    }
    bool wantsText() const { return walk_.wantsText(); }
    void text(const char* data, std::size_t size) { walk_.text(data, size); }

  private:
    WorksheetWalk& walk_;
    int depth_ = 0;
    bool inSheetData_ = false;
    int rows_ = 0;
};

}  // namespace

CellValue readXlsxCellA1(const XlsxWorkbook& workbook, const SheetEntry& sheet,
                         const SharedStrings& strings) {
    const Package& package = workbook.package;
    const ByteSource source = [&](const ByteSink& sink) {
        package.stream(sheet.partName, kMaxSheetPartBytes, sink);
    };
    // Column 1 of the cells seen, counted from the leftmost: A1 when A1 holds a value.
    SheetCellsBuilder builder(KeptColumns::leftmost(1));
    WorksheetWalk walk(strings, builder, partPlace(package.path(), sheet.partName));
    FirstRowWalk firstRow(walk);
    // expat, not the scanner: for a row it is fast enough, and it reads every part.
    try {
        parsePart(source, firstRow, package.path(), sheet.partName);
    } catch (const FirstRowRead&) {
        // The first row is whole; the rest of the part is never inflated.
    }
    std::optional<CellValue> a1 = std::move(builder).finish().cell(1, 1);
    return a1 ? std::move(*a1) : CellValue();
}

}  // namespace cs
