#include "workbook/xlsx_read/worksheet_reader.h"

#include "workbook/limits.h"
#include "workbook/package/package.h"
#include "workbook/xlsx_read/worksheet_walk.h"

namespace cs {
namespace {

struct Reading {
    const ByteSource& source;
    const SharedStrings& strings;
    const KeptColumns& columns;
    const std::string& packagePath;
    const std::string& partName;
};

// Reads the part with one parser; nullopt when that is the scanner and it leaves the part to
// expat. A first pass may find the used range's first column left of cells it dropped; the
// part is then read once more, counting the kept columns from that column.
std::optional<SheetCells> readWith(const Reading& reading, bool scanner) {
    const std::string place = partPlace(reading.packagePath, reading.partName);
    std::optional<std::int32_t> firstColumn;
    for (;;) {
        SheetCellsBuilder builder = firstColumn ? SheetCellsBuilder(reading.columns, *firstColumn)
                                                : SheetCellsBuilder(reading.columns);
        WorksheetWalk walk(reading.strings, builder, place);
        if (scanner) {
            if (!scanPart(reading.source, walk)) return std::nullopt;
        } else {
            parsePart(reading.source, walk, reading.packagePath, reading.partName);
        }
        if (!builder.missedCells()) return std::move(builder).finish();
        // Each further pass starts further left, so this ends.
        firstColumn = builder.firstColumn();
    }
}

std::optional<SheetCells> read(const Reading& reading, PartParser parser) {
    if (parser == PartParser::Expat) return readWith(reading, false);
    std::optional<SheetCells> cells = readWith(reading, true);
    if (cells || parser == PartParser::Scanner) return cells;
    return readWith(reading, false);
}

}  // namespace

SheetCells readWorksheetPart(const Package& package, const std::string& partName,
                             const SharedStrings& strings, const KeptColumns& columns) {
    const ByteSource source = [&](const ByteSink& sink) {
        package.stream(partName, kMaxSheetPartBytes, sink);
    };
    return *read(Reading{source, strings, columns, package.path(), partName},
                 PartParser::Automatic);
}

SheetCells readWorksheetPart(const Package& package, const std::string& partName,
                             const SharedStrings& strings, std::int32_t keptColumns) {
    return readWorksheetPart(package, partName, strings, KeptColumns::leftmost(keptColumns));
}

std::optional<SheetCells> readWorksheetXml(std::string_view xml, const SharedStrings& strings,
                                           const KeptColumns& columns,
                                           const PartXmlOptions& options) {
    const ByteSource source = memorySource(xml, options.chunkSize);
    return read(Reading{source, strings, columns, options.packagePath, options.partName},
                options.parser);
}

}  // namespace cs
