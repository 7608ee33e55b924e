/*
 * Walks the stream from header to header, each a 16-bit number and a 16-bit body length. next()
 * checks both header and length before it fills the record or moves on, so an error leaves the
 * caller's record and the position as they were.
 */
#include "workbook/xls/biff8_records.h"

namespace cs {

BiffRecordReader::BiffRecordReader(std::string_view stream, const std::string& path)
    : begin_(reinterpret_cast<const unsigned char*>(stream.data())),
      end_(begin_ + stream.size()),
      position_(begin_),
      path_(path) {}

bool BiffRecordReader::next(BiffRecord& record) {
    std::size_t left = remaining();
    if (left == 0) return false;
    std::size_t offset = static_cast<std::size_t>(position_ - begin_);
    if (left < 4) throw damaged(offset, "a record header is cut short");
    std::size_t size = le16(position_ + 2);
    // At least 4 bytes are left here, so the subtraction can't wrap: with 10 left, a body of 6
    // fits and 7 is refused.
    if (size > left - 4) {
        throw damaged(offset, "a record of " + std::to_string(size) +
                                  " bytes runs past the end of the stream");
    }
    record.id = le16(position_);
    record.offset = offset;
    record.data = position_ + 4;
    record.size = size;
    position_ += 4 + size;
    return true;
}

// After true, next() can't fail; a cut-short record gives false, not an error.
bool BiffRecordReader::nextIs(std::uint16_t id) const {
    std::size_t left = remaining();
    return left >= 4 && le16(position_) == id && le16(position_ + 2) <= left - 4;
}

Failure BiffRecordReader::damaged(std::size_t offset, const std::string& what) const {
    return Failure(ErrorNumber::WorkbookCannotBeOpened,
                   "file \"" + path_ + "\": stream \"" + kWorkbookStream +
                       "\" is damaged at offset " + std::to_string(offset) + ": " + what);
}

}  // namespace cs
