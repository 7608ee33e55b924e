#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "run/host.h"

namespace cs::test {

// A host over an in-memory sheet, for testing the stages without files. Cells are given
// relative to the used range; every read and write is recorded in order.
class MemoryHost : public Host {
  public:
    std::map<std::pair<std::int32_t, std::int32_t>, CellValue> input;
    UsedRange range;
    int16 sheets = 1;

    mutable std::vector<std::pair<std::int32_t, std::int32_t>> reads;
    std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, CellValue>> writes;
    int16 addedAfter = 0;
    bool centred = false;
    bool shown = false;

    // Sets a value cell and grows the used range to hold it.
    void set(std::int32_t row, std::int32_t column, CellValue value);
    // The summary as written: the last value of each cell.
    std::map<std::pair<std::int32_t, std::int32_t>, CellValue> summary() const;

    void openWorkbook(const std::string&) override {}
    void takeFirstWorksheet() override {}
    UsedRange usedRange() const override { return range; }
    CellValue readCell(std::int32_t row, std::int32_t column) const override;
    std::string cellPlace(std::int32_t row, std::int32_t column) const override;
    std::string rowsPlace(std::int32_t first, std::int32_t last) const override;
    int16 sheetCount() const override { return sheets; }
    void addSheetAfter(int16 index) override { addedAfter = index; }
    void centreColumnA() override { centred = true; }
    void writeCell(std::int32_t row, std::int32_t column, const Text& value) override {
        writes.push_back({{row, column}, CellValue::makeText(value)});
    }
    void writeCell(std::int32_t row, std::int32_t column, std::int32_t value) override {
        writes.push_back({{row, column}, CellValue::makeNumber(value)});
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
