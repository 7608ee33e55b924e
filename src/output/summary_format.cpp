#include "output/summary_format.h"

namespace cs {
namespace {

// What the two sheets share: the bold, frozen heading row, fitted columns, landscape, the
// heading row on every page and the grid printed.
PrintLayout formatSheet(HostWriting& host) {
    host.boldRow(1);
    host.autofitColumns();
    host.freezeRows(1);
    PrintLayout layout;
    layout.landscape = true;
    layout.titleRows = 1;
    // A printed schedule of numbers is read along its rows; the grid keeps them apart.
    layout.gridLines = true;
    return layout;
}

}  // namespace

void formatSummary(HostWriting& host, bool pageHeader) {
    PrintLayout layout = formatSheet(host);
    layout.onePageWide = true;
    layout.pageHeader = pageHeader;
    host.setPrintLayout(layout);
}

void formatSchedule(HostWriting& host, std::int32_t storeyColumns) {
    PrintLayout layout = formatSheet(host);
    // About 30 storey columns of arrangements stay readable on one landscape A4 page; more are
    // fitted to as many pages wide as 30 a page takes, the label columns repeated on each.
    layout.pagesWide = storeyColumns <= kStoreyColumnsAPage
                           ? 1
                           : (storeyColumns + kStoreyColumnsAPage - 1) / kStoreyColumnsAPage;
    layout.titleColumns = 3;
    layout.pageHeader = true;
    host.setPrintLayout(layout);
}

}  // namespace cs
