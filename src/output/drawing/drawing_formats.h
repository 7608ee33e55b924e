#pragma once

#include <optional>
#include <string>

namespace cs {

// --drawing: which files of the drawing a run writes beside its result.
struct DrawingFormats {
    bool pdf = false;
    bool dxf = false;
};

// "pdf", "dxf" or both separated by a comma ("pdf,dxf"), letter case and blanks aside; nullopt
// for anything else.
std::optional<DrawingFormats> parseDrawingFormats(const std::string& text);

inline constexpr const char* kDrawingFormatNames = "pdf, dxf or pdf,dxf";

}  // namespace cs
