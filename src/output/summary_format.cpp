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
    host.setPrintLayout(layout);
}

}  // namespace cs
