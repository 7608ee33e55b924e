#pragma once

#include <cstddef>
#include <cstdint>

namespace cs {

// Safety limits of the workbook reader. Each is far above what a real workbook needs and low
// enough that a crafted file cannot exhaust memory or time; each breach is error 1004 naming the
// part. Sizes are checked against what the archive declares before a part is inflated, and the
// inflated bytes are held to the declared size, so a zip bomb stops at the first byte over.

// A sheet part: streamed, never held whole, so this bounds time, not memory. A 30000-row export
// of 25 columns is about 30 MB of XML; a full Excel sheet of values is a few GB.
inline constexpr std::uint64_t kMaxSheetPartBytes = 1024ull * 1024 * 1024;
// The shared-string table: held in memory as UTF-16, up to twice its bytes. A few hundred MB of
// text is already more than any export holds.
inline constexpr std::uint64_t kMaxSharedStringsBytes = 512ull * 1024 * 1024;
// The texts of the sheets copied from an .xls into the new workbook, as its shared-string part:
// held in memory until the package is written. An .xls holds at most its stream's 256 MiB of
// text, but escapes can make the XML several times that; the limit of a shared-string part
// read here, so that the result opens in this program too.
inline constexpr std::uint64_t kMaxNewWorkbookTextBytes = kMaxSharedStringsBytes;
// Small parts parsed into a tree (relationships, workbook, content types, styles, app
// properties), which takes a few times their bytes; real ones are kilobytes.
inline constexpr std::uint64_t kMaxSmallPartBytes = 64ull * 1024 * 1024;
// Each entry's name and index are kept; a workbook has one entry per sheet, drawing or image,
// rarely more than a few thousand.
inline constexpr std::uint64_t kMaxPackageEntries = 100000;
// What an expat parser may allocate (workbook/xml/xml_memory_budget.h): a base for its own
// state and buffers, plus a multiple of the bytes fed to it so far. A real part stays under a
// megabyte whatever its size, since expat holds only the token it is in (a 160 MB sheet: 0.8
// MB); a 20 MB attribute value, the worst a token can be, takes 3.4 times its size. A crafted
// part that makes expat expand a long namespace URI into thousands of attribute names takes
// hundreds of times its size (a 112 KB tag: 46 MB) and stops at the budget.
inline constexpr std::uint64_t kXmlParserBaseBytes = 8ull * 1024 * 1024;
inline constexpr std::uint64_t kXmlParserBytesPerInputByte = 8;
// And never more than this in all, whatever the part's size, so that no size expat computes
// comes near 2 GiB, where its int sizes would overflow.
inline constexpr std::uint64_t kXmlParserMaxBytes = 1024ull * 1024 * 1024;
// Spreadsheet parts nest about ten deep, rich text a few more; every level costs the parsers
// and our handlers a frame of state, so a document a million deep must stop early.
inline constexpr int kMaxXmlDepth = 256;
// The grid of Excel 2007 and later (columns A to XFD, rows 1 to 1048576): a reference past it is
// no cell, and keeps row and column arithmetic far from overflow.
inline constexpr std::int32_t kMaxColumn = 16384;
inline constexpr std::int32_t kMaxRow = 1048576;

}  // namespace cs
