#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"
#include "workbook/sheet/sheet_cells.h"
#include "workbook/xml/sheet_scanner.h"

namespace cs {

class SharedStrings;

// What a worksheet's XML means, whichever parser reads it: walks <sheetData> <row> <c> [<v>]
// [<is> <t> | <is> <r> <t>] and hands each cell that holds a value to a SheetCellsBuilder;
// everything else is skipped. Both the scanner and the expat reader drive this one walk, so
// they give the same cells and the same failures.
//
// The parser reports elements in document order with their namespace already resolved (some
// writers leave the namespace out, so elements in none count as the spreadsheet's), and the
// unprefixed r and t attributes (a null data() when the element has none); text comes in pieces
// of any size, references and line ends already decoded, always UTF-8.
class WorksheetWalk {
  public:
    // `place` starts every message: file "x.xlsx": part "xl/worksheets/sheet1.xml".
    WorksheetWalk(const SharedStrings& strings, SheetCellsBuilder& cells, std::string place)
        : strings_(strings), cells_(cells), place_(std::move(place)) {}

    void start(ElementNamespace ns, std::string_view local, std::string_view r,
               std::string_view t) {
        ++depth_;
        if (ns == ElementNamespace::Other) return;
        if (cellDepth_ != 0) {
            startInCell(local);
        } else if (rowDepth_ != 0) {
            if (depth_ == rowDepth_ + 1 && local == "c") startCell(r, t);
        } else if (sheetDataDepth_ != 0) {
            if (depth_ == sheetDataDepth_ + 1 && local == "row") startRow(r);
        } else if (depth_ == 2 && local == "sheetData") {
            sheetDataDepth_ = depth_;
        }
    }

    void end(ElementNamespace ns) {
        const int depth = depth_--;
        if (ns == ElementNamespace::Other) return;
        if (cellDepth_ != 0) {
            endInCell(depth);
        } else if (depth == rowDepth_) {
            rowDepth_ = 0;
        } else if (depth == sheetDataDepth_) {
            sheetDataDepth_ = 0;
        }
    }

    // <c r t/> or <c r t><v>text</v></c>, with nothing else in it and no prefixes: the same as
    // start(c), start(v), text, end(v), end(c), which is what it does where a cell is not
    // expected; in a row it skips the steps between.
    void usualCell(ElementNamespace ns, std::string_view r, std::string_view t, bool hasValue,
                   const char* text, std::size_t size) {
        if (ns == ElementNamespace::Other || rowDepth_ == 0 || cellDepth_ != 0 ||
            depth_ != rowDepth_) {
            reportCellTokens(*this, ns, r, t, hasValue, text, size);
            return;
        }
        depth_ = rowDepth_ + 1;
        startCell(r, t);
        hasValue_ = hasValue;
        valueSeen_ = size != 0;
        if (keep_ && size != 0) value_.assign(text, size);
        cellDepth_ = 0;
        depth_ = rowDepth_;
        finishCell();
    }

    // Whether text here means anything; a parser may skip decoding the rest.
    bool wantsText() const { return inValue_ || capturing_; }
    void text(const char* data, std::size_t size) {
        if (inValue_) valueSeen_ = true;
        if (capturing_) capture_->append(data, size);
    }

  private:
    enum class CellType { Number, SharedString, InlineString, FormulaString, Boolean, Error, Date };

    [[noreturn]] void fail(const std::string& why) const;
    [[noreturn]] void failAtCell(const std::string& why) const;

    void startRow(std::string_view r);
    void startCell(std::string_view r, std::string_view t);
    void startInCell(std::string_view local) {
        const int level = depth_ - cellDepth_;
        if (level == 1) {
            if (local == "v") {
                hasValue_ = inValue_ = true;
                capture(value_);
            } else if (local == "is") {
                hasInline_ = inInline_ = true;
            }
        } else if (inInline_ && level == 2) {
            if (local == "t") capture(inline_);
            if (local == "r") inRun_ = true;
        } else if (inRun_ && level == 3 && local == "t") {
            capture(inline_);
        }
    }
    void endInCell(int depth) {
        // Only <v>, <is>, <t> and <r> at their own depths start anything, so an end at that
        // depth ends it.
        switch (depth - cellDepth_) {
            case 0:
                cellDepth_ = 0;
                finishCell();
                break;
            case 1:
                inValue_ = inInline_ = capturing_ = false;
                break;
            case 2:
                inRun_ = capturing_ = false;
                break;
            case 3:
                capturing_ = false;
                break;
            default:
                break;
        }
    }
    void finishCell();
    void decode();
    void capture(std::string& target) {
        // Text is gathered only for cells that can be kept: the rest need no decoding at all.
        capturing_ = keep_;
        capture_ = &target;
    }
    const Text& plainText(const std::string& utf8);
    const Text& escapedText(const std::string& utf8);

    const SharedStrings& strings_;
    SheetCellsBuilder& cells_;
    std::string place_;

    int depth_ = 0;
    int sheetDataDepth_ = 0;
    int rowDepth_ = 0;
    int cellDepth_ = 0;

    std::int32_t row_ = 0;     // the open row's number, or the last row's
    std::int32_t column_ = 0;  // the last cell's column in the open row

    // The open cell.
    std::int32_t cellRow_ = 0;
    std::int32_t cellColumn_ = 0;
    CellType type_ = CellType::Number;
    bool keep_ = false;
    bool hasValue_ = false;   // it has a <v>
    bool hasInline_ = false;  // it has an <is>
    bool valueSeen_ = false;  // its <v> has text
    bool inValue_ = false;
    bool inInline_ = false;
    bool inRun_ = false;
    bool capturing_ = false;
    std::string* capture_ = nullptr;
    // Reused from cell to cell so that reading allocates nothing per cell.
    std::string value_;
    std::string inline_;
    Text text_;
};

}  // namespace cs
