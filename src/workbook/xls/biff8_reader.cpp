/*
 * Reads the Workbook stream of an Excel 97-2003 file into sheets of compact cells and converts
 * those for two kinds of consumer. The globals come first and fill the sheet list and the string
 * pool; the sheet substreams after them add cells that refer to texts by pool index. Shared
 * strings take the first places in that pool, so an index in a cell record is also a pool index,
 * and texts found in cells are appended behind them. Error codes are checked while reading, and
 * the conversions at the end rely on that.
 */
#include "workbook/xls/biff8_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "base/failure.h"
#include "workbook/limits.h"
#include "workbook/refused_formats.h"
#include "workbook/sheet/cell_reference.h"
#include "workbook/xls/biff8_records.h"
#include "workbook/xls/compound_file.h"

namespace cs {
namespace {

constexpr std::uint16_t kBiff8Version = 0x0600;
constexpr std::uint16_t kBiff5Version = 0x0500;
// The substream types of a BOF record.
constexpr std::uint16_t kGlobalsSubstream = 0x0005;
constexpr std::uint16_t kWorksheetSubstream = 0x0010;
// FORMULA: bytes 6 and 7 of a cached result that is not a number.
constexpr std::uint16_t kNonNumberResult = 0xFFFF;

// An RK value: a 30-bit integer or the high 30 bits of a double, perhaps times 100.
double rkNumber(std::uint32_t rk) {
    // Bit 1 chooses the integer form, bit 0 the division by 100. For 0x134B (4939) both are set:
    // clearing them leaves 4936, a quarter of that is 1234, and the result is 12.34. Dividing by 4
    // instead of shifting keeps negative numbers right. Without the bits, 0x3FF00000 becomes the
    // upper half of a double and gives 1.0.
    double value;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk & ~3u) / 4);
    } else {
        std::uint64_t bits = static_cast<std::uint64_t>(rk & ~3u) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

SheetEntry::Kind kindOfBoundSheet(std::uint8_t type) {
    switch (type) {
        case 0x00:
            return SheetEntry::Kind::Worksheet;  // or a dialog sheet, told by its WSBOOL record
        case 0x01:
            return SheetEntry::Kind::Macrosheet;
        case 0x02:
            return SheetEntry::Kind::Chartsheet;
        default:
            return SheetEntry::Kind::Other;  // 0x06 is a VB module
    }
}

// Reads the stream in one pass: the workbook globals (sheet list, shared strings), then each
// sheet's substream, matched to its sheet by the offset the sheet list gives.
class StreamReader {
  public:
    // records_ is given the path here, so workbook.path must be set before the reader is made. The
    // workbook is filled in place through a reference and must outlive the reader.
    StreamReader(std::string_view stream, BiffWorkbook& workbook)
        : records_(stream, workbook.path), workbook_(workbook) {}

    // Must run before readSheets, which needs the sheet list, the offsets and the string table.
    void readGlobals();
    void readSheets();

  private:
    void readBoundSheet(const BiffRecord& record);
    void readSst(const BiffRecord& record);
    void readSubstream(const BiffRecord& bof, BiffSheet* sheet);
    // Reads a value record of a worksheet into its cells; other records pass.
    void readCell(const BiffRecord& record, BiffSheet& sheet);
    std::uint32_t emptyText();
    BiffSheet* sheetAt(std::size_t offset);

    // Takes the row and column counted from 1, as BiffCell stores them, not as the record gives
    // them. The failure is returned for the caller to throw.
    Failure damagedCell(const BiffRecord& record, const BiffSheet& sheet, std::int32_t row,
                        std::int32_t column, const std::string& what) const {
        return records_.damaged(record.offset, "sheet \"" + textToUtf8(sheet.name) + "\" cell " +
                                                   cellName(row, column) + " " + what);
    }
    Failure overLimit(const std::string& what) const {
        return Failure(ErrorNumber::WorkbookCannotBeOpened,
                       "file \"" + workbook_.path + "\": stream \"" + kWorkbookStream + "\" " +
                           what + ", over the safety limit");
    }
    BiffCell& addCell(const BiffRecord& record, BiffSheet& sheet, std::uint16_t row,
                      std::uint16_t column, BiffValue kind);

    BiffRecordReader records_;
    BiffWorkbook& workbook_;
    // How many pool entries come from the SST. It is fixed before cells add texts of their own, so
    // that a LABELSST index is checked against the table alone and not against the grown pool.
    std::uint32_t sstCount_ = 0;
    bool haveSst_ = false;
    // Sheets by the offset of their BOF record, and which have been read.
    std::vector<std::pair<std::uint32_t, std::size_t>> byOffset_;
    std::vector<bool> read_;
    std::size_t firstUnread_ = 0;
    // A FORMULA whose text result comes in the STRING record after it: its index in `cells`.
    std::size_t pendingString_ = SIZE_MAX;
    // Pool index of the one empty text that formula cells share; UINT32_MAX until it is first
    // needed.
    std::uint32_t emptyText_ = UINT32_MAX;
    // Counts over all sheets, because the limit is one for the whole workbook.
    std::size_t cellCount_ = 0;
};

// Starts a pool entry and writes nothing into it, then remembers its index. It is called only
// while cells are read, after the SST, so the entry cannot shift the shared strings' indices.
std::uint32_t StreamReader::emptyText() {
    if (emptyText_ == UINT32_MAX) {
        workbook_.strings.begin();
        emptyText_ = workbook_.strings.last();
    }
    return emptyText_;
}

// Reads from the first BOF to the matching EOF. The opening BOF must hold at least 4 bytes: the
// version at 0 and the substream type at 2. Records not handled here are skipped, while a second
// BOF before the EOF is a fault.
void StreamReader::readGlobals() {
    BiffRecord record;
    if (!records_.next(record) || record.id != biff::kBof || record.size < 4) {
        throw records_.damaged(0, "it does not begin with a BOF record");
    }
    std::uint16_t version = le16(record.data);
    // Tested ahead of the general version check so that an Excel 5/95 stream gets its own message
    // and not one about damage.
    if (version == kBiff5Version) {
        throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                      "file \"" + workbook_.path + "\": " + kExcel95Workbook);
    }
    if (version != kBiff8Version) {
        throw records_.damaged(0, "its BOF record names BIFF version " + std::to_string(version) +
                                      ", not BIFF8 (1536)");
    }
    if (le16(record.data + 2) != kGlobalsSubstream) {
        throw records_.damaged(0, "it does not begin with the workbook globals");
    }
    for (;;) {
        if (!records_.next(record)) {
            throw records_.damaged(records_.offset(),
                                   "the workbook globals end without an EOF record");
        }
        switch (record.id) {
            case biff::kEof:
                return;
            case biff::kFilePass:
                // The records after a FILEPASS are encrypted, so reading on would only take
                // ciphertext for sheet names and strings.
                throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                              "file \"" + workbook_.path + "\": " + kEncryptedWorkbook);
            case biff::kBoundSheet:
                readBoundSheet(record);
                break;
            case biff::kSst:
                readSst(record);
                break;
            case biff::kBof:
                throw records_.damaged(record.offset, "a BOF record inside the workbook globals");
            default:
                // CODEPAGE among them: it names the code page of 8-bit strings of BIFF5 and
                // older; BIFF8's 8-bit strings are Latin-1 whatever it says.
                break;
        }
    }
}

