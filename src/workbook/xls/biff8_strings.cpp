/*
 * Decodes strings whose bytes may run on over several records. The byte readers and skip() go
 * through need(), which swaps in the next CONTINUE once the current body is used up, while
 * characters() handles that switch itself to pick up the new option byte. The string readers must
 * take the fields in stored order, since the position only moves forward.
 */
#include "workbook/xls/biff8_strings.h"

#include <algorithm>

namespace cs {
namespace {

constexpr std::uint8_t kSixteenBit = 0x01;
constexpr std::uint8_t kPhonetic = 0x04;
constexpr std::uint8_t kRichText = 0x08;

void appendCharacters(const unsigned char* p, std::size_t count, bool sixteenBit,
                      std::u16string& out) {
    std::size_t at = out.size();
    out.resize(at + count);
    char16_t* target = &out[at];
    if (sixteenBit) {
        for (std::size_t i = 0; i < count; ++i) target[i] = static_cast<char16_t>(le16(p + 2 * i));
    } else {
        for (std::size_t i = 0; i < count; ++i) target[i] = static_cast<char16_t>(p[i]);
    }
}

}  // namespace

// Clamping `start` keeps position_ within the body, which the subtractions from record_.size below
// rely on.
BiffContinuedData::BiffContinuedData(BiffRecordReader& records, const BiffRecord& first,
                                     std::size_t start)
    : records_(records), record_(first), position_(std::min(start, first.size)) {}

Failure BiffContinuedData::damaged(const std::string& what) const {
    return records_.damaged(record_.offset, what);
}

void BiffContinuedData::need() {
    // A loop, since a CONTINUE with an empty body leaves position_ equal to the size again.
    while (position_ == record_.size) {
        if (!records_.nextIs(biff::kContinue)) throw damaged("a record's data is cut short");
        records_.next(record_);
        position_ = 0;
    }
}

std::uint8_t BiffContinuedData::u8() {
    need();
    return record_.data[position_++];
}

std::uint16_t BiffContinuedData::u16() {
    if (record_.size - position_ >= 2) {
        std::uint16_t value = le16(record_.data + position_);
        position_ += 2;
        return value;
    }
    // The two bytes may lie in different records. The low one is read in its own statement because
    // C++ doesn't fix the order in which the operands of | are evaluated.
    std::uint16_t low = u8();
    return static_cast<std::uint16_t>(low | u8() << 8);
}

std::uint32_t BiffContinuedData::u32() {
    std::uint32_t low = u16();
    return low | static_cast<std::uint32_t>(u16()) << 16;
}

void BiffContinuedData::skip(std::uint64_t count) {
    while (count > 0) {
        need();
        std::size_t take =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, record_.size - position_));
        position_ += take;
        count -= take;
    }
}

void BiffContinuedData::characters(std::uint32_t count, bool sixteenBit, std::u16string& out) {
    while (count > 0) {
        // Tested before need(), which would cross the boundary unnoticed. Of 10 characters in 8
        // bits with 4 in this record, the other 6 take 12 bytes if the next option byte has bit 0
        // set.
        if (position_ == record_.size) {
            need();
            // A split inside the characters: the continuation says how the rest is stored.
            sixteenBit = (record_.data[position_++] & kSixteenBit) != 0;
            continue;  // the option byte may be all that record holds
        }
        std::size_t width = sixteenBit ? 2 : 1;
        std::size_t available = (record_.size - position_) / width;
        // With 5 bytes left, 16-bit text takes 2 characters, and the odd byte ends up here on the
        // next pass.
        if (available == 0) throw damaged("a 16-bit character is split across records");
        std::size_t take = std::min<std::size_t>(count, available);
        appendCharacters(record_.data + position_, take, sixteenBit, out);
        position_ += take * width;
        count -= static_cast<std::uint32_t>(take);
    }
}

void readRichExtendedString(BiffContinuedData& data, std::u16string& out) {
    // Both lengths stand before the characters but their data after them, so they are kept until
    // the text is read. Skipping that data leaves `data` at the start of the next string.
    std::uint16_t count = data.u16();
    std::uint8_t options = data.u8();
    std::uint16_t runs = (options & kRichText) ? data.u16() : 0;
    std::uint32_t phonetic = (options & kPhonetic) ? data.u32() : 0;
    data.characters(count, (options & kSixteenBit) != 0, out);
    data.skip(4ull * runs);  // each run: a character position and a font index
    data.skip(phonetic);
}

void readUnicodeString(BiffContinuedData& data, std::u16string& out) {
    std::uint16_t count = data.u16();
    std::uint8_t options = data.u8();
    data.characters(count, (options & kSixteenBit) != 0, out);
}

void readShortString(const BiffRecord& record, std::size_t at, const BiffRecordReader& records,
                     std::u16string& out) {
    // This check comes first so that `record.size - at - 2` below can't wrap.
    if (record.size < at + 2) throw records.damaged(record.offset, "a name is cut short");
    std::size_t count = record.data[at];
    bool sixteenBit = (record.data[at + 1] & kSixteenBit) != 0;
    std::size_t bytes = count * (sixteenBit ? 2 : 1);
    if (record.size - at - 2 < bytes) throw records.damaged(record.offset, "a name is cut short");
    appendCharacters(record.data + at + 2, count, sixteenBit, out);
}

}  // namespace cs
