/*
 * Turns the cell events of a worksheet part into calls on a SheetCellsBuilder. The inline handlers
 * in the header track the nesting and gather a cell's text; the code here fixes a cell's position
 * and type when it opens, then judges and decodes it when it closes. startCell must therefore run
 * before the text arrives, since it decides whether that text is gathered, and finishCell after
 * it. The running row_ and column_ carry over between cells to place those without a reference.
 */
#include "workbook/xlsx_read/worksheet_walk.h"

#include <charconv>
#include <cmath>

#include "base/failure.h"
#include "workbook/limits.h"
#include "workbook/sheet/cell_reference.h"
#include "workbook/xlsx_read/shared_strings.h"
#include "workbook/xml/escaped_text.h"
#include "workbook/xml/sheet_scanner_impl.h"

namespace cs {
namespace {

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
    // The value is longer than 40 bytes here, so value[40] exists. Bytes of the form 10xxxxxx
    // continue a UTF-8 character: if a three-byte one fills bytes 39 to 41, the cut moves back
    // from 40 to 39 and drops it whole.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(value.substr(0, cut)) + "...\"";
}

// xsd:double as spreadsheets write it: surrounding spaces allowed, a leading '+' allowed,
// no hexadecimal, no infinities or NaN (no cell can hold them).
bool parseNumber(std::string_view text, double& value) {
    text = trimmed(text);
    // from_chars takes no leading '+', so it is removed first. In "+-5" it stays, because the rest
    // would otherwise pass as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Stopping short of the end refuses trailing text: "0x1F" stops after the 0. A number too
    // large for a double sets ec, and "inf" parses but is not finite.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    if (value == 0) value = 0;  // no negative zero in a cell
    return true;
}

// A reference as writers put it, "K7": one to three capital letters, then a row number
// without a leading zero, inside the grid. Everything else, valid or not, is parseCellReference's
// to judge; this only saves its cost on the usual form.
bool parseUsualReference(std::string_view text, std::int32_t& row, std::int32_t& column) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    if (text.size() < 2 || text.size() > 10) return false;
    unsigned letter = p[0] - 'A';
    if (letter >= 26) return false;
    std::int32_t c = static_cast<std::int32_t>(letter) + 1;
    for (int i = 1; i < 3 && (letter = p[1] - 'A') < 26; ++i, ++p) {
        // Letters count in base 26 with A as 1: XFD gives 24, then 24 * 26 + 6 = 630, then 630 *
        // 26 + 4 = 16384.
        c = c * 26 + static_cast<std::int32_t>(letter) + 1;
    }
    ++p;
    // The row: one to seven digits, the first not a zero.
    if (end - p > 7 || *p == '0') return false;
    std::int32_t r = 0;
    for (; p < end; ++p) {
        const unsigned digit = *p - static_cast<unsigned>('0');
        if (digit > 9) return false;
        r = r * 10 + static_cast<std::int32_t>(digit);
    }
    if (r == 0 || c > kMaxColumn || r > kMaxRow) return false;
    // The outputs are set only once the whole text has passed, so a false return leaves them as
    // they were.
    row = r;
    column = c;
    return true;
}

bool parseIndex(std::string_view text, std::uint64_t& index) {
    text = trimmed(text);
    // Eighteen digits stay below 10^18, which a 64-bit integer holds, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 18) return false;
    index = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        index = index * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

}  // namespace

void WorksheetWalk::fail(const std::string& why) const {
    throw Failure(ErrorNumber::WorkbookCannotBeOpened, place_ + " " + why);
}

void WorksheetWalk::failAtCell(const std::string& why) const {
    fail("cell " + cellName(cellRow_, cellColumn_) + " " + why);
}

void WorksheetWalk::startRow(std::string_view r) {
    rowDepth_ = depth_;
    if (r.data() != nullptr) {
        std::optional<std::int32_t> row = parseRowNumber(r);
        if (!row) fail("has a row numbered " + quoted(r) + ", outside rows 1 to 1048576");
        row_ = *row;
    } else {
        // Tested before the step, so row_ stays within the grid. It starts at 0, which makes a
        // first row without a number row 1; after a row numbered 5 the next is 6.
        if (row_ >= kMaxRow) fail("has a row past row 1048576");
        ++row_;
    }
    column_ = 0;
}

