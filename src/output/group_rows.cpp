#include "output/group_rows.h"

namespace cs {

void writeGroupHeadings(HostWriting& host) {
    host.writeCell(1, 1, Text(u"S.No"));
    host.writeCell(1, 2, Text(u"COLUMN LABEL"));
    host.writeCell(1, 3, Text(u"SECTION"));
}

void writeStoreyHeadings(HostWriting& host, const SummaryModel& summary) {
    // The columns were placed in range when the summary was computed.
    std::int32_t column = 4;
    for (const Text& storey : summary.storeyHeadings) host.writeCell(1, column++, storey);
}

void writeGroupCells(HostWriting& host, const SummaryRow& row) {
    host.writeCell(row.sheetRow, 1, row.number);
    host.writeCell(row.sheetRow, 2, row.label);
    host.writeCell(row.sheetRow, 3, row.section);
}

}  // namespace cs
