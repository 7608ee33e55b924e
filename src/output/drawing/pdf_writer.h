#pragma once

#include <string>

#include "output/drawing/drawing.h"

namespace cs {

// The drawing as a PDF, one page a sheet at the sheet's size, through libharu: lines, discs and
// texts in the standard font Helvetica in WinAnsi, which every viewer has and which holds Ø, ×
// and ², so that nothing is embedded and every viewer prints the same. `title` is the
// document's title. A character that WinAnsi lacks is written as '?' and counted in `missing`
// when given. A failure of the library is error 1004 naming the drawing.
std::string pdfBytes(const Drawing& drawing, const std::string& title,
                     std::size_t* missing = nullptr);

}  // namespace cs
