#include "run/host/file_host.h"

#include <utility>

#include "base/failure.h"
#include "base/value_range.h"
#include "workbook/limits.h"
#include "workbook/sheet/cell_reference.h"
#include "workbook/sheet/sheet_name.h"

namespace cs {
namespace {

const char* kindName(SheetEntry::Kind kind) {
    switch (kind) {
        case SheetEntry::Kind::Worksheet:
            return "worksheet";
        case SheetEntry::Kind::Chartsheet:
            return "chart sheet";
        case SheetEntry::Kind::Dialogsheet:
            return "dialog sheet";
        case SheetEntry::Kind::Macrosheet:
            return "macro sheet";
        case SheetEntry::Kind::Other:
            break;
    }
    return "sheet of an unknown kind";
}

// The sheets as a report lists them: 1 "Columns", 2 "Beams", 3 "Chart1"; past the first
// twenty, how many more.
std::string sheetListing(const std::vector<InputSheet>& sheets) {
    constexpr std::size_t kListed = 20;
    std::string out;
    for (std::size_t i = 0; i < sheets.size() && i < kListed; ++i) {
        if (i != 0) out += ", ";
        out += std::to_string(i + 1) + " \"" + textToUtf8(sheets[i].name) + "\"";
    }
    if (sheets.size() > kListed) {
        out += " and " + std::to_string(sheets.size() - kListed) + " more";
    }
    return out;
}

// Sets a cell's entry. The writers go row by row, left to right, so a new place is usually past
// the last, which the map appends without a search.
template <typename Map, typename Value>
void put(Map& map, std::int32_t row, std::int32_t column, Value value) {
    map.insert_or_assign({row, column}, std::move(value));
}

}  // namespace

KeptColumns keptColumnsFor(const CommandLine& options) {
    if (options.fieldsByName) return KeptColumns::leftmost(kMaxColumn);
    KeptColumns columns = KeptColumns::only({kLevelColumn, kLabelColumn, kUniqueNameColumn,
                                             kSectionColumn, kValueColumn})
                              .withHeadingRows(kFieldNameRow);
    if (!options.bars) return columns;
    // --bars: the station and shear fields too, wherever row 2 names them.
    return columns.withNamedColumns(kFieldNameRow, [](std::u16string_view name) {
        const CellValue cell = CellValue::makeText(Text(name));
        return namesField(cell, stationField()) || namesField(cell, shearMajorField()) ||
               namesField(cell, shearMinorField());
    });
}

FileHost::FileHost(FileHostOptions options) : options_(std::move(options)) {}

FileHost::~FileHost() = default;

void FileHost::openWorkbook(const std::string& path) {
    input_.emplace(path);
}

void FileHost::takeFirstWorksheet() {
    take(0);
}

void FileHost::takeWorksheet(const ChosenSheet& chosen) {
    const std::vector<InputSheet> sheets = inputSheets();
    if (chosen.number >= 1 && static_cast<std::size_t>(chosen.number) <= sheets.size()) {
        take(static_cast<std::size_t>(chosen.number) - 1);
        return;
    }
    // By name as the spreadsheet compares sheet names, regardless of letter case; a workbook
    // holds no two names that are the same this way.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (sameSheetName(sheets[i].name, chosen.name)) {
            take(i);
            return;
        }
    }
    std::string missing = chosen.number >= 1
                              ? "there is no sheet " + std::to_string(chosen.number)
                              : "no sheet is named \"" + textToUtf8(chosen.name) + "\"";
    throw Failure(ErrorNumber::SubscriptOutOfRange,
                  "file \"" + input_->path() + "\": " + missing + "; the workbook's " +
                      std::to_string(sheets.size()) +
                      (sheets.size() == 1 ? " sheet is " : " sheets are ") + sheetListing(sheets));
}

std::vector<InputSheet> FileHost::inputSheets() const {
    std::vector<InputSheet> sheets;
    for (std::size_t i = 0; i < input_->sheetCount(); ++i) {
        sheets.push_back(
            {input_->sheetName(i), input_->sheetKind(i) == SheetEntry::Kind::Worksheet});
    }
    return sheets;
}

CellValue FileHost::firstCell(std::int32_t number) const {
    if (number < 1 || static_cast<std::size_t>(number) > input_->sheetCount()) return CellValue();
    const auto index = static_cast<std::size_t>(number) - 1;
    // A legacy sheet is in memory; an .xlsx worksheet's part is read again for its A1 unless it
    // is the input worksheet, where A1 holds a value only when the used range starts there,
    // and then the run kept it unless it reads other columns.
    if (!input_->legacy() && sheetTaken_ && index == sheetIndex_ &&
        input_->sheetKind(index) == SheetEntry::Kind::Worksheet) {
        if (sheet_.empty || sheet_.firstRow != 1 || sheet_.firstColumn != 1) return CellValue();
        if (options_.readColumns.has(1)) return readCell(1, 1);
    }
    return input_->firstCell(index);
}

void FileHost::visitSheetCells(std::int32_t number, std::int32_t headingRows,
                               const std::vector<std::int32_t>& columns,
                               const CellVisitor& visit) const {
    if (number < 1 || static_cast<std::size_t>(number) > input_->sheetCount()) return;
    const auto index = static_cast<std::size_t>(number) - 1;
    if (input_->sheetKind(index) != SheetEntry::Kind::Worksheet) return;
    const SheetCells cells =
        input_->readOtherSheet(index, KeptColumns::only(columns).withHeadingRows(headingRows));
    if (cells.empty) return;
    for (const auto& [key, value] : cells.values) {
        const auto row = static_cast<std::int32_t>(key >> 32);
        const auto column = static_cast<std::int32_t>(key & 0xFFFFFFFFu);
        visit(row - cells.firstRow + 1, column - cells.firstColumn + 1, value);
    }
}

