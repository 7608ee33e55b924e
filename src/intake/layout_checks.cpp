#include "intake/layout_checks.h"

#include <algorithm>
#include <array>
#include <set>

#include "intake/cell_conversion.h"
#include "intake/element_reader.h"
#include "intake/units.h"

namespace cs {
namespace {

// The lines of one kind of fault shown before the rest are only counted.
constexpr int kLinesOfAKind = 3;

// A cell's value as a report shows it: "GF", 101, TRUE, #N/A, or (empty).
std::string shown(const CellValue& cell, const NumberLocale& locale) {
    switch (cell.kind) {
        case CellValue::Kind::Empty:
            return "(empty)";
        case CellValue::Kind::Number:
            return generalNumberText(cell.number, locale);
        case CellValue::Kind::Text:
            return quotedOnOneLine(cell.text);
        case CellValue::Kind::Boolean:
            return cell.boolean ? "TRUE" : "FALSE";
        case CellValue::Kind::Error:
            return textToUtf8(cell.text);
    }
    return std::string();
}

// The column letters of a cell's place as cellPlace gives it ("sheet "X" cell L2" gives "L").
std::string columnOfPlace(const std::string& place) {
    const std::size_t cell = place.rfind(" cell ");
    std::string letters = cell == std::string::npos ? std::string() : place.substr(cell + 6);
    while (!letters.empty() && letters.back() >= '0' && letters.back() <= '9') letters.pop_back();
    return letters;
}

// What a heading cell holds, for a sentence: holds "AsMin", is empty.
std::string held(const CellValue& cell, const NumberLocale& locale) {
    if (cell.kind == CellValue::Kind::Empty) return "is empty";
    return "holds " + shown(cell, locale);
}

bool sameValue(const CellValue& a, const CellValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case CellValue::Kind::Empty:
            return true;
        case CellValue::Kind::Number:
            return a.number == b.number;
        case CellValue::Kind::Boolean:
            return a.boolean == b.boolean;
        case CellValue::Kind::Text:
        case CellValue::Kind::Error:
            return a.text == b.text;
    }
    return false;
}

// A storey key as the level list compares it: the cell's text; an error value by its code,
// since a check never fails the run.
Text keyOf(const CellValue& cell, const NumberLocale& locale) {
    switch (cell.kind) {
        case CellValue::Kind::Empty:
            return Text();
        case CellValue::Kind::Number:
            return asciiText(generalNumberText(cell.number, locale));
        case CellValue::Kind::Boolean:
            return cell.boolean ? Text(u"TRUE") : Text(u"FALSE");
        case CellValue::Kind::Text:
        case CellValue::Kind::Error:
            return cell.text;
    }
    return Text();
}

bool isBlank(const Text& text) {
    for (char16_t c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') return false;
    }
    return true;
}

class Checks {
  public:
    Checks(const HostReading& host, std::int32_t rowCount, std::int32_t columnCount,
           const TableReading& reading, const CellValue& valueUnit, const NumberLocale& locale)
        : host_(host),
          rows_(rowCount),
          columns_(columnCount),
          reading_(reading),
          valueUnit_(valueUnit),
          locale_(locale),
          top_(host.usedRange().firstRow - 1) {}

    std::vector<Notice> run() {
        const bool named = fieldNames();
        valueUnit();
        rowCount(named);
        elementRows();
        blankValues();
        storeyOrder();
        return std::move(lines_);
    }

  private:
    void add(std::string text, std::optional<Remedy> remedy = std::nullopt) {
        lines_.push_back({Notice::Kind::Warning, std::move(text), std::move(remedy)});
    }

    std::int32_t absolute(std::int32_t row) const { return top_ + row; }

    bool rowTwoHoldsTexts() const {
        for (std::int32_t column = 1; column <= columns_; ++column) {
            if (host_.readCell(kFieldNameRow, column).kind == CellValue::Kind::Text) return true;
        }
        return false;
    }

