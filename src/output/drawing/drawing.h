#pragma once

#include <string>
#include <vector>

namespace cs {

// The drawing as plain data, before any file format sees it: pages of lines, circles and texts
// in mm on the paper, from the page's lower left corner, y upwards. The PDF writes it as it is;
// the DXF multiplies it by the scale, so that the sections stand at their real size.

// The CAD layer of each piece, which the PDF also reads for its line weights.
enum class DrawingLayer { Outline, Bars, Ties, Text, Grid };

struct PaperPoint {
    double x = 0;
    double y = 0;
};

struct DrawnLine {
    PaperPoint from;
    PaperPoint to;
    DrawingLayer layer = DrawingLayer::Grid;
};

// A circle, or with `filled` a disc (a bar).
struct DrawnCircle {
    PaperPoint centre;
    double radiusMm = 0;
    DrawingLayer layer = DrawingLayer::Outline;
    bool filled = false;
};

enum class TextAlign { Left, Centre, Right };

// One line of text: `at` is on its baseline, at its left end, middle or right end.
struct DrawnText {
    PaperPoint at;
    double heightMm = 2.5;  // the capitals' height, as CAD programs measure a text
    std::string text;       // UTF-8
    TextAlign align = TextAlign::Left;
};

struct DrawingPage {
    double widthMm = 0;
    double heightMm = 0;
    std::vector<DrawnLine> lines;
    std::vector<DrawnCircle> circles;
    std::vector<DrawnText> texts;
};

struct Drawing {
    int scale = 20;  // the sections are drawn at 1:scale
    std::vector<DrawingPage> pages;
};

}  // namespace cs