void StreamReader::readBoundSheet(const BiffRecord& record) {
    // The 8 bytes are the stream offset (0 to 3), byte 4, which is not used here, the sheet type
    // (5), and at least the length and flag bytes that begin the name at 6.
    if (record.size < 8) throw records_.damaged(record.offset, "a BOUNDSHEET record is cut short");
    // Checked before the sheet is added, so exactly kMaxWorkbookSheets sheets are still accepted.
    if (workbook_.sheets.size() == kMaxWorkbookSheets) {
        throw overLimit("lists more than " + std::to_string(kMaxWorkbookSheets) + " sheets");
    }
    BiffSheet sheet;
    sheet.streamOffset = le32(record.data);
    sheet.kind = kindOfBoundSheet(record.data[5]);
    readShortString(record, 6, records_, sheet.name);
    // The size before the push is the index the new sheet is about to get, which is its place in
    // tab order.
    byOffset_.emplace_back(sheet.streamOffset, workbook_.sheets.size());
    workbook_.sheets.push_back(std::move(sheet));
}

void StreamReader::readSst(const BiffRecord& record) {
    if (haveSst_) return;  // only the first table counts
    haveSst_ = true;
    // Goes on into the CONTINUE records that follow, since a table of strings can be longer than
    // one record.
    BiffContinuedData data(records_, record, 0);
    data.u32();  // the number of references to the table, which nothing needs
    std::uint32_t unique = data.u32();
    // The stated count only bounds the loop; nothing is reserved from it. If 10 strings are stated
    // and 7 written, the loop stops after 7 and sstCount_ becomes 7.
    for (std::uint32_t i = 0; i < unique; ++i) {
        // Some writers state more strings than they write; what is there is still good.
        if (data.exhausted()) break;
        readRichExtendedString(data, workbook_.strings.begin());
    }
    sstCount_ = workbook_.strings.count();
}