    // Row 2 against the fields read at their positions; true when it names each of them
    // there (or --fields auto found them by name).
    bool fieldNames() {
        if (reading_.fieldsByName) return true;
        if (!rowTwoHoldsTexts()) return false;
        const std::vector<FieldName>& fields = summarisedFields();
        const FieldColumns& at = reading_.columns;
        const std::int32_t read[] = {at.level, at.label, at.section, at.value};
        bool all = true;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const CellValue cell = host_.readCell(kFieldNameRow, read[i]);
            if (namesField(cell, fields[i])) continue;
            all = false;
            std::optional<Remedy> remedy;
            std::string line = host_.cellPlace(kFieldNameRow, read[i]) + " " + held(cell, locale_) +
                               ", where the " + fields[i].role + " field " +
                               fieldNamesText(fields[i]) + " is read from";
            for (std::int32_t column = 1; column <= columns_; ++column) {
                if (column == read[i]) continue;
                const CellValue heading = host_.readCell(kFieldNameRow, column);
                if (!namesField(heading, fields[i])) continue;
                line += "; " + host_.cellPlace(kFieldNameRow, column) + " " +
                        held(heading, locale_) +
                        ": --fields auto reads each field from the column that row 2 names";
                remedy = Remedy{"fields", "auto"};
                // The window's words: the field, the column it stands in, its heading there.
                remedy->facts = {
                    fields[i].names.front(), columnOfPlace(host_.cellPlace(kFieldNameRow, column)),
                    heading.kind == CellValue::Kind::Text ? textToUtf8(heading.text) : ""};
                break;
            }
            add(line, remedy);
        }
        // The unique name is compared where row 2 names it, or where nothing is named.
        if (!namesField(host_.readCell(kFieldNameRow, at.uniqueName), uniqueNameField())) {
            checkUniqueName_ = false;
        }
        return all;
    }

    // Row 3 of the value column names the values' unit. Read as whole mm², a value in another
    // unit gives wrong numbers, which --units reads in their unit; with --units, a unit it does
    // not know is read as mm².
    void valueUnit() {
        const std::int32_t column = reading_.columns.value;
        const CellValue& cell = valueUnit_;
        const std::optional<AreaUnit> unit = areaUnitOf(cell);
        const std::string place = host_.cellPlace(kUnitRow, column);
        const std::string mm2 = unitName(AreaUnit::SquareMillimetre);
        if (reading_.exactValues) {
            if (unit || cell.kind != CellValue::Kind::Text || isBlank(cell.text)) return;
            add(place + " holds " + quotedOnOneLine(cell.text) +
                ", which is not a unit --units reads (" + mm2 + ", " +
                unitName(AreaUnit::SquareCentimetre) + ", " + unitName(AreaUnit::SquareMetre) +
                ", " + unitName(AreaUnit::SquareInch) + ", " + unitName(AreaUnit::SquareFoot) +
                "): the values are read as " + mm2);
            return;
        }
        if (!unit || *unit == AreaUnit::SquareMillimetre) return;
        add(place + " gives the values' unit as " + quotedOnOneLine(cell.text) +
                ": they are read as whole " + mm2 +
                ", so the summary's values and percentages are wrong; --units reads them in " +
                unitName(*unit),
            Remedy{"units", "", {unitName(*unit), unitName(defaultSectionUnit(*unit))}});
    }

    void rowCount(bool headingsNameTheFields) {
        if (rows_ < kFirstElementRow) {
            // An export that lists no element is summarised rightly as empty.
            if (headingsNameTheFields) {
                lines_.push_back(
                    {Notice::Kind::Remark,
                     "the table lists no element: the summary holds only its heading row",
                     std::nullopt});
                return;
            }
            add(host_.rowsPlace(1, rows_) + (rows_ == 1 ? " holds" : " hold") +
                " no element (elements start below three heading rows): the "
                "summary is empty");
            return;
        }
        const std::int32_t tableRows = rows_ - kFirstElementRow + 1;
        const std::int32_t left = tableRows % kRowsPerElement;
        if (left == 0) return;
        add(host_.rowsPlace(kFirstElementRow, rows_) +
            (tableRows == 1 ? " is 1 row" : " are " + std::to_string(tableRows) + " rows") +
            ", not a multiple of three: a station row is missing or extra, "
            "and the last element, from row " +
            std::to_string(absolute(rows_ - left + 1)) + ", has " + std::to_string(left) +
            " of its three rows");
    }

