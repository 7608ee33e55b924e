/*
 * Turns the XML of a worksheet part into cell values while it is being parsed, without building a
 * tree. Parser events move a small state machine through sheet data, row and cell: the attributes
 * settle a cell's place and type when it opens, its text is gathered piece by piece, and the value
 * is decoded when the cell closes. Cells outside the kept columns are not decoded but still widen
 * the used range if they hold a value. A fault is thrown as a failure naming the file and the
 * part, so no partial result comes back.
 */
#include "workbook/worksheet_reader.h"

#include <charconv>
#include <cmath>

#include "base/failure.h"
#include "workbook/cell_reference.h"
#include "workbook/escaped_text.h"
#include "workbook/limits.h"
#include "workbook/namespaces.h"
#include "workbook/package.h"
#include "workbook/shared_strings.h"
#include "workbook/xml_stream.h"

namespace cs {
namespace {

// Elements of either flavour; some writers leave the namespace out altogether.
bool isSpreadsheetNs(std::string_view uri) {
    return uri.empty() || namespacesFor(uri) != nullptr;
}

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The value as it appears in a message: quoted, and cut short (at a character boundary) when
// long.
std::string quoted(std::string_view value) {
    constexpr std::size_t kShown = 40;
    if (value.size() <= kShown) return "\"" + std::string(value) + "\"";
    // value[cut] is the first byte left out. While it is a UTF-8 continuation byte the cut would
    // split a character, so it moves back: a three-byte character at bytes 39 to 41 moves it from
    // 40 to 39.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(value.substr(0, cut)) + "...\"";
}

// xsd:double as spreadsheets write it: surrounding spaces allowed, a leading '+' allowed,
// no hexadecimal, no infinities or NaN (no cell can hold them).
bool parseNumber(std::string_view text, double& value) {
    text = trimmed(text);
    // from_chars takes no leading '+', so it is dropped here. "+-5" keeps its plus and is
    // therefore refused instead of being read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The whole text must be used up: "12abc" stops at the 'a' and "0x10" at the 'x', so both are
    // refused. from_chars does accept "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    if (value == 0) value = 0;  // no negative zero in a cell
    return true;
}

// Reads an unsigned decimal with blanks allowed around it. At most 18 digits are taken, so the
// result stays below 10^18 and cannot overflow 64 bits. When this returns false, `index` may
// already hold a partial number.
bool parseIndex(std::string_view text, std::uint64_t& index) {
    text = trimmed(text);
    if (text.empty() || text.size() > 18) return false;
    index = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        index = index * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

enum class CellType { Number, SharedString, InlineString, FormulaString, Boolean, Error, Date };

// A null `t` means the attribute is absent, which counts as "n". On an unknown name this returns
// false and leaves `type` as it was.
bool parseCellType(const char* t, CellType& type) {
    std::string_view name = t == nullptr ? std::string_view("n") : std::string_view(t);
    if (name == "n") {
        type = CellType::Number;
    } else if (name == "s") {
        type = CellType::SharedString;
    } else if (name == "inlineStr") {
        type = CellType::InlineString;
    } else if (name == "str") {
        type = CellType::FormulaString;
    } else if (name == "b") {
        type = CellType::Boolean;
    } else if (name == "e") {
        type = CellType::Error;
    } else if (name == "d") {
        type = CellType::Date;
    } else {
        return false;
    }
    return true;
}

// Walks <sheetData> <row> <c> [<v>] [<is> <t> | <r> <t>]; everything else is skipped. Depths
// of the open <sheetData>, <row> and <c> (0 when none is open) say where the parser is.
class WorksheetHandler : public XmlStreamHandler {
  public:
    WorksheetHandler(const SharedStrings& strings, std::int32_t keptColumns, std::string place)
        : strings_(strings), cells_(keptColumns), place_(std::move(place)) {}

    // Moves the cells out of the builder, hence callable only on an rvalue, once parsing is over.
    SheetCells finish() && { return std::move(cells_).finish(); }

    void startElement(const XmlName& name, const char** attributes) override {
        // Foreign elements count toward the depth too, before the namespace test, just as
        // endElement counts them down. Otherwise the later depth comparisons would be off.
        ++depth_;
        if (!isSpreadsheetNs(name.uri)) return;
        if (cellDepth_ != 0) {
            startInCell(name.local);
        } else if (rowDepth_ != 0) {
            // The exact depth admits only a direct child of the open row, so a <c> nested inside
            // some other element of the row is passed over.
            if (depth_ == rowDepth_ + 1 && name.local == "c") startCell(attributes);
        } else if (sheetDataDepth_ != 0) {
            if (depth_ == sheetDataDepth_ + 1 && name.local == "row") startRow(attributes);
        } else if (depth_ == 2 && name.local == "sheetData") {
            sheetDataDepth_ = depth_;
        }
    }

    void endElement(const XmlName& name) override {
        // The level of the element now closing, taken before the count goes down, so that it
        // compares directly with the depths stored at the start tags.
        int depth = depth_--;
        if (!isSpreadsheetNs(name.uri)) return;
        if (cellDepth_ != 0) {
            // Only <v>, <is>, <t> and <r> at their own depths start anything, so an end at
            // that depth ends it.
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
        } else if (depth == rowDepth_) {
            rowDepth_ = 0;
        } else if (depth == sheetDataDepth_) {
            sheetDataDepth_ = 0;
        }
    }

    void characters(const char* data, std::size_t size) override {
        // Set even when nothing is captured, because finishCell needs it to decide whether a cell
        // outside the kept columns widens the used range. One text may arrive in several calls,
        // hence the append below.
        if (inValue_) valueSeen_ = true;
        if (capturing_) capture_->append(data, size);
    }

  private:
    [[noreturn]] void fail(const std::string& why) const {
        throw Failure(ErrorNumber::WorkbookCannotBeOpened, place_ + " " + why);
    }
    [[noreturn]] void failAtCell(const std::string& why) const {
        fail("cell " + cellName(cellRow_, cellColumn_) + " " + why);
    }

    // Settles the row's number and starts its columns afresh. After a row with r="5", a row
    // without r becomes 6. A number lower than the last one is accepted, and counting goes on from
    // there.
    void startRow(const char** attributes) {
        rowDepth_ = depth_;
        const char* r = findAttribute(attributes, "r");
        if (r != nullptr) {
            std::optional<std::int32_t> row = parseRowNumber(r);
            if (!row) fail("has a row numbered " + quoted(r) + ", outside rows 1 to 1048576");
            row_ = *row;
        } else {
            if (row_ >= kMaxRow) fail("has a row past row 1048576");
            ++row_;
        }
        column_ = 0;
    }

    void startCell(const char** attributes) {
        cellDepth_ = depth_;
        const char* r = nullptr;
        const char* t = nullptr;
        for (const char** a = attributes; *a != nullptr; a += 2) {
            const char* attribute = a[0];
            if (attribute[0] != '\0' && attribute[1] == '\0') {
                if (attribute[0] == 'r') r = a[1];
                if (attribute[0] == 't') t = a[1];
            }
        }
        if (r != nullptr) {
            std::optional<CellReference> reference = parseCellReference(r);
            if (!reference) {
                fail("has a cell reference " + quoted(r) + " outside the grid A1:XFD1048576");
            }
            // The cell's own reference decides its place: it is not compared with the open row's
            // number, and row_ stays unchanged.
            cellRow_ = reference->row;
            cellColumn_ = reference->column;
        } else {
            if (column_ >= kMaxColumn) {
                fail("row " + std::to_string(row_) + " has a cell past column XFD");
            }
            cellRow_ = row_;
            cellColumn_ = column_ + 1;
        }
        // The next cell without a reference counts on from here: after C7 it gets column 4, which
        // is D.
        column_ = cellColumn_;
        // The place is settled before this, since failAtCell names the cell by it. A null `t` is
        // accepted as a number, so quoted never receives one here.
        if (!parseCellType(t, type_)) failAtCell("has an unknown cell type " + quoted(t));
        keep_ = cells_.wouldKeep(cellColumn_);
        // Clears what the previous cell left behind. The flags for open elements need no reset, as
        // endElement cleared them when those elements closed.
        hasValue_ = hasInline_ = valueSeen_ = false;
        value_.clear();
        inline_.clear();
    }

    // Level 1 is a child of <c>, level 2 a child of <is>, level 3 a child of a run <r>. Runs
    // append to the same string, so "ab" and "cd" give "abcd". The <t> of a phonetic <rPh> is not
    // captured, because inRun_ is false there, and neither is the formula in <f>.
    void startInCell(std::string_view local) {
        int level = depth_ - cellDepth_;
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

    // Text is gathered only for cells that can be kept: the rest need no decoding at all.
    void capture(std::string& target) {
        capturing_ = keep_;
        capture_ = &target;
    }

    void finishCell() {
        bool holdsValue = false;
        switch (type_) {
            case CellType::InlineString:
                // An empty <is/> is the empty text and counts as a value. A <v> is accepted in its
                // place, and decode falls back to it.
                holdsValue = hasInline_ || hasValue_;
                break;
            case CellType::FormulaString:
                // A formula whose result is the empty text writes an empty <v/>.
                holdsValue = hasValue_;
                break;
            default:
                // For these types an empty <v/> means no value. Blanks do count as text, so a
                // number cell holding only blanks reaches decode and is a fault there.
                holdsValue = valueSeen_;
                break;
        }
        if (!holdsValue) return;
        // The text of such a cell was not gathered, so it can only widen the used range and its
        // content is not checked.
        if (!keep_) {
            cells_.extend(cellRow_, cellColumn_);
            return;
        }
        cells_.add(cellRow_, cellColumn_, decode());
    }

    // Needs a kept cell, since only then do value_ and inline_ hold its text.
    CellValue decode() const {
        switch (type_) {
            case CellType::Number: {
                double number = 0;
                if (!parseNumber(value_, number))
                    failAtCell("holds " + quoted(value_) + ", which is not a number");
                return CellValue::makeNumber(number);
            }
            case CellType::SharedString: {
                std::uint64_t index = 0;
                if (!parseIndex(value_, index)) {
                    failAtCell("holds " + quoted(value_) + ", which is not a shared-string index");
                }
                // Compared at 64 bits, before the cast to size_t below can shorten the index.
                if (index >= strings_.size()) {
                    failAtCell("refers to shared string " + std::to_string(index) +
                               ", past the end of the table of " + std::to_string(strings_.size()));
                }
                return CellValue::makeText(Text(strings_.at(static_cast<std::size_t>(index))));
            }
            case CellType::InlineString:
                return CellValue::makeText(escapedText(hasInline_ ? inline_ : value_));
            case CellType::FormulaString:
                return CellValue::makeText(escapedText(value_));
            case CellType::Boolean: {
                std::string_view flag = trimmed(value_);
                if (flag == "1" || flag == "true") return CellValue::makeBoolean(true);
                if (flag == "0" || flag == "false") return CellValue::makeBoolean(false);
                // This does not return, so control cannot run on into the Error case.
                failAtCell("holds " + quoted(value_) + ", which is not a truth value");
            }
            case CellType::Error:
                return CellValue::makeError(plainText(value_));
            case CellType::Date:
                return CellValue::makeText(plainText(value_));
        }
        return {};
    }

    Text plainText(const std::string& utf8) const {
        Text text;
        if (!utf8ToText(utf8, text)) failAtCell("holds text that is not valid UTF-8");
        return text;
    }
    // For inline and formula texts, which may carry escapes. Error values and dates go through
    // plainText alone and stay as written.
    Text escapedText(const std::string& utf8) const {
        Text text = plainText(utf8);
        decodeEscapedText(text);
        return text;
    }

    // Held by reference, so the table must outlive the handler.
    const SharedStrings& strings_;
    SheetCellsBuilder cells_;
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
    // Points at value_ or inline_ of this same object, so the handler must not be copied or moved
    // while a cell is open. It is null until the first capture, and capturing_ guards its use.
    std::string* capture_ = nullptr;
    // Reused from cell to cell so that reading allocates nothing per cell.
    std::string value_;
    std::string inline_;
};

}  // namespace

SheetCells readWorksheetPart(const Package& package, const std::string& partName,
                             const SharedStrings& strings, std::int32_t keptColumns) {
    // The last argument becomes the beginning of each message the handler throws.
    WorksheetHandler handler(strings, keptColumns,
                             "file \"" + package.path() + "\": part \"" + partName + "\"");
    streamXmlPart(package, partName, kMaxSheetPartBytes, handler);
    return std::move(handler).finish();
}

}  // namespace cs