// Finds the sheet whose substream begins at `offset` and marks it as read, so no sheet is given
// out twice. byOffset_ must be sorted and read_ sized, which readSheets does first.
BiffSheet* StreamReader::sheetAt(std::size_t offset) {
    // Index 0 is the smallest second member, so this lands on the first entry with the offset, if
    // there is one.
    auto it = std::lower_bound(byOffset_.begin(), byOffset_.end(),
                               std::make_pair(static_cast<std::uint32_t>(offset), std::size_t{0}));
    std::size_t index = SIZE_MAX;
    if (it != byOffset_.end() && it->first == offset && !read_[it->second]) {
        index = it->second;
    } else {
        // Some writers get the offsets wrong; their substreams still come in tab order.
        while (firstUnread_ < read_.size() && read_[firstUnread_]) ++firstUnread_;
        // firstUnread_ only moves forward, which is enough because a sheet once read stays read.
        if (firstUnread_ == read_.size()) return nullptr;
        index = firstUnread_;
    }
    read_[index] = true;
    return &workbook_.sheets[index];
}

void StreamReader::readSheets() {
    if (workbook_.sheets.empty()) throw records_.damaged(0, "the workbook lists no sheets");
    // Sorted for the binary search in sheetAt. Each pair carries its sheet's index, so
    // workbook_.sheets keeps its tab order.
    std::sort(byOffset_.begin(), byOffset_.end());
    read_.assign(workbook_.sheets.size(), false);
    std::size_t unread = workbook_.sheets.size();
    BiffRecord record;
    // Stop once every sheet is read: some writers pad the stream after the last EOF.
    while (unread > 0 && records_.remaining() >= 4) {
        records_.next(record);
        // Records between two substreams belong to no sheet and are passed over until the next
        // BOF.
        if (record.id != biff::kBof) continue;
        BiffSheet* sheet = sheetAt(record.offset);
        if (sheet) --unread;
        readSubstream(record, sheet);
    }
    for (std::size_t i = 0; i < read_.size(); ++i) {
        // Only worksheets have to be present. A chart or macro sheet without a substream is let
        // through, since no cells are taken from it.
        if (!read_[i] && workbook_.sheets[i].kind == SheetEntry::Kind::Worksheet) {
            throw records_.damaged(workbook_.sheets[i].streamOffset,
                                   "the records of sheet \"" +
                                       textToUtf8(workbook_.sheets[i].name) + "\" are missing");
        }
    }
}

