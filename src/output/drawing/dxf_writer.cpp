#include "output/drawing/dxf_writer.h"

#include <charconv>
#include <cstdio>

#include "output/drawing/win_ansi.h"

namespace cs {
namespace {

struct LayerRow {
    DrawingLayer layer;
    const char* name;
    int colour;  // AutoCAD's colour index
};

constexpr LayerRow kLayers[] = {
    {DrawingLayer::Outline, "OUTLINE", 7}, {DrawingLayer::Bars, "BARS", 1},
    {DrawingLayer::Ties, "TIES", 3},       {DrawingLayer::Text, "TEXT", 7},
    {DrawingLayer::Grid, "GRID", 8},
};

const char* layerName(DrawingLayer layer) {
    for (const LayerRow& row : kLayers) {
        if (row.layer == layer) return row.name;
    }
    return "0";
}

class DxfOut {
  public:
    void tag(int code, const std::string& value) {
        out_ += std::to_string(code);
        out_ += '\n';
        out_ += value;
        out_ += '\n';
    }
    void tag(int code, int value) { tag(code, std::to_string(value)); }
    // A coordinate or length: four decimals, whatever the locale.
    void number(int code, double value) {
        char text[64];
        const auto result =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
        tag(code, std::string(text, result.ptr));
    }
    void point(int code, double x, double y) {
        number(code, x);
        number(code + 10, y);
        number(code + 20, 0);
    }
    std::string take() { return std::move(out_); }

  private:
    std::string out_;
};

// A TEXT's string: Windows-1252 bytes, \U+XXXX for any other character, no control characters.
std::string dxfText(const std::string& utf8) {
    return winAnsiTextWith(utf8, [](char32_t c) {
        if (c < 0x20) return std::string(" ");
        char escape[16];
        std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(c));
        return std::string(escape);
    });
}

void header(DxfOut& dxf, double width, double height) {
    dxf.tag(0, "SECTION");
    dxf.tag(2, "HEADER");
    dxf.tag(9, "$ACADVER");
    dxf.tag(1, "AC1009");
    dxf.tag(9, "$DWGCODEPAGE");
    dxf.tag(3, "ANSI_1252");
    dxf.tag(9, "$INSBASE");
    dxf.point(10, 0, 0);
    dxf.tag(9, "$EXTMIN");
    dxf.point(10, 0, 0);
    dxf.tag(9, "$EXTMAX");
    dxf.point(10, width, height);
    dxf.tag(9, "$LIMMIN");
    dxf.number(10, 0);
    dxf.number(20, 0);
    dxf.tag(9, "$LIMMAX");
    dxf.number(10, width);
    dxf.number(20, height);
    dxf.tag(0, "ENDSEC");
}

void tables(DxfOut& dxf) {
    dxf.tag(0, "SECTION");
    dxf.tag(2, "TABLES");
    dxf.tag(0, "TABLE");
    dxf.tag(2, "LTYPE");
    dxf.tag(70, 1);
    dxf.tag(0, "LTYPE");
    dxf.tag(2, "CONTINUOUS");
    dxf.tag(70, 0);
    dxf.tag(3, "Solid line");
    dxf.tag(72, 65);
    dxf.tag(73, 0);
    dxf.number(40, 0);
    dxf.tag(0, "ENDTAB");
    dxf.tag(0, "TABLE");
    dxf.tag(2, "LAYER");
    dxf.tag(70, static_cast<int>(std::size(kLayers)) + 1);
    auto layer = [&](const char* name, int colour) {
        dxf.tag(0, "LAYER");
        dxf.tag(2, name);
        dxf.tag(70, 0);
        dxf.tag(62, colour);
        dxf.tag(6, "CONTINUOUS");
    };
    layer("0", 7);
    for (const LayerRow& row : kLayers) layer(row.name, row.colour);
    dxf.tag(0, "ENDTAB");
    dxf.tag(0, "TABLE");
    dxf.tag(2, "STYLE");
    dxf.tag(70, 1);
    dxf.tag(0, "STYLE");
    dxf.tag(2, "STANDARD");
    dxf.tag(70, 0);
    dxf.number(40, 0);
    dxf.number(41, 1);
    dxf.number(50, 0);
    dxf.tag(71, 0);
    dxf.number(42, 2.5);
    // Arial, whose widths are near the Helvetica the layout measures its texts with.
    dxf.tag(3, "arial.ttf");
    dxf.tag(4, "");
    dxf.tag(0, "ENDTAB");
    dxf.tag(0, "ENDSEC");
}

}  // namespace

std::string dxfBytes(const Drawing& drawing) {
    const double s = drawing.scale;
    double width = 0, height = 0;
    for (const DrawingPage& page : drawing.pages) {
        width += (page.widthMm + (width > 0 ? kDxfPageGapMm : 0)) * s;
        height = std::max(height, page.heightMm * s);
    }
    DxfOut dxf;
    header(dxf, width, height);
    tables(dxf);
    dxf.tag(0, "SECTION");
    dxf.tag(2, "ENTITIES");
    double offset = 0;  // the page's left edge in model space
    for (const DrawingPage& page : drawing.pages) {
        auto x = [&](double mm) { return offset + mm * s; };
        for (const DrawnLine& line : page.lines) {
            dxf.tag(0, "LINE");
            dxf.tag(8, layerName(line.layer));
            dxf.point(10, x(line.from.x), line.from.y * s);
            dxf.point(11, x(line.to.x), line.to.y * s);
        }
        for (const DrawnCircle& circle : page.circles) {
            dxf.tag(0, "CIRCLE");
            dxf.tag(8, layerName(circle.layer));
            dxf.point(10, x(circle.centre.x), circle.centre.y * s);
            dxf.number(40, circle.radiusMm * s);
        }
        for (const DrawnText& text : page.texts) {
            dxf.tag(0, "TEXT");
            dxf.tag(8, "TEXT");
            dxf.point(10, x(text.at.x), text.at.y * s);
            dxf.number(40, text.heightMm * s);
            dxf.tag(1, dxfText(text.text));
            if (text.align != TextAlign::Left) {
                dxf.tag(72, text.align == TextAlign::Centre ? 1 : 2);
                dxf.point(11, x(text.at.x), text.at.y * s);
            }
        }
        offset += (page.widthMm + kDxfPageGapMm) * s;
    }
    dxf.tag(0, "ENDSEC");
    dxf.tag(0, "EOF");
    return dxf.take();
}

}  // namespace cs