void WorksheetWalk::startCell(std::string_view r, std::string_view t) {
    cellDepth_ = depth_;
    if (r.data() != nullptr) {
        if (!parseUsualReference(r, cellRow_, cellColumn_)) {
            std::optional<CellReference> reference = parseCellReference(r);
            if (!reference) {
                fail("has a cell reference " + quoted(r) + " outside the grid A1:XFD1048576");
            }
            cellRow_ = reference->row;
            cellColumn_ = reference->column;
        }
    } else {
        if (column_ >= kMaxColumn) {
            fail("row " + std::to_string(row_) + " has a cell past column XFD");
        }
        // After C5 in row 5 this gives D5. The row is that of the open <row>, not of the cell
        // before, whose reference may have named a different one.
        cellRow_ = row_;
        cellColumn_ = column_ + 1;
    }
    column_ = cellColumn_;

    const std::string_view name = t.data() != nullptr ? t : std::string_view("n");
    const char single = name.size() == 1 ? name[0] : '\0';
    if (single == 'n') {
        type_ = CellType::Number;
    } else if (single == 's') {
        type_ = CellType::SharedString;
    } else if (name == "inlineStr") {
        type_ = CellType::InlineString;
    } else if (name == "str") {
        type_ = CellType::FormulaString;
    } else if (single == 'b') {
        type_ = CellType::Boolean;
    } else if (single == 'e') {
        type_ = CellType::Error;
    } else if (single == 'd') {
        type_ = CellType::Date;
    } else {
        failAtCell("has an unknown cell type " + quoted(name));
    }
    // Settled before the cell's content arrives, because capture() and usualCell() consult keep_
    // before storing text.
    keep_ = cells_.wouldKeep(cellRow_, cellColumn_);
    hasValue_ = hasInline_ = valueSeen_ = false;
    value_.clear();
    inline_.clear();
}

// What counts as a value depends on the type: inline and formula strings may be empty and still
// hold a text, so the element's presence is enough, while the other types need text in their <v>.
void WorksheetWalk::finishCell() {
    bool holdsValue = false;
    switch (type_) {
        case CellType::InlineString:
            holdsValue = hasInline_ || hasValue_;
            break;
        case CellType::FormulaString:
            // A formula whose result is the empty text writes an empty <v/>.
            holdsValue = hasValue_;
            break;
        default:
            holdsValue = valueSeen_;
            break;
    }
    if (!holdsValue) return;
    if (!keep_) {
        // The cell still counts toward the used range, but its value is not looked at: a malformed
        // number outside the kept columns raises nothing.
        cells_.extend(cellRow_, cellColumn_);
        return;
    }
    decode();
}

void WorksheetWalk::decode() {
    switch (type_) {
        case CellType::Number: {
            double number = 0;
            if (!parseNumber(value_, number))
                failAtCell("holds " + quoted(value_) + ", which is not a number");
            cells_.addNumber(cellRow_, cellColumn_, number);
            return;
        }
        case CellType::SharedString: {
            std::uint64_t index = 0;
            if (!parseIndex(value_, index)) {
                failAtCell("holds " + quoted(value_) + ", which is not a shared-string index");
            }
            // Compared at full width before the cast narrows it to 32 bits, where 4294967296 would
            // turn into entry 0.
            if (index >= strings_.size()) {
                failAtCell("refers to shared string " + std::to_string(index) +
                           ", past the end of the table of " + std::to_string(strings_.size()));
            }
            const auto entry = static_cast<std::uint32_t>(index);
            cells_.addTableText(cellRow_, cellColumn_, entry, strings_.at(entry));
            return;
        }
        case CellType::InlineString:
            // <is> wins when a cell has both elements; the texts of its runs were appended to
            // inline_ in document order.
            cells_.addText(cellRow_, cellColumn_, escapedText(hasInline_ ? inline_ : value_));
            return;
        case CellType::FormulaString:
            cells_.addText(cellRow_, cellColumn_, escapedText(value_));
            return;
        case CellType::Boolean: {
            std::string_view flag = trimmed(value_);
            if (flag == "1" || flag == "true") {
                cells_.addBoolean(cellRow_, cellColumn_, true);
            } else if (flag == "0" || flag == "false") {
                cells_.addBoolean(cellRow_, cellColumn_, false);
            } else {
                failAtCell("holds " + quoted(value_) + ", which is not a truth value");
            }
            return;
        }
        case CellType::Error:
            cells_.addError(cellRow_, cellColumn_, plainText(value_));
            return;
        case CellType::Date:
            cells_.addText(cellRow_, cellColumn_, plainText(value_));
            return;
    }
}

// Converts into the shared text_ and returns a reference to it, so the result holds only until the
// next call of this or escapedText.
const Text& WorksheetWalk::plainText(const std::string& utf8) {
    if (!utf8ToText(utf8, text_)) failAtCell("holds text that is not valid UTF-8");
    return text_;
}

const Text& WorksheetWalk::escapedText(const std::string& utf8) {
    plainText(utf8);
    decodeEscapedText(text_);
    return text_;
}

// The scanner for this walk is compiled here, beside the walk it calls at every cell.
template class XmlScanner<WorksheetWalk>;

}  // namespace cs
