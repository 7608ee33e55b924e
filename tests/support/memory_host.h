#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run/host/host.h"

namespace cs::test {

// A host over an in-memory sheet, for testing the stages without files. Cells are given
// relative to the used range; every read and write is recorded in order, and so is each
// format asked for.
class MemoryHost : public Host {
  public:
    std::map<std::pair<std::int32_t, std::int32_t>, CellValue> input;
    UsedRange range;
    std::int32_t sheets = 1;
    // The input's sheet list and the first cell of each, by number; by default one worksheet.
    std::vector<InputSheet> sheetList = {InputSheet{u"Sheet1", true}};
    std::map<std::int32_t, CellValue> firstCells;
    // The cells of other sheets, by number, at their places on the sheet; a sheet here gives
    // its A1 as its first cell unless firstCells says otherwise.
    std::map<std::int32_t, std::map<std::pair<std::int32_t, std::int32_t>, CellValue>> otherSheets;
    // The sheets whose cells were visited, in order.
    mutable std::vector<std::int32_t> visitedSheets;

    mutable std::vector<std::pair<std::int32_t, std::int32_t>> reads;
    std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, CellValue>> writes;
    std::int32_t addedAfter = 0;
    bool centred = false;
    bool shown = false;
    std::vector<std::pair<std::string, std::string>> companions;  // suffix and bytes
    std::int32_t bold = 0;
    bool autofit = false;
    std::int32_t frozen = 0;
    PrintLayout layout;
    std::map<std::pair<std::int32_t, std::int32_t>, std::uint32_t> fills;
    // The names of the sheets added, and the places of the numbers written with fixed places.
    std::vector<Text> names;
    std::map<std::pair<std::int32_t, std::int32_t>, int> places;
    // The merged ranges, in order: first row, first column, last row, last column.
    std::vector<std::array<std::int32_t, 4>> merges;

    // Sets a value cell and grows the used range to hold it.
    void set(std::int32_t row, std::int32_t column, CellValue value);
    // The summary as written: the last value of each cell.
    std::map<std::pair<std::int32_t, std::int32_t>, CellValue> summary() const;

    void openWorkbook(const std::string&) override {}
    void takeFirstWorksheet() override {}
    void takeWorksheet(const ChosenSheet&) override {}
    std::vector<InputSheet> inputSheets() const override { return sheetList; }
    CellValue firstCell(std::int32_t number) const override;
    void visitSheetCells(std::int32_t number, std::int32_t headingRows,
                         const std::vector<std::int32_t>& columns,
                         const CellVisitor& visit) const override;
    UsedRange usedRange() const override { return range; }
    CellValue readCell(std::int32_t row, std::int32_t column) const override;
    Text inputSheetName() const override { return sheetList.empty() ? Text() : sheetList[0].name; }
    std::string cellPlace(std::int32_t row, std::int32_t column) const override;
    std::string rowsPlace(std::int32_t first, std::int32_t last) const override;
    std::int32_t sheetCount() const override { return sheets; }
    void addSheetAfter(std::int32_t index) override {
        addedAfter = index;
        names.push_back(u"Summary");
    }
    void nameSheet(const Text& name) override { names.back() = name; }
    void centreColumnA() override { centred = true; }
    void writeCell(std::int32_t row, std::int32_t column, const Text& value) override {
        writes.push_back({{row, column}, CellValue::makeText(value)});
    }
    void writeCell(std::int32_t row, std::int32_t column, std::int32_t value) override {
        writes.push_back({{row, column}, CellValue::makeNumber(value)});
    }
    void writeNumber(std::int32_t row, std::int32_t column, double value, int shown) override {
        writes.push_back({{row, column}, CellValue::makeNumber(value)});
        places[{row, column}] = shown;
    }
    void writeNumber(std::int32_t row, std::int32_t column, double value) override {
        writes.push_back({{row, column}, CellValue::makeNumber(value)});
    }
    void boldRow(std::int32_t row) override { bold = row; }
    void autofitColumns() override { autofit = true; }
    void freezeRows(std::int32_t rows) override { frozen = rows; }
    void setPrintLayout(const PrintLayout& printed) override { layout = printed; }
    void fillCell(std::int32_t row, std::int32_t column, std::uint32_t rgb) override {
        fills[{row, column}] = rgb;
    }
    void addCompanionFile(const std::string& suffix, std::string bytes) override {
        companions.push_back({suffix, std::move(bytes)});
    }
    void mergeCells(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t lastRow,
                    std::int32_t lastColumn) override {
        merges.push_back({firstRow, firstColumn, lastRow, lastColumn});
    }
    void show() override { shown = true; }
};

inline CellValue num(double v) {
    return CellValue::makeNumber(v);
}
inline CellValue txt(const char16_t* v) {
    return CellValue::makeText(v);
}

}  // namespace cs::test
