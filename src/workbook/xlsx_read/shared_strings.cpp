/*
 * Stores the shared strings and reads them from a package part or from XML in memory. Both entry
 * points wrap their input in a ByteSource and call read, which chooses the parser; readWith runs
 * it, with SharedStringsWalk filling the table.
 */
#include "workbook/xlsx_read/shared_strings.h"

#include "workbook/limits.h"
#include "workbook/package/package.h"
#include "workbook/xlsx_read/shared_strings_walk.h"
#include "workbook/xml/part_reading.h"

namespace cs {

bool SharedStrings::append(std::u16string_view text) {
    // Written as a subtraction so that the test cannot overflow; a refused text leaves the table
    // unchanged.
    if (text.size() > UINT32_MAX - units_.size()) return false;
    units_.append(text);
    // Appending "ab", "" and "c" stores the ends 2, 2 and 3.
    ends_.push_back(static_cast<std::uint32_t>(units_.size()));
    return true;
}

namespace {

// Reads the table with one parser; nullopt when that is the scanner and it leaves the part to
// expat.
std::optional<SharedStrings> readWith(const ByteSource& source, const std::string& packagePath,
                                      const std::string& partName, bool scanner) {
    // Each attempt starts with an empty table, so entries from an abandoned scan are not kept.
    SharedStrings table;
    SharedStringsWalk walk(table, partPlace(packagePath, partName));
    if (scanner) {
        if (!scanPart(source, walk)) return std::nullopt;
    } else {
        parsePart(source, walk, packagePath, partName);
    }
    return table;
}

std::optional<SharedStrings> read(const ByteSource& source, const std::string& packagePath,
                                  const std::string& partName, PartParser parser) {
    if (parser == PartParser::Expat) return readWith(source, packagePath, partName, false);
    std::optional<SharedStrings> table = readWith(source, packagePath, partName, true);
    if (table || parser == PartParser::Scanner) return table;
    // Runs the source a second time from its start, so a ByteSource must be repeatable.
    return readWith(source, packagePath, partName, false);
}

}  // namespace

SharedStrings readSharedStrings(const Package& package, const std::string& partName) {
    const ByteSource source = [&](const ByteSink& sink) {
        package.stream(partName, kMaxSharedStringsBytes, sink);
    };
    // Automatic ends with expat, which gives a table or throws, so the optional holds a value
    // here.
    return *read(source, package.path(), partName, PartParser::Automatic);
}

std::optional<SharedStrings> readSharedStringsXml(std::string_view xml,
                                                  const PartXmlOptions& options) {
    return read(memorySource(xml, options.chunkSize), options.packagePath, options.partName,
                options.parser);
}

}  // namespace cs