void StreamReader::readSubstream(const BiffRecord& bof, BiffSheet* sheet) {
    if (bof.size < 4) throw records_.damaged(bof.offset, "a BOF record is cut short");
    // Both the sheet list and the BOF must say worksheet before cells are read. This is settled
    // once, so a WSBOOL record that turns the sheet into a dialog sheet does not stop the reading
    // of its later records.
    bool worksheet = sheet && sheet->kind == SheetEntry::Kind::Worksheet &&
                     le16(bof.data + 2) == kWorksheetSubstream;
    // An index still waiting from the sheet before would point into the wrong cell list.
    pendingString_ = SIZE_MAX;
    // Embedded charts are substreams nested in their worksheet's, each with its BOF and EOF.
    std::size_t depth = 1;
    BiffRecord record;
    while (depth > 0) {
        if (!records_.next(record)) {
            std::string which = sheet ? "sheet \"" + textToUtf8(sheet->name) + "\"" : "a sheet";
            throw records_.damaged(bof.offset, "the records of " + which +
                                                   " end without an EOF record (the stream is "
                                                   "cut short)");
        }
        // A sheet with one chart goes 1, 2 at the chart's BOF, 1 at its EOF and 0 at the sheet's
        // own. Records at depth 2 are not read as cells, so a chart's values cannot end up in the
        // sheet.
        if (record.id == biff::kBof) {
            ++depth;
        } else if (record.id == biff::kEof) {
            --depth;
        } else if (depth == 1 && worksheet) {
            readCell(record, *sheet);
        }
    }
}

// Appends a cell, with its place turned from counting from 0 to counting from 1. The reference
// returned holds only until the next cell is added to the same sheet, since the list may then
// move. The caller fills in the value.
BiffCell& StreamReader::addCell(const BiffRecord& record, BiffSheet& sheet, std::uint16_t row,
                                std::uint16_t column, BiffValue kind) {
    // Only the column needs a check: a 16-bit row gives at most 65536, which lies inside the grid.
    if (column >= kMaxColumn) {
        throw records_.damaged(record.offset,
                               "sheet \"" + textToUtf8(sheet.name) + "\" has a cell in column " +
                                   std::to_string(column + 1) + ", outside the grid");
    }
    if (++cellCount_ > kMaxWorkbookCells) {
        throw overLimit("holds more than " + std::to_string(kMaxWorkbookCells) + " value cells");
    }
    // A new cell ends the wait for a STRING record. The FORMULA case must therefore set
    // pendingString_ after calling this, not before.
    pendingString_ = SIZE_MAX;
    BiffCell& cell = sheet.cells.emplace_back();
    cell.row = row + 1;
    cell.column = column + 1;
    cell.kind = kind;
    return cell;
}

