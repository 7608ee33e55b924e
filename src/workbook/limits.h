#pragma once

#include <cstddef>
#include <cstdint>

namespace cs {

// Safety limits of the workbook reader. Each is far above what a real workbook needs and low
// enough that a crafted file cannot exhaust memory or time; each breach is error 1004.

// A sheet part: 30000 rows of 25 columns of XML is about 30 MB; real exports stay far below.
inline constexpr std::uint64_t kMaxSheetPartBytes = 1024ull * 1024 * 1024;
// The shared-string table: a few hundred MB of text is already more than any export holds.
inline constexpr std::uint64_t kMaxSharedStringsBytes = 512ull * 1024 * 1024;
// Small parts we parse into a tree (relationships, workbook, content types, styles, app).
inline constexpr std::uint64_t kMaxSmallPartBytes = 64ull * 1024 * 1024;
// A package with more entries than this is not a workbook anyone saved by hand or by program.
inline constexpr std::uint64_t kMaxPackageEntries = 100000;
// XML nesting: spreadsheet parts nest about ten deep; rich text a few more.
inline constexpr int kMaxXmlDepth = 256;
// Relationship hops from the package to sheet 1 (package -> workbook -> sheet).
inline constexpr int kMaxRelationshipHops = 8;
// Spreadsheet grid bounds (XFD, 1048576).
inline constexpr std::int32_t kMaxColumn = 16384;
inline constexpr std::int32_t kMaxRow = 1048576;

}  // namespace cs
