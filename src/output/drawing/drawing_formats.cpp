#include "output/drawing/drawing_formats.h"

#include "base/ascii_text.h"

namespace cs {

std::optional<DrawingFormats> parseDrawingFormats(const std::string& text) {
    DrawingFormats formats;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string name = lowered(trimmed(text.substr(start, comma - start)));
        bool& chosen = name == "pdf" ? formats.pdf : formats.dxf;
        if ((name != "pdf" && name != "dxf") || chosen) return std::nullopt;
        chosen = true;
        if (comma == std::string::npos) return formats;
        start = comma + 1;
    }
}

}  // namespace cs