void StreamReader::readCell(const BiffRecord& record, BiffSheet& sheet) {
    const unsigned char* p = record.data;
    // Each case calls this with the smallest length it reads, before it touches the record's
    // bytes.
    auto need = [&](std::size_t size, const char* name) {
        if (record.size < size) {
            throw records_.damaged(record.offset,
                                   std::string("a ") + name + " record is cut short");
        }
    };
    // RK and FORMULA doubles come straight from file bits and can be infinite or NaN, which no
    // cell may hold. The cell exists already at this point, so the message can name it.
    auto number = [&](BiffCell& cell, double value) {
        if (!std::isfinite(value)) {
            throw damagedCell(record, sheet, cell.row, cell.column,
                              "holds a number that is not finite");
        }
        cell.number = value;
    };
    switch (record.id) {
        case biff::kNumber: {
            need(14, "NUMBER");
            number(addCell(record, sheet, le16(p), le16(p + 2), BiffValue::Number),
                   leDouble(p + 6));
            break;
        }
        case biff::kRk: {
            need(10, "RK");
            number(addCell(record, sheet, le16(p), le16(p + 2), BiffValue::Number),
                   rkNumber(le32(p + 6)));
            break;
        }
        case biff::kMulRk: {
            // Row, first column, then 6 bytes (format, RK value) per cell, then the last column.
            need(12, "MULRK");
            // Of the record, 6 bytes are the row and the first and last columns. A size of 24
            // gives (24 - 6) / 6 = 3 cells; with first column 2 the last must be 4, and the RK
            // values lie at 6, 12 and 18.
            std::size_t count = (record.size - 6) / 6;
            std::uint16_t row = le16(p);
            std::uint16_t first = le16(p + 2);
            if ((record.size - 6) % 6 != 0 || le16(p + record.size - 2) != first + count - 1) {
                throw records_.damaged(record.offset,
                                       "a MULRK record's columns do not match its "
                                       "length");
            }
            for (std::size_t i = 0; i < count; ++i) {
                // The cast loses nothing: the check above tied the last column to a 16-bit field,
                // so first + i stays within 16 bits.
                auto column = static_cast<std::uint16_t>(first + i);
                number(addCell(record, sheet, row, column, BiffValue::Number),
                       rkNumber(le32(p + 6 + 6 * i)));
            }
            break;
        }
        case biff::kLabelSst: {
            need(10, "LABELSST");
            std::uint32_t index = le32(p + 6);
            BiffCell& cell = addCell(record, sheet, le16(p), le16(p + 2), BiffValue::Text);
            // The index is used as a pool index without change, which holds because the SST
            // strings were put in the pool first.
            if (index >= sstCount_) {
                throw damagedCell(record, sheet, cell.row, cell.column,
                                  "refers to shared string " + std::to_string(index) +
                                      " of a table of " + std::to_string(sstCount_));
            }
            cell.text = index;
            break;
        }
        case biff::kLabel:
        case biff::kRString: {
            // Six bytes of row, column and format, then at least the text's length (2 bytes) and
            // its flag byte.
            need(9, "LABEL");
            BiffCell& cell = addCell(record, sheet, le16(p), le16(p + 2), BiffValue::Text);
            BiffContinuedData data(records_, record, 6);
            // The text gets a pool entry of its own behind the shared strings. What an RSTRING
            // record carries after its text is not read.
            readUnicodeString(data, workbook_.strings.begin());
            cell.text = workbook_.strings.last();
            break;
        }
        case biff::kBoolErr: {
            need(8, "BOOLERR");
            bool error = p[7] != 0;
            BiffCell& cell = addCell(record, sheet, le16(p), le16(p + 2),
                                     error ? BiffValue::Error : BiffValue::Boolean);
            cell.code = p[6];
            // Byte 6 is the value and byte 7 tells an error from a truth value. A truth value must
            // be 0 or 1, and an error code must be one biffErrorText knows, because the
            // conversions below use its result without a null check.
            if (error ? biffErrorText(cell.code) == nullptr : cell.code > 1) {
                throw damagedCell(record, sheet, cell.row, cell.column,
                                  "holds an unknown value code " + std::to_string(cell.code));
            }
            break;
        }
        case biff::kFormula: {
            // Row, column, format, the cached result (8 bytes), options, then the formula.
            need(20, "FORMULA");
            std::uint16_t row = le16(p);
            std::uint16_t column = le16(p + 2);
            // These are the top two bytes of the 8-byte result. As part of a double, 0xFFFF there
            // would be a NaN, so no finite number can be mistaken for a marked result.
            if (le16(p + 12) != kNonNumberResult) {
                number(addCell(record, sheet, row, column, BiffValue::Number), leDouble(p + 6));
                break;
            }
            switch (p[6]) {
                case 0x00:    // a text, in the STRING record that follows
                case 0x03: {  // the empty text
                    // The empty text stands until a STRING record replaces it, and stays if none
                    // comes. Records between the two that add no cell do not end the wait.
                    addCell(record, sheet, row, column, BiffValue::Text).text = emptyText();
                    if (p[6] == 0x00) pendingString_ = sheet.cells.size() - 1;
                    break;
                }
                case 0x01:
                    // Reduced to 0 or 1 here, so this code needs no range check, unlike the one in
                    // BOOLERR.
                    addCell(record, sheet, row, column, BiffValue::Boolean).code = p[8] != 0;
                    break;
                case 0x02: {
                    BiffCell& cell = addCell(record, sheet, row, column, BiffValue::Error);
                    cell.code = p[8];
                    if (biffErrorText(cell.code) == nullptr) {
                        throw damagedCell(
                            record, sheet, cell.row, cell.column,
                            "holds an unknown error code " + std::to_string(cell.code));
                    }
                    break;
                }
                default: {
                    throw records_.damaged(record.offset,
                                           "a FORMULA record's result has unknown "
                                           "type " +
                                               std::to_string(p[6]));
                }
            }
            break;
        }
        case biff::kString: {
            // A STRING with no FORMULA before it belongs to nothing.
            if (pendingString_ == SIZE_MAX) break;
            BiffContinuedData data(records_, record, 0);
            readUnicodeString(data, workbook_.strings.begin());
            // Gives the cell a new index and leaves the shared empty entry alone, as other cells
            // may refer to it.
            sheet.cells[pendingString_].text = workbook_.strings.last();
            pendingString_ = SIZE_MAX;
            break;
        }
        case biff::kWsBool: {
            // Bit 0x10 marks a dialog sheet, which the sheet list gives as a worksheet.
            // biffWorksheets then leaves the sheet out.
            if (record.size >= 1 && (p[0] & 0x10)) sheet.kind = SheetEntry::Kind::Dialogsheet;
            break;
        }
        default:
            // BLANK and MULBLANK carry only formats; DIMENSIONS is a writer's claim, not checked
            // against the cells, so the used range comes from the cells themselves.
            break;
    }
}

}  // namespace

