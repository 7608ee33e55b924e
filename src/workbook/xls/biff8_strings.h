#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/sheet/text_table.h"
#include "workbook/xls/biff8_records.h"

namespace cs {

// The texts of a workbook: the shared-string table first (so an index of a LABELSST record is an
// index here), then the texts of LABEL and STRING records.
using BiffStrings = TextTable;

// A record's body followed by the bodies of the CONTINUE records after it, read as one run of
// bytes: Excel splits data longer than a record at record boundaries. The one exception is a
// string's characters: a CONTINUE that falls inside them restarts with an option byte that says
// whether the rest is stored in 8 or 16 bits. Reading past the last CONTINUE is error 1004.
class BiffContinuedData {
  public:
    // Reads `first` from byte `start` of its body; CONTINUE records are taken from `records`
    // as they are needed.
    BiffContinuedData(BiffRecordReader& records, const BiffRecord& first, std::size_t start);

    // No byte is left in this record and no CONTINUE follows.
    bool exhausted() const {
        return position_ == record_.size && !records_.nextIs(biff::kContinue);
    }

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    // Skips raw bytes (rich-text runs, phonetic data), which carry no option bytes.
    void skip(std::uint64_t count);
    // Appends `count` characters to `out`; `sixteenBit` is the string's own option flag, for the
    // characters before the first split.
    void characters(std::uint32_t count, bool sixteenBit, std::u16string& out);

    // Error 1004 at the record being read.
    Failure damaged(const std::string& what) const;

  private:
    // Makes at least one byte available, moving to the next CONTINUE record if needed.
    void need();

    BiffRecordReader& records_;
    BiffRecord record_;
    std::size_t position_;
};

// Strings as BIFF8 stores them: a character count, an option byte (bit 0: 16-bit characters;
// bit 2: phonetic data follows; bit 3: rich-text runs follow), then the characters. 8-bit
// ("compressed") characters are the low bytes of UTF-16 code units, so Latin-1, whatever code
// page the workbook names.

// A string of the shared-string table, with its rich-text runs and phonetic data skipped.
void readRichExtendedString(BiffContinuedData& data, std::u16string& out);
// A string with a 16-bit count and no runs (LABEL, STRING records).
void readUnicodeString(BiffContinuedData& data, std::u16string& out);
// A string with an 8-bit count inside one record (sheet names of BOUNDSHEET records), from
// byte `at` of `record`; error 1004 if it runs past the record.
void readShortString(const BiffRecord& record, std::size_t at, const BiffRecordReader& records,
                     std::u16string& out);

}  // namespace cs
