#pragma once

#include <string>
#include <vector>

#include "output/drawing/drawing.h"
#include "output/drawing/drawing_title.h"
#include "schedule/column_schedule.h"

namespace cs {

// The title block and the notes box along the foot of every sheet.

// A rectangle on the paper.
struct PaperBox {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};

// Four lines around `box` on `layer`.
void drawBox(DrawingPage& page, const PaperBox& box, DrawingLayer layer);

// The title block's lines for sheet `number` of `count`: the workbook, the table's sheet, the
// code, cover, aggregate and lap multiple, the scale, the date, "sheet N of M".
std::vector<std::string> titleBlockLines(const DrawingTitle& title, const ScheduleRules& rules,
                                         int scale, std::size_t number, std::size_t count);

// The notes box's legend: what the cells' texts and figures mean.
std::vector<std::string> legendLines(const ScheduleRules& rules);

// Writes `lines` into `box`, from its top, each cut or wrapped to its width (`wrap`).
void drawLinesInBox(DrawingPage& page, const PaperBox& box, const std::string& heading,
                    const std::vector<std::string>& lines, bool wrap);

// How many lines drawLinesInBox takes for them in a box `widthMm` wide, its heading included.
std::size_t linesInBox(const std::vector<std::string>& lines, double widthMm, bool wrap);

// The sizes every sheet is drawn with, in mm on the paper.
inline constexpr double kTextMm = 2.5;      // the least text height, and the cells' texts
inline constexpr double kMarkTextMm = 3.5;  // the type marks and the headings
inline constexpr double kLinePitchMm = 4.2;
inline constexpr double kPadMm = 2;

}  // namespace cs