// Also serves as the test for a valid code: null means unknown, and readCell refuses such a cell.
const char16_t* biffErrorText(std::uint8_t code) {
    switch (code) {
        case 0x00:
            return u"#NULL!";
        case 0x07:
            return u"#DIV/0!";
        case 0x0F:
            return u"#VALUE!";
        case 0x17:
            return u"#REF!";
        case 0x1D:
            return u"#NAME?";
        case 0x24:
            return u"#NUM!";
        case 0x2A:
            return u"#N/A";
        default:
            return nullptr;
    }
}

// For cells of this same workbook only: a text is an index into its pool. Error codes were checked
// when the cell was read, so biffErrorText finds each of them.
CellValue BiffWorkbook::value(const BiffCell& cell) const {
    switch (cell.kind) {
        case BiffValue::Number:
            return CellValue::makeNumber(cell.number);
        case BiffValue::Text:
            return CellValue::makeText(Text(strings.at(cell.text)));
        case BiffValue::Boolean:
            return CellValue::makeBoolean(cell.code != 0);
        case BiffValue::Error:
            return CellValue::makeError(biffErrorText(cell.code));
    }
    return CellValue();
}

BiffWorkbook parseBiff8Stream(std::string_view stream, const std::string& path) {
    BiffWorkbook workbook;
    // Must precede the reader, whose constructor passes the path on for its messages.
    workbook.path = path;
    StreamReader reader(stream, workbook);
    reader.readGlobals();
    reader.readSheets();
    return workbook;
}

// The size limit keeps a huge stream from being loaded whole; the parser then works on the bytes
// in memory.
BiffWorkbook readBiff8Workbook(const std::string& path) {
    CompoundFile file = CompoundFile::open(path);
    std::string stream = file.read(kWorkbookStream, kMaxWorkbookStreamBytes);
    return parseBiff8Stream(stream, path);
}

SheetCells biffSheetCells(const BiffWorkbook& workbook, const BiffSheet& sheet,
                          std::int32_t keptColumns) {
    return biffSheetCells(workbook, sheet, KeptColumns::leftmost(keptColumns));
}

