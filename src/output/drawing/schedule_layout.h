#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "output/drawing/drawing.h"
#include "output/drawing/drawing_title.h"
#include "output/drawing/paper.h"
#include "schedule/column_schedule.h"
#include "schedule/column_types.h"

namespace cs {

// The schedule drawn as sheets: a grid of one column per type (its mark and labels at the top)
// and one row per storey, the top storey at the top and the storey names in a column at the
// left; in it, each band of the type's first label one cell across its storeys, holding the
// section to scale, its bars, tie and legs, and its texts. Every row is as tall as the tallest
// cell's content, so that a band that a sheet's edge cuts is drawn whole on both sheets. The
// sections are drawn at one scale, the largest of drawingScales() at which the largest section
// is at most kSectionBoxMm across. The sheets follow the types across, then the storeys down,
// each with the storey column, the title block and the notes box.
//
// With `paper` the sheets are that paper, landscape, as many as it takes; without, one sheet as
// large as the whole grid (for the DXF's model space).
Drawing layoutDrawing(const ColumnSchedule& schedule, const std::vector<ColumnType>& types,
                      const DrawingTitle& title, const std::optional<Paper>& paper);

// The same laid out once for sheets of more than one paper: the types' cells, their sizes and
// the scale found once, then the sheets of each paper cut from them. It keeps references to the
// schedule and the title, which must outlive it.
class ScheduleLayout {
  public:
    ScheduleLayout(const ColumnSchedule& schedule, const std::vector<ColumnType>& types,
                   const DrawingTitle& title);
    ~ScheduleLayout();
    ScheduleLayout(const ScheduleLayout&) = delete;
    ScheduleLayout& operator=(const ScheduleLayout&) = delete;

    // The sheets of `paper`, as layoutDrawing() draws them.
    Drawing pages(const std::optional<Paper>& paper) const;

  private:
    struct Grid;
    std::unique_ptr<const Grid> grid_;
};

// The largest a section is drawn at on the paper, in mm, where a scale allows.
inline constexpr double kSectionBoxMm = 30;
inline constexpr double kSheetMarginMm = 10;

}  // namespace cs
