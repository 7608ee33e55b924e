#include "run/host/input_workbook.h"

#include <utility>

#include "workbook/workbook_format.h"
#include "workbook/xlsx_read/first_cell.h"
#include "workbook/xlsx_read/worksheet_reader.h"
#include "workbook/xlsx_write/xlsx_from_sheets.h"
#include "workbook/xlsx_write/xlsx_writer.h"

namespace cs {

InputWorkbook::InputWorkbook(const std::string& path) : path_(path) {
    // The format is told by the content: an export renamed by hand still opens.
    if (detectWorkbookFormat(path) == WorkbookFormat::Biff8) {
        legacy_.emplace(readBiff8Workbook(path));
    } else {
        workbook_.emplace(openXlsxWorkbook(path));
    }
}

std::size_t InputWorkbook::sheetCount() const {
    return legacy_ ? legacy_->sheets.size() : workbook_->sheets.size();
}

Text InputWorkbook::sheetName(std::size_t index) const {
    return legacy_ ? legacy_->sheets[index].name : workbook_->sheets[index].name;
}

SheetEntry::Kind InputWorkbook::sheetKind(std::size_t index) const {
    return legacy_ ? legacy_->sheets[index].kind : workbook_->sheets[index].kind;
}

SheetCells InputWorkbook::readSheet(std::size_t index, const KeptColumns& columns) const {
    return legacy_ ? biffSheetCells(*legacy_, legacy_->sheets[index], columns)
                   : readXlsxWorksheet(*workbook_, workbook_->sheets[index], columns);
}

CellValue InputWorkbook::firstCell(std::size_t index) const {
    if (legacy_) {
        const BiffSheet& sheet = legacy_->sheets[index];
        // The whole sheet is in memory already; a later cell at a place replaces an earlier one.
        const BiffCell* a1 = nullptr;
        for (const BiffCell& cell : sheet.cells) {
            if (cell.row == 1 && cell.column == 1) a1 = &cell;
        }
        return a1 != nullptr ? legacy_->value(*a1) : CellValue();
    }
    const SheetEntry& sheet = workbook_->sheets[index];
    if (sheet.kind != SheetEntry::Kind::Worksheet) return CellValue();
    return readXlsxCellA1(*workbook_, sheet, sharedStrings());
}

SheetCells InputWorkbook::readOtherSheet(std::size_t index, const KeptColumns& columns) const {
    if (legacy_) return readSheet(index, columns);
    return readWorksheetPart(workbook_->package, workbook_->sheets[index].partName, sharedStrings(),
                             columns);
}

const SharedStrings& InputWorkbook::sharedStrings() const {
    if (!strings_) {
        strings_.emplace();
        if (!workbook_->sharedStringsPart.empty()) {
            *strings_ = readSharedStrings(workbook_->package, workbook_->sharedStringsPart);
        }
    }
    return *strings_;
}

std::size_t InputWorkbook::resultSheetCount() const {
    if (workbook_) return workbook_->sheets.size();
    std::size_t count = 0;
    for (const BiffSheet& sheet : legacy_->sheets)
        count += sheet.kind == SheetEntry::Kind::Worksheet;
    return count;
}

ResultWorkbook InputWorkbook::withNewSheets(std::vector<NewWorksheet> sheets) const {
    ResultWorkbook result;
    if (legacy_) {
        result.bytes = packageFromSheets(biffWorksheets(*legacy_), sheets, path_);
        result.remark = "\"" + path_ +
                        "\" is an Excel 97-2003 workbook: its sheets' values were copied into "
                        "the new .xlsx, their formatting was not";
        return result;
    }
    result.bytes = packageWithNewSheets(*workbook_, std::move(sheets));
    result.macroEnabled = workbook_->macroEnabled;
    return result;
}

}  // namespace cs