    // Each element's rows agree on storey and label, and on the unique name where they hold
    // one.
    void elementRows() {
        const FieldColumns& at = reading_.columns;
        const std::int32_t uniqueName = checkUniqueName_ ? at.uniqueName : 0;
        int shownLines = 0;
        long long more = 0;
        std::int32_t firstMore = 0;
        for (std::int32_t row = kFirstElementRow; row <= rows_; row += kRowsPerElement) {
            const std::int32_t last = std::min(rows_, row + kRowsPerElement - 1);
            std::string differences;
            auto compare = [&](const char* what, std::int32_t column, bool skipEmpty) {
                if (column == 0) return;
                std::array<CellValue, kRowsPerElement> cells;
                const std::int32_t count = last - row + 1;
                for (std::int32_t i = 0; i < count; ++i) cells[i] = host_.readCell(row + i, column);
                const CellValue* first = nullptr;
                bool agree = true;
                for (std::int32_t i = 0; i < count; ++i) {
                    if (skipEmpty && cells[i].kind == CellValue::Kind::Empty) continue;
                    if (first == nullptr) {
                        first = &cells[i];
                    } else if (!sameValue(*first, cells[i])) {
                        agree = false;
                    }
                }
                if (agree) return;
                if (!differences.empty()) differences += "; ";
                differences += what;
                for (std::int32_t i = 0; i < count; ++i)
                    differences += (i == 0 ? " " : ", ") + shown(cells[i], locale_);
            };
            compare("storey", at.level, false);
            compare("label", at.label, false);
            compare("unique name", uniqueName, true);
            if (differences.empty()) continue;
            if (shownLines < kLinesOfAKind) {
                ++shownLines;
                add(host_.rowsPlace(row, last) +
                    " are not the three rows of one element: " + differences);
            } else {
                if (more == 0) firstMore = row;
                ++more;
            }
        }
        if (more > 0) {
            add(host_.rowsPlace(firstMore, rows_) + ": " + std::to_string(more) + " more element" +
                (more == 1 ? "" : "s") + " whose rows do not agree");
        }
    }

    // An element with no value at any station is summarised as 0, as if it needed no steel.
    void blankValues() {
        const FieldColumns& at = reading_.columns;
        int shownLines = 0;
        long long more = 0;
        std::int32_t firstMore = 0;
        for (std::int32_t row = kFirstElementRow; row <= rows_; row += kRowsPerElement) {
            bool blank = true;
            // Rows below the used range read as empty, as the reading counts them.
            for (std::int32_t i = 0; i < kRowsPerElement && blank; ++i)
                blank = host_.readCell(row + i, at.value).kind == CellValue::Kind::Empty;
            if (!blank) continue;
            if (shownLines < kLinesOfAKind) {
                ++shownLines;
                add(host_.rowsPlace(row, std::min(rows_, row + kRowsPerElement - 1)) +
                    ": the value of element " + shown(host_.readCell(row, at.label), locale_) +
                    " at storey " + shown(host_.readCell(row, at.level), locale_) +
                    " is blank at all three stations: counted as 0");
            } else {
                if (more == 0) firstMore = row;
                ++more;
            }
        }
        if (more > 0) {
            add(host_.rowsPlace(firstMore, rows_) + ": " + std::to_string(more) + " more element" +
                (more == 1 ? " whose value is" : "s whose values are") +
                " blank at all three stations: counted as 0");
        }
    }

    // A storey that comes back after another one gets a second column in the summary, unless
    // each storey takes one column (--storeys distinct).
    void storeyOrder() {
        if (reading_.storeys == StoreyColumns::Distinct) return;
        std::set<Text> ended;
        Text current;
        for (std::int32_t row = kFirstElementRow; row <= rows_; row += kRowsPerElement) {
            Text key = keyOf(host_.readCell(row, reading_.columns.level), locale_);
            if (row == kFirstElementRow) {
                current = std::move(key);
                continue;
            }
            if (key == current) continue;
            ended.insert(current);
            if (ended.count(key) != 0) {
                add(host_.rowsPlace(row, row) + ": storey " + quotedOnOneLine(key) +
                        " comes back after other storeys: the table is not listed "
                        "storey by storey, so the summary repeats storey columns, the "
                        "repeats empty: --storeys distinct gives each storey one column",
                    Remedy{"storeys", "distinct"});
                return;
            }
            current = std::move(key);
        }
    }

    const HostReading& host_;
    const std::int32_t rows_;
    const std::int32_t columns_;
    const TableReading& reading_;
    const CellValue& valueUnit_;  // row 3 of the value column
    const NumberLocale& locale_;
    const std::int32_t top_;
    bool checkUniqueName_ = true;
    std::vector<Notice> lines_;
};

}  // namespace

std::vector<Notice> checkLayout(const HostReading& host, std::int32_t rowCount,
                                std::int32_t columnCount, const TableReading& reading,
                                const CellValue& valueUnit, const NumberLocale& locale) {
    return Checks(host, rowCount, columnCount, reading, valueUnit, locale).run();
}

}  // namespace cs
