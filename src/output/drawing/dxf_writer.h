#pragma once

#include <string>

#include "output/drawing/drawing.h"

namespace cs {

// The drawing as an ASCII DXF (the AutoCAD R12 form, which every CAD program reads), written
// here because the few entities it needs are simple and no library fits: dxflib is GPL and
// libdime has been unchanged since 2011. Model space in mm at full size: every page's
// coordinates times the drawing's scale, the pages side by side from the left; layers OUTLINE,
// BARS, TIES, TEXT and GRID; lines as LINE, bars and circles as CIRCLE, texts as TEXT in Arial and
// the Windows-1252 code page (other characters as \U+XXXX, which CAD programs read).
std::string dxfBytes(const Drawing& drawing);

// The gap between two pages in model space, in paper mm.
inline constexpr double kDxfPageGapMm = 20;

}  // namespace cs
