#include "run/schedule_drawing.h"

#include "output/drawing/dxf_writer.h"
#include "output/drawing/pdf_writer.h"
#include "output/drawing/schedule_layout.h"
#include "schedule/column_types.h"

namespace cs {

void addScheduleDrawing(HostWriting& host, const ColumnSchedule& schedule,
                        const DrawingTitle& title, const DrawingFormats& formats,
                        const Paper& paper, Notices& notices) {
    const std::vector<ColumnType> types = columnTypes(schedule);
    const ScheduleLayout layout(schedule, types, title);
    if (formats.pdf) {
        std::size_t missing = 0;
        host.addCompanionFile(
            "-schedule.pdf",
            pdfBytes(layout.pages(paper), "Column schedule, " + title.workbook, &missing));
        if (missing > 0) {
            notices.remark("the drawing's PDF shows " + std::to_string(missing) +
                           (missing == 1 ? " character" : " characters") +
                           " as \"?\": its standard font has only the Western European "
                           "letters (WinAnsi); the DXF keeps them");
        }
    }
    // Model space has room for the whole grid on one sheet.
    if (formats.dxf) host.addCompanionFile("-schedule.dxf", dxfBytes(layout.pages(std::nullopt)));
}

}  // namespace cs
