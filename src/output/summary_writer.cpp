#include "output/summary_writer.h"

#include "output/group_rows.h"
#include "output/summary_format.h"

namespace cs {
namespace {

void writeValue(HostWriting& host, std::int32_t row, std::int32_t column,
                const SummaryValue& value) {
    switch (value.kind) {
        case SummaryValue::Kind::Whole:
            host.writeCell(row, column, static_cast<std::int32_t>(value.number));
            return;
        case SummaryValue::Kind::Decimal:
            host.writeNumber(row, column, value.number);
            return;
        case SummaryValue::Kind::Overstressed:
            host.writeCell(row, column, kOverstressed);
            return;
    }
}

}  // namespace

void writeSummary(HostWriting& host, const SummaryModel& summary,
                  const SummarySheetOptions& options) {
    host.addSheetAfter(host.sheetCount());
    host.centreColumnA();
    writeGroupHeadings(host);
    host.writeCell(1, summary.criticalColumn, summary.criticalHeading);
    writeStoreyHeadings(host, summary);
    for (const SummaryRow& row : summary.rows) {
        writeGroupCells(host, row);
        writeValue(host, row.sheetRow, summary.criticalColumn, row.critical);
        host.writeCell(row.sheetRow, summary.percentageColumn, row.percentage);
        if (row.percentageFill)
            host.fillCell(row.sheetRow, summary.percentageColumn, *row.percentageFill);
        for (const StoreyValue& storey : row.storeys)
            writeValue(host, row.sheetRow, storey.column, storey.value());
    }
    formatSummary(host, options.pageHeader);
    if (options.show) host.show();
}

}  // namespace cs
