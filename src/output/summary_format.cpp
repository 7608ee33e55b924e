#include "output/summary_format.h"

namespace cs {

void formatSummary(Host& host) {
    host.boldRow(1);
    host.autofitColumns();
    host.freezeRows(1);
    PrintLayout layout;
    layout.landscape = true;
    layout.onePageWide = true;
    layout.titleRows = 1;
    // A printed schedule of numbers is read along its rows; the grid keeps them apart.
    layout.gridLines = true;
    host.setPrintLayout(layout);
}

}  // namespace cs