void FileHost::take(std::size_t index) {
    if (index >= input_->sheetCount()) {
        throw Failure(ErrorNumber::SubscriptOutOfRange, "file \"" + input_->path() +
                                                            "\": the workbook has no sheet " +
                                                            std::to_string(index + 1));
    }
    const Text name = input_->sheetName(index);
    const SheetEntry::Kind kind = input_->sheetKind(index);
    sheetName_ = name;
    if (kind != SheetEntry::Kind::Worksheet) {
        throw Failure(ErrorNumber::TypeMismatch, "file \"" + input_->path() + "\": sheet " +
                                                     std::to_string(index + 1) + " \"" +
                                                     textToUtf8(name) + "\" is a " +
                                                     kindName(kind) + ", not a worksheet");
    }
    sheet_ = input_->readSheet(index, options_.readColumns);
    sheetIndex_ = index;
    sheetTaken_ = true;
    if (sheet_.empty) {
        range_ = UsedRange{};
    } else {
        range_.firstRow = sheet_.firstRow;
        range_.firstColumn = sheet_.firstColumn;
        range_.rowCount = sheet_.lastRow - sheet_.firstRow + 1;
        range_.columnCount = sheet_.lastColumn - sheet_.firstColumn + 1;
    }
}

UsedRange FileHost::usedRange() const {
    return range_;
}

CellValue FileHost::readCell(std::int32_t row, std::int32_t column) const {
    std::optional<CellValue> value =
        sheet_.cell(range_.firstRow + row - 1, range_.firstColumn + column - 1);
    return value ? std::move(*value) : CellValue();
}

std::string FileHost::cellPlace(std::int32_t row, std::int32_t column) const {
    return "sheet \"" + textToUtf8(sheetName_) + "\" cell " +
           cellName(range_.firstRow + row - 1, range_.firstColumn + column - 1);
}

std::string FileHost::rowsPlace(std::int32_t first, std::int32_t last) const {
    const std::int32_t top = range_.firstRow - 1;
    std::string place = "sheet \"" + textToUtf8(sheetName_) + "\" ";
    if (first == last) return place + "row " + std::to_string(top + first);
    return place + "rows " + std::to_string(top + first) + " to " + std::to_string(top + last);
}

std::int32_t FileHost::sheetCount() const {
    // A legacy workbook's output holds its worksheets only, so those are its sheets here.
    return toRange(static_cast<long long>(input_->resultSheetCount() + added_.size()), k16BitRange,
                   "the sheet count");
}

void FileHost::addSheetAfter(std::int32_t index) {
    // The file-backed workbook can only grow at the end, which is where the run adds.
    if (index != sheetCount()) {
        throw Failure(ErrorNumber::SubscriptOutOfRange,
                      "a sheet can only be added after the last sheet, not after sheet " +
                          std::to_string(index));
    }
    // A sheet after another mirrors its rows (the schedule the summary's): room for as many
    // cells and more, which costs no memory until it is written.
    const std::size_t cells = added_.empty() ? 0 : added_.back().cells.size();
    added_.emplace_back();
    active().name = u"Summary";
    active().cells.reserve(cells + cells / 2);
}

void FileHost::nameSheet(const Text& name) {
    active().name = name;
}

void FileHost::centreColumnA() {
    active().centreColumnA = true;
}

void FileHost::writeCell(std::int32_t row, std::int32_t column, const Text& value) {
    put(active().cells, row, column, CellValue::makeText(value));
}

void FileHost::writeCell(std::int32_t row, std::int32_t column, std::int32_t value) {
    put(active().cells, row, column, CellValue::makeNumber(value));
}

void FileHost::writeNumber(std::int32_t row, std::int32_t column, double value, int places) {
    put(active().cells, row, column, CellValue::makeNumber(value));
    put(active().numberPlaces, row, column, places);
}

void FileHost::writeNumber(std::int32_t row, std::int32_t column, double value) {
    put(active().cells, row, column, CellValue::makeNumber(value));
}

void FileHost::boldRow(std::int32_t row) {
    active().boldRow = row;
}

void FileHost::autofitColumns() {
    active().fitColumns = true;
}

void FileHost::freezeRows(std::int32_t rows) {
    active().frozenRows = rows;
}

void FileHost::setPrintLayout(const PrintLayout& layout) {
    active().landscape = layout.landscape;
    active().onePageWide = layout.onePageWide;
    active().printTitleRows = layout.titleRows;
    active().printGridLines = layout.gridLines;
    active().pagesWide = layout.pagesWide;
    active().printTitleColumns = layout.titleColumns;
    active().pageHeader = layout.pageHeader;
}

void FileHost::fillCell(std::int32_t row, std::int32_t column, std::uint32_t rgb) {
    put(active().fills, row, column, rgb);
}

void FileHost::addCompanionFile(const std::string& suffix, std::string bytes) {
    companions_.push_back({suffix, std::move(bytes)});
}

void FileHost::mergeCells(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t lastRow,
                          std::int32_t lastColumn) {
    active().merges.push_back(CellRange{firstRow, firstColumn, lastRow, lastColumn});
}

void FileHost::show() {
    // The sheets are the result's now: each is released as soon as its part is written.
    ResultWorkbook result = input_->withNewSheets(std::move(added_));
    added_.clear();
    result.companions = std::move(companions_);
    if (options_.onShown) options_.onShown(std::move(result));
}

}  // namespace cs
