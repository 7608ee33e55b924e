#include "workbook/xlsx_write/worksheet_xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "base/plain_number.h"
#include "workbook/limits.h"
#include "workbook/sheet/cell_reference.h"
#include "workbook/xlsx_write/column_width.h"

namespace cs {
namespace {

bool isHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

void appendCodeUnitEscape(char16_t unit, std::string& out) {
    static const char kHex[] = "0123456789ABCDEF";
    out += "_x";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
    out += '_';
}

void appendCodePoint(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Readers drop leading and trailing white space of a <t> unless told to keep it.
bool needsPreserve(std::u16string_view text) {
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

std::string sheetPlace(const NewWorksheet& sheet) {
    return "sheet \"" + textToUtf8(sheet.name) + "\"";
}

bool holdsValue(const CellValue& value) {
    return value.kind == CellValue::Kind::Number || value.kind == CellValue::Kind::Boolean ||
           ((value.kind == CellValue::Kind::Text || value.kind == CellValue::Kind::Error) &&
            !value.text.empty());
}

using CellPosition = std::pair<std::int32_t, std::int32_t>;

// Whether a cell gets a <c> element: a value, the centred format of column A, or a fill (`fill`,
// null for none).
bool writesElement(const CellValue& value, std::int32_t column, const std::uint32_t* fill,
                   const WorksheetXmlOptions& options) {
    return holdsValue(value) || (column == 1 && options.centredFormat >= 0) || fill != nullptr;
}

// How the cell at `position` looks, given its fill (null for none) and its fixed places (-1 for
// none).
CellLook lookAt(const NewWorksheet& sheet, const CellPosition& position, bool centred,
                const std::uint32_t* fill, int places) {
    CellLook look;
    look.centred = centred && position.second == 1;
    look.bold = sheet.boldRow != 0 && position.first == sheet.boldRow;
    if (fill != nullptr) look.fill = *fill;
    look.places = places;
    return look;
}

// The entry at `position` of a map walked by `at` up to `end`, or null: `at` moves on to it, so
// positions must come in increasing order.
template <typename Iterator>
auto advancedTo(Iterator& at, Iterator end, const CellPosition& position) -> decltype(&at->second) {
    while (at != end && at->first < position) ++at;
    return at != end && at->first == position ? &at->second : nullptr;
}

// The fills and fixed places of the cells, met in the cells' own order: each map is walked once
// beside the cells, in place of a search of it for every cell.
class LookCursor {
  public:
    explicit LookCursor(const NewWorksheet& sheet)
        : fill_(sheet.fills.begin()),
          fillEnd_(sheet.fills.end()),
          places_(sheet.numberPlaces.begin()),
          placesEnd_(sheet.numberPlaces.end()) {}

    // The fill of the cell at `position`, null for none; positions must come in increasing order.
    const std::uint32_t* fill(const CellPosition& position) {
        return advancedTo(fill_, fillEnd_, position);
    }
    // The fixed places of the cell at `position`, -1 for none; in increasing order too.
    int places(const CellPosition& position) {
        const int* places = advancedTo(places_, placesEnd_, position);
        return places != nullptr ? *places : -1;
    }

  private:
    CellMap<std::uint32_t>::const_iterator fill_, fillEnd_;
    CellMap<int>::const_iterator places_, placesEnd_;
};

// The cell format of a look: none for plain, the centred format for column A alone (as before
// any other format existed), else the one made for it.
int formatOf(const CellLook& look, const WorksheetXmlOptions& options) {
    if (look.plain()) return -1;
    if (!look.bold && !look.fill && look.places < 0) return options.centredFormat;
    if (options.formats == nullptr) return -1;
    auto found = options.formats->find(look);
    return found == options.formats->end() ? -1 : found->second;
}

// Write the <dimension> element of the box from (firstRow, firstColumn) to (lastRow, lastColumn),
// or "A1" when no cell is written (`any` false).
void appendDimensionRef(bool any, std::int32_t firstRow, std::int32_t firstColumn,
                        std::int32_t lastRow, std::int32_t lastColumn, std::string& out) {
    std::string ref = "A1";
    if (any) {
        ref = cellName(firstRow, firstColumn);
        if (firstRow != lastRow || firstColumn != lastColumn) {
            ref += ":" + cellName(lastRow, lastColumn);
        }
    }
    out += "<dimension ref=\"" + ref + "\"/>";
}

// Write the <dimension> element: the box of the cells written, "A1" for none.
void appendDimension(const NewWorksheet& sheet, const WorksheetXmlOptions& options,
                     std::string& out) {
    bool any = false;
    std::int32_t firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    LookCursor cursor(sheet);
    for (const auto& [position, value] : sheet.cells) {
        if (!writesElement(value, position.second, cursor.fill(position), options)) continue;
        if (!any) {
            firstRow = lastRow = position.first;
            firstColumn = lastColumn = position.second;
            any = true;
        }
        firstRow = std::min(firstRow, position.first);
        lastRow = std::max(lastRow, position.first);
        firstColumn = std::min(firstColumn, position.second);
        lastColumn = std::max(lastColumn, position.second);
    }
    appendDimensionRef(any, firstRow, firstColumn, lastRow, lastColumn, out);
}

void appendInteger(std::int32_t value, std::string& out) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The letters of each column met so far, by column: a sheet has few columns and many cells.
class ColumnNames {
  public:
    const std::string& operator()(std::int32_t column) {
        auto at = static_cast<std::size_t>(column);
        if (at >= names_.size()) names_.resize(at + 1);
        if (names_[at].empty()) names_[at] = columnName(column);
        return names_[at];
    }

  private:
    std::vector<std::string> names_;
};

// The start of a <c> element, up to its type: its reference and its cell format (-1 for none).
void appendCellStart(std::int32_t row, std::int32_t column, int format, ColumnNames& columns,
                     std::string& out) {
    out += "<c r=\"";
    out += columns(column);
    appendInteger(row, out);
    out += '"';
    if (format >= 0) {
        out += " s=\"";
        out += std::to_string(format);
        out += '"';
    }
}

// The rest of a <c> element that holds a number, a truth value or an error value.
void appendNumberValue(double number, std::string& out) {
    if (std::isfinite(number)) {
        out += "><v>";
        out += numberXml(number);
        out += "</v></c>";
    } else {
        // The format has no infinite or undefined numbers; the spreadsheet shows these.
        out += " t=\"e\"><v>#NUM!</v></c>";
    }
}
void appendBooleanValue(bool boolean, std::string& out) {
    out += boolean ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
}
void appendErrorValue(std::u16string_view text, std::string& out) {
    out += " t=\"e\"><v>";
    appendEscapedText(text, out);
    out += "</v></c>";
}

// Write one <c> element in the cell format `format` (-1 for none).
void appendCell(std::int32_t row, std::int32_t column, const CellValue& value, int format,
                ColumnNames& columns, std::string& out) {
    appendCellStart(row, column, format, columns, out);
    switch (value.kind) {
        case CellValue::Kind::Number:
            appendNumberValue(value.number, out);
            return;
        case CellValue::Kind::Boolean:
            appendBooleanValue(value.boolean, out);
            return;
        case CellValue::Kind::Text:
            if (value.text.empty()) break;
            out += " t=\"inlineStr\"><is>";
            appendTextElement(value.text, out);
            out += "</is></c>";
            return;
        case CellValue::Kind::Error:
            if (value.text.empty()) break;
            appendErrorValue(value.text, out);
            return;
        case CellValue::Kind::Empty:
            break;
    }
    out += "/>";
}

// Write the <sheetViews> element: the tab selection and the frozen rows.
void appendSheetViews(const NewWorksheet& sheet, const WorksheetXmlOptions& options,
                      std::string& out) {
    out += options.selected ? "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\""
                            : "<sheetViews><sheetView workbookViewId=\"0\"";
    if (sheet.frozenRows <= 0 || sheet.frozenRows >= kMaxRow) {
        out += "/></sheetViews>";
        return;
    }
    // The pane below the frozen rows scrolls, and the cursor starts in it.
    const std::string below = cellName(sheet.frozenRows + 1, 1);
    out += "><pane ySplit=\"" + std::to_string(sheet.frozenRows) + "\" topLeftCell=\"" + below +
           "\" activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\" "
           "activeCell=\"" +
           below + "\" sqref=\"" + below + "\"/></sheetView></sheetViews>";
}

// How wide the text a cell shows is, in digit widths: that of shownText, without making it.
double shownWidth(const CellValue& value, int places, bool bold) {
    if (value.kind == CellValue::Kind::Text || value.kind == CellValue::Kind::Error)
        return textWidthInDigits(value.text, bold);
    if (value.kind != CellValue::Kind::Number) return textWidthInDigits(shownText(value), bold);
    if (places < 0 || !std::isfinite(value.number))
        return asciiWidthInDigits(shownNumberText(value.number), bold);
    return asciiWidthInDigits(fixedNumberText(value.number, places), bold);
}

// Write the <cols> element: column A's centred format, and each column's fitted width.
void appendColumns(const NewWorksheet& sheet, const WorksheetXmlOptions& options,
                   std::string& out) {
    const bool centred = options.centredFormat >= 0;
    if (!sheet.fitColumns) {
        if (centred) {
            out += "<cols><col min=\"1\" max=\"1\" width=\"9.140625\" style=\"" +
                   std::to_string(options.centredFormat) + "\"/></cols>";
        }
        return;
    }
    // The widest text of each column, in digit widths, by column, none for a column with no
    // text: that one keeps the default width, as the spreadsheet's autofit leaves it.
    std::vector<std::optional<double>> widest;
    // A text merged across columns stands in all of them: autofit leaves it out, as the
    // spreadsheet's does. Their places in cell order, met beside the cells.
    std::vector<std::pair<std::int32_t, std::int32_t>> spanning;
    for (const CellRange& range : sheet.merges) {
        if (range.lastColumn > range.firstColumn)
            spanning.push_back({range.firstRow, range.firstColumn});
    }
    std::sort(spanning.begin(), spanning.end());
    auto nextSpanning = spanning.begin();
    LookCursor cursor(sheet);
    for (const auto& [position, value] : sheet.cells) {
        if (!holdsValue(value)) continue;
        while (nextSpanning != spanning.end() && *nextSpanning < position) ++nextSpanning;
        if (nextSpanning != spanning.end() && *nextSpanning == position) continue;
        const bool bold = sheet.boldRow != 0 && position.first == sheet.boldRow;
        const auto column = static_cast<std::size_t>(position.second);
        if (column >= widest.size()) widest.resize(column + 1);
        widest[column] =
            std::max(widest[column].value_or(0), shownWidth(value, cursor.places(position), bold));
    }
    const bool anyText = std::any_of(widest.begin(), widest.end(),
                                     [](const std::optional<double>& w) { return w.has_value(); });
    if (!anyText && !centred) return;
    out += "<cols>";
    if (centred && !(widest.size() > 1 && widest[1])) {
        out += "<col min=\"1\" max=\"1\" width=\"9.140625\" style=\"" +
               std::to_string(options.centredFormat) + "\"/>";
    }
    for (std::size_t at = 0; at < widest.size(); ++at) {
        if (!widest[at]) continue;
        const auto column = static_cast<std::int32_t>(at);
        const double digits = *widest[at];
        const std::string number = std::to_string(column);
        out += "<col min=\"" + number + "\" max=\"" + number + "\" width=\"" +
               numberXml(fittedColumnWidth(digits)) + "\"";
        if (column == 1 && centred) {
            out += " style=\"" + std::to_string(options.centredFormat) + "\"";
        }
        out += " bestFit=\"1\" customWidth=\"1\"/>";
    }
    out += "</cols>";
}

// The <mergeCells> element: one <mergeCell> for each merged range, "D2:F2".
void appendMergeCells(const NewWorksheet& sheet, ColumnNames& columns, std::string& out) {
    if (sheet.merges.empty()) return;
    out += "<mergeCells count=\"" + std::to_string(sheet.merges.size()) + "\">";
    for (const CellRange& range : sheet.merges) {
        out += "<mergeCell ref=\"";
        out += columns(range.firstColumn);
        appendInteger(range.firstRow, out);
        out += ':';
        out += columns(range.lastColumn);
        appendInteger(range.lastRow, out);
        out += "\"/>";
    }
    out += "</mergeCells>";
}

// How many pages wide the sheet is fitted to; 0 when it is not fitted.
std::int32_t fittedPagesWide(const NewWorksheet& sheet) {
    return sheet.onePageWide ? 1 : std::max(sheet.pagesWide, 0);
}

// Write the <pageSetup> element: the orientation and the fit to pages wide.
void appendPageSetup(const NewWorksheet& sheet, std::string& out) {
    if (!sheet.landscape && fittedPagesWide(sheet) == 0) return;
    out += "<pageSetup";
    if (sheet.landscape) out += " orientation=\"landscape\"";
    // As many pages tall as it takes (0), only the width fitted.
    if (fittedPagesWide(sheet) > 0) {
        out += " fitToWidth=\"" + std::to_string(fittedPagesWide(sheet)) + "\" fitToHeight=\"0\"";
    }
    out += "/>";
}

// Write the <headerFooter> element: the file's and the sheet's names at the top (&F, &A), the
// page and the page count at the foot (&P, &N), as the spreadsheet fills them in when it prints.
void appendHeaderFooter(const NewWorksheet& sheet, std::string& out) {
    if (!sheet.pageHeader) return;
    out +=
        "<headerFooter><oddHeader>&amp;L&amp;F&amp;R&amp;A</oddHeader>"
        "<oddFooter>&amp;Cpage &amp;P of &amp;N</oddFooter></headerFooter>";
}

}  // namespace

std::vector<CellLook> sheetLooks(const NewWorksheet& sheet, bool centred) {
    std::set<CellLook> looks;
    // The look of a place that may hold no cell, found in the maps.
    auto lookFound = [&](const CellPosition& position) {
        auto fill = sheet.fills.find(position);
        auto places = sheet.numberPlaces.find(position);
        return lookAt(sheet, position, centred, fill != sheet.fills.end() ? &fill->second : nullptr,
                      places != sheet.numberPlaces.end() ? places->second : -1);
    };
    if (centred) looks.insert(lookFound({0, 1}));
    if (sheet.boldRow != 0) {
        CellLook row;  // the bold row's own format
        row.bold = true;
        looks.insert(row);
        looks.insert(lookFound({sheet.boldRow, 1}));
        auto begin = sheet.cells.lower_bound({sheet.boldRow, 0});
        auto end = sheet.cells.lower_bound({sheet.boldRow + 1, 0});
        LookCursor cursor(sheet);
        for (auto cell = begin; cell != end; ++cell) {
            looks.insert(lookAt(sheet, cell->first, centred, cursor.fill(cell->first),
                                cursor.places(cell->first)));
        }
    }
    LookCursor byFill(sheet);
    for (const auto& [position, fill] : sheet.fills) {
        looks.insert(lookAt(sheet, position, centred, &fill, byFill.places(position)));
    }
    LookCursor byPlaces(sheet);
    for (const auto& [position, places] : sheet.numberPlaces) {
        looks.insert(lookAt(sheet, position, centred, byPlaces.fill(position), places));
    }
    looks.erase(CellLook());
    return std::vector<CellLook>(looks.begin(), looks.end());
}

std::vector<CellLook> looksOfSheets(const std::vector<NewWorksheet>& sheets) {
    std::set<CellLook> looks;
    for (const NewWorksheet& sheet : sheets) {
        for (const CellLook& look : sheetLooks(sheet, sheet.centreColumnA)) looks.insert(look);
    }
    return std::vector<CellLook>(looks.begin(), looks.end());
}

int centredFormatOf(const NewWorksheet& sheet, const std::map<CellLook, int>& formats) {
    if (!sheet.centreColumnA) return -1;
    CellLook centred;
    centred.centred = true;
    return formats.at(centred);
}

void appendTextElement(std::u16string_view text, std::string& out) {
    out += needsPreserve(text) ? "<t xml:space=\"preserve\">" : "<t>";
    appendEscapedText(text, out);
    out += "</t>";
}

std::string numberXml(double value) {
    if (value == 0) return "0";  // also -0, which the format has no use for
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void appendEscapedText(std::u16string_view text, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            char32_t point = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                             (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            appendCodePoint(point, out);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF ||
                   (c < 0x20 && c != u'\t' && c != u'\n')) {
            // A carriage return is legal XML but parsers turn it into a line feed.
            appendCodeUnitEscape(c, out);
        } else if (c == u'_' && i + 6 < text.size() && text[i + 1] == u'x' &&
                   isHexDigit(text[i + 2]) && isHexDigit(text[i + 3]) && isHexDigit(text[i + 4]) &&
                   isHexDigit(text[i + 5]) && text[i + 6] == u'_') {
            // Text that itself looks like an escape: escape its underscore so it reads back as is.
            appendCodeUnitEscape(u'_', out);
        } else if (c == u'&') {
            out += "&amp;";
        } else if (c == u'<') {
            out += "&lt;";
        } else if (c == u'>') {
            out += "&gt;";
        } else {
            appendCodePoint(c, out);
        }
    }
}

std::string copiedWorksheetXml(const CopiedWorksheet& sheet,
                               const std::vector<std::uint32_t>& sharedIndex) {
    auto written = [&](const CopiedCell& cell) {
        return cell.kind != CellValue::Kind::Text || sharedIndex[cell.text] != kNoSharedString;
    };
    bool any = false;
    std::int32_t firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    std::size_t count = 0;
    for (const CopiedCell& cell : sheet.cells) {
        if (!written(cell)) continue;
        ++count;
        if (!any) {
            firstRow = cell.row;  // the cells come in row order
            firstColumn = lastColumn = cell.column;
            any = true;
        }
        lastRow = cell.row;
        firstColumn = std::min(firstColumn, cell.column);
        lastColumn = std::max(lastColumn, cell.column);
    }

    std::string out;
    out.reserve(512 + 32 * count);
    out += kXmlDeclaration;
    out += "<worksheet xmlns=\"";
    out += kTransitional.spreadsheet;
    out += "\">";
    appendDimensionRef(any, firstRow, firstColumn, lastRow, lastColumn, out);
    out += "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>";
    out += "<sheetFormatPr defaultRowHeight=\"15\"/>";
    out += any ? "<sheetData>" : "<sheetData/>";
    std::int32_t openRow = 0;
    ColumnNames columns;
    for (const CopiedCell& cell : sheet.cells) {
        if (!written(cell)) continue;
        if (cell.row != openRow) {
            if (openRow != 0) out += "</row>";
            out += "<row r=\"";
            appendInteger(cell.row, out);
            out += "\">";
            openRow = cell.row;
        }
        appendCellStart(cell.row, cell.column, -1, columns, out);
        switch (cell.kind) {
            case CellValue::Kind::Number:
                appendNumberValue(cell.number, out);
                break;
            case CellValue::Kind::Boolean:
                appendBooleanValue(cell.boolean, out);
                break;
            case CellValue::Kind::Text:
                out += " t=\"s\"><v>";
                appendInteger(static_cast<std::int32_t>(sharedIndex[cell.text]), out);
                out += "</v></c>";
                break;
            case CellValue::Kind::Error:
                appendErrorValue(cell.error, out);
                break;
            case CellValue::Kind::Empty:
                out += "/>";
                break;
        }
    }
    if (any) out += "</row></sheetData>";
    out +=
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
        "footer=\"0.3\"/></worksheet>";
    return out;
}

void writeWorksheetXml(const NewWorksheet& sheet, const WorksheetXmlOptions& options,
                       std::size_t pieceBytes, const std::function<void(std::string&&)>& piece) {
    for (const CellRange& range : sheet.merges) {
        const bool inGrid = range.firstRow >= 1 && range.firstColumn >= 1 &&
                            range.lastRow <= kMaxRow && range.lastColumn <= kMaxColumn;
        const bool ordered =
            range.firstRow <= range.lastRow && range.firstColumn <= range.lastColumn &&
            (range.firstRow < range.lastRow || range.firstColumn < range.lastColumn);
        if (!inGrid || !ordered) {
            throw Failure(
                ErrorNumber::WorkbookCannotBeOpened,
                sheetPlace(sheet) + ": a merge of rows " + std::to_string(range.firstRow) + " to " +
                    std::to_string(range.lastRow) + ", columns " +
                    std::to_string(range.firstColumn) + " to " + std::to_string(range.lastColumn) +
                    " is not a range of two or more cells of the worksheet");
        }
    }
    for (const auto& entry : sheet.cells) {
        auto [row, column] = entry.first;
        if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn) {
            throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                          sheetPlace(sheet) + ": row " + std::to_string(row) + " column " +
                              std::to_string(column) + " lies outside the worksheet");
        }
    }