// Fills a builder from the sheet's cells in stream order. Each pass of the loop starts with a
// fresh builder, so nothing from an abandoned pass is counted twice.
SheetCells biffSheetCells(const BiffWorkbook& workbook, const BiffSheet& sheet,
                          const KeptColumns& columns) {
    std::optional<std::int32_t> firstColumn;
    for (;;) {
        SheetCellsBuilder builder =
            firstColumn ? SheetCellsBuilder(columns, *firstColumn) : SheetCellsBuilder(columns);
        for (const BiffCell& cell : sheet.cells) {
            if (!builder.wouldKeep(cell.row, cell.column)) {
                // The cell is not stored but still counts toward the used range.
                builder.extend(cell.row, cell.column);
            } else if (cell.kind == BiffValue::Text) {
                // By its index, so that the cells of one shared string keep one copy of it.
                builder.addTableText(cell.row, cell.column, cell.text,
                                     workbook.strings.at(cell.text));
            } else {
                builder.add(cell.row, cell.column, workbook.value(cell));
            }
        }
        // Cells dropped left of a later first column (see SheetCellsBuilder): once more from
        // that column, which only moves left, so this ends.
        if (!builder.missedCells()) return std::move(builder).finish();
        firstColumn = builder.firstColumn();
    }
}

// Copies the worksheets alone, so positions in the result need not match tab positions when the
// workbook also has charts, macro or dialog sheets. The cells of each copy come out in strictly
// rising order of row and column.
CopiedWorksheets biffWorksheets(const BiffWorkbook& workbook) {
    CopiedWorksheets out;
    // A pointer into `workbook`, which must therefore outlive the result and stay where it is. The
    // text numbers copied below are indices into this pool.
    out.texts = &workbook.strings;
    for (const BiffSheet& sheet : workbook.sheets) {
        if (sheet.kind != SheetEntry::Kind::Worksheet) continue;
        CopiedWorksheet& copy = out.sheets.emplace_back();
        copy.name = sheet.name;
        copy.cells.reserve(sheet.cells.size());
        for (const BiffCell& cell : sheet.cells) {
            CopiedCell& to = copy.cells.emplace_back();
            to.row = cell.row;
            to.column = cell.column;
            switch (cell.kind) {
                case BiffValue::Number:
                    to.kind = CellValue::Kind::Number;
                    to.number = cell.number;
                    break;
                case BiffValue::Text:
                    to.kind = CellValue::Kind::Text;
                    to.text = cell.text;
                    break;
                case BiffValue::Boolean:
                    to.kind = CellValue::Kind::Boolean;
                    to.boolean = cell.code != 0;
                    break;
                case BiffValue::Error:
                    to.kind = CellValue::Kind::Error;
                    to.error = biffErrorText(cell.code);
                    break;
            }
        }
        // Row then column order; of the cells at one place, the last in the stream wins. A
        // sheet's stream usually has them in that order already, one a place.
        auto key = [](const CopiedCell& cell) { return std::make_pair(cell.row, cell.column); };
        // True for a pair in falling order and also for two cells at the same place, so finding
        // none proves that the list needs neither sorting nor thinning.
        auto unordered = [&](const CopiedCell& a, const CopiedCell& b) { return key(a) >= key(b); };
        if (std::adjacent_find(copy.cells.begin(), copy.cells.end(), unordered) ==
            copy.cells.end()) {
            continue;
        }
        // Must be stable: cells at one place have to keep their stream order, since the next step
        // picks the last of them.
        std::stable_sort(copy.cells.begin(), copy.cells.end(),
                         [&](const CopiedCell& a, const CopiedCell& b) { return key(a) < key(b); });
        // Run backwards, unique keeps the last cell of each place and packs the survivors at the
        // back. A1=1, B1=2, A1=3 sorts to A1=1, A1=3, B1=2; A1=3 and B1=2 survive, and last.base()
        // points at A1=3, so the erase removes the one slot before it.
        auto last =
            std::unique(copy.cells.rbegin(), copy.cells.rend(),
                        [&](const CopiedCell& a, const CopiedCell& b) { return key(a) == key(b); });
        copy.cells.erase(copy.cells.begin(), last.base());
    }
    return out;
}

}  // namespace cs
