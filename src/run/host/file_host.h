#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "intake/field_columns.h"
#include "run/host/host.h"
#include "run/host/input_workbook.h"
#include "run/host/result_saving.h"
#include "run/options/command_line.h"
#include "workbook/sheet/new_worksheet.h"
#include "workbook/sheet/sheet_cells.h"

namespace cs {

// The columns of sheet 1 that a run with these options reads, counted from the used range's
// first: the fields' columns and the unique name's, with row 2 whole for its field names; every
// column when --fields auto finds the fields by their names; with --bars also the columns that
// row 2 names as the schedule's fields (field_columns.h).
KeptColumns keptColumnsFor(const CommandLine& options);

struct FileHostOptions {
    // The columns of sheet 1, counted from the used range's first, that the run reads; the
    // other cells only bound the used range.
    KeptColumns readColumns = keptColumnsFor(CommandLine());
    // Called at "show" with the result, the input's package with the new sheet, which nothing
    // has saved yet: the caller saves it (saveResult) once it knows the user wants it.
    std::function<void(ResultWorkbook result)> onShown;
};

// The spreadsheet host on files: answers reads from the input workbook's contents, collects the
// new sheets' writes, and at "show" composes the result. It writes no file.
class FileHost : public Host {
  public:
    explicit FileHost(FileHostOptions options);
    ~FileHost() override;

    void openWorkbook(const std::string& path) override;
    void takeFirstWorksheet() override;
    void takeWorksheet(const ChosenSheet& sheet) override;
    std::vector<InputSheet> inputSheets() const override;
    CellValue firstCell(std::int32_t number) const override;
    void visitSheetCells(std::int32_t number, std::int32_t headingRows,
                         const std::vector<std::int32_t>& columns,
                         const CellVisitor& visit) const override;
    Text inputSheetName() const override { return sheetName_; }
    UsedRange usedRange() const override;
    CellValue readCell(std::int32_t row, std::int32_t column) const override;
    std::string cellPlace(std::int32_t row, std::int32_t column) const override;
    std::string rowsPlace(std::int32_t first, std::int32_t last) const override;
    std::int32_t sheetCount() const override;
    void addSheetAfter(std::int32_t index) override;
    void nameSheet(const Text& name) override;
    void centreColumnA() override;
    void writeCell(std::int32_t row, std::int32_t column, const Text& value) override;
    void writeCell(std::int32_t row, std::int32_t column, std::int32_t value) override;
    void writeNumber(std::int32_t row, std::int32_t column, double value, int places) override;
    void writeNumber(std::int32_t row, std::int32_t column, double value) override;
    void boldRow(std::int32_t row) override;
    void autofitColumns() override;
    void freezeRows(std::int32_t rows) override;
    void setPrintLayout(const PrintLayout& layout) override;
    void fillCell(std::int32_t row, std::int32_t column, std::uint32_t rgb) override;
    void addCompanionFile(const std::string& suffix, std::string bytes) override;
    void mergeCells(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t lastRow,
                    std::int32_t lastColumn) override;
    void show() override;

  private:
    // Takes the sheet at `index` (0-based) of the input's sheet list.
    void take(std::size_t index);

    FileHostOptions options_;
    std::optional<InputWorkbook> input_;
    Text sheetName_;
    std::size_t sheetIndex_ = 0;
    bool sheetTaken_ = false;
    SheetCells sheet_;
    UsedRange range_;
    // The new sheets in order; the last is the active one, which the writes go to.
    std::vector<NewWorksheet> added_;
    std::vector<CompanionFile> companions_;
    NewWorksheet& active() { return added_.back(); }
};

}  // namespace cs