    std::string out;
    // About what the cells take, so that the text is not moved as it grows: the whole, or a
    // piece and the most one row can add past it.
    std::size_t expected = 512;
    for (const auto& entry : sheet.cells) expected += 40 + entry.second.text.size();
    const std::size_t room = pieceBytes < expected ? pieceBytes + pieceBytes / 2 + 65536 : expected;
    out.reserve(room);
    out += kXmlDeclaration;
    out += "<worksheet xmlns=\"";
    out += options.namespaces->spreadsheet;
    out += "\">";
    if (fittedPagesWide(sheet) > 0) out += "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>";
    appendDimension(sheet, options, out);
    appendSheetViews(sheet, options, out);
    out += "<sheetFormatPr defaultRowHeight=\"15\"/>";
    appendColumns(sheet, options, out);

    // The map is ordered by (row, column), which is the order the format requires.
    const std::size_t dataStart = out.size();
    out += "<sheetData>";
    std::int32_t openRow = 0;
    ColumnNames columns;
    const bool centred = options.centredFormat >= 0;
    const bool looks = sheet.boldRow != 0 || !sheet.fills.empty() || !sheet.numberPlaces.empty();
    LookCursor cursor(sheet);
    for (const auto& [position, value] : sheet.cells) {
        auto [row, column] = position;
        const std::uint32_t* fill = cursor.fill(position);
        if (!writesElement(value, column, fill, options)) continue;
        if (row != openRow) {
            if (openRow != 0) out += "</row>";
            out += "<row r=\"";
            appendInteger(row, out);
            if (row == sheet.boldRow) {
                // The row's own format, so that a cell typed into it later is bold too.
                CellLook bold;
                bold.bold = true;
                int format = formatOf(bold, options);
                if (format >= 0) out += "\" s=\"" + std::to_string(format) + "\" customFormat=\"1";
            }
            out += "\">";
            openRow = row;
        }
        int format =
            looks
                ? formatOf(lookAt(sheet, position, centred, fill, cursor.places(position)), options)
                : (column == 1 && centred ? options.centredFormat : -1);
        appendCell(row, column, value, format, columns, out);
        // Handed over only once a row is open, so that the text before the data stays whole
        // until it is known whether the sheet has any.
        if (out.size() >= pieceBytes) {
            piece(std::move(out));
            out = std::string();
            out.reserve(room);
        }
    }
    if (openRow != 0) {
        out += "</row></sheetData>";
    } else {
        out.replace(dataStart, std::string::npos, "<sheetData/>");
    }

    // After the data and before the print options, as the schema orders them.
    appendMergeCells(sheet, columns, out);
    if (sheet.printGridLines) out += "<printOptions gridLines=\"1\"/>";
    out +=
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
        "footer=\"0.3\"/>";
    appendPageSetup(sheet, out);
    appendHeaderFooter(sheet, out);
    out += "</worksheet>";
    piece(std::move(out));
}

std::string worksheetXml(const NewWorksheet& sheet, const WorksheetXmlOptions& options) {
    std::string whole;
    writeWorksheetXml(sheet, options, std::numeric_limits<std::size_t>::max(),
                      [&whole](std::string&& text) { whole = std::move(text); });
    return whole;
}

}  // namespace cs
