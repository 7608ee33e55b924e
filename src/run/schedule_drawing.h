#pragma once

#include "base/notices.h"
#include "output/drawing/drawing_formats.h"
#include "output/drawing/drawing_title.h"
#include "output/drawing/paper.h"
#include "run/host/host_writing.h"
#include "schedule/column_schedule.h"

namespace cs {

// The schedule drawn (its column types, the sheets on `paper`) and written as `formats` asks,
// each file handed to the host to go beside the result: "-schedule.pdf", "-schedule.dxf". A
// remark in `notices` says how many characters the PDF's font lacks, which it shows as '?'.
void addScheduleDrawing(HostWriting& host, const ColumnSchedule& schedule,
                        const DrawingTitle& title, const DrawingFormats& formats,
                        const Paper& paper, Notices& notices);

}  // namespace cs
