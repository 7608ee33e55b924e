#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/failure.h"

namespace cs {

// The name of the stream that holds an Excel 97-2003 workbook's records.
inline constexpr const char* kWorkbookStream = "Workbook";

// Record numbers the reader acts on.
namespace biff {
inline constexpr std::uint16_t kFormula = 0x0006;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kFilePass = 0x002F;
inline constexpr std::uint16_t kContinue = 0x003C;
inline constexpr std::uint16_t kWsBool = 0x0081;
inline constexpr std::uint16_t kBoundSheet = 0x0085;
inline constexpr std::uint16_t kMulRk = 0x00BD;
inline constexpr std::uint16_t kRString = 0x00D6;
inline constexpr std::uint16_t kSst = 0x00FC;
inline constexpr std::uint16_t kLabelSst = 0x00FD;
inline constexpr std::uint16_t kNumber = 0x0203;
inline constexpr std::uint16_t kLabel = 0x0204;
inline constexpr std::uint16_t kBoolErr = 0x0205;
inline constexpr std::uint16_t kString = 0x0207;
inline constexpr std::uint16_t kRk = 0x027E;
inline constexpr std::uint16_t kBof = 0x0809;
}  // namespace biff

// Little-endian fields of a record body; the caller has checked the body is long enough.
inline std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline double leDouble(const unsigned char* p) {
    std::uint64_t bits =
        static_cast<std::uint64_t>(le32(p)) | static_cast<std::uint64_t>(le32(p + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// One record: its number and body, which points into the stream.
struct BiffRecord {
    std::uint16_t id = 0;
    std::size_t offset = 0;  // of the record's header in the stream
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// Reads the records of a Workbook stream in order, without copying. Every header and length is
// checked against the stream: a record that runs past its end is error 1004.
class BiffRecordReader {
  public:
    // `path` names the file in reports; the stream and the path must outlive the reader.
    BiffRecordReader(std::string_view stream, const std::string& path);

    // The next record; false at the stream's end.
    bool next(BiffRecord& record);
    // Whether the next record is complete and has number `id`.
    bool nextIs(std::uint16_t id) const;
    // Bytes left after the records read so far.
    std::size_t remaining() const { return static_cast<std::size_t>(end_ - position_); }
    // The offset of the next record.
    std::size_t offset() const { return static_cast<std::size_t>(position_ - begin_); }

    // Error 1004 naming the file, the stream and the offset where `what` was found.
    Failure damaged(std::size_t offset, const std::string& what) const;
    const std::string& path() const { return path_; }

  private:
    const unsigned char* begin_;
    const unsigned char* end_;
    const unsigned char* position_;
    const std::string& path_;
};

}  // namespace cs
