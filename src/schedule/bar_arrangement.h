#pragma once

#include <cstdint>

#include "base/text.h"
#include "schedule/bar_sizes.h"

namespace cs {

// A column's cross-section, in mm: a rectangle b × h or a circle of diameter d.
struct ColumnShape {
    enum class Kind { Rectangle, Circle };
    Kind kind = Kind::Rectangle;
    double b = 0;  // the rectangle's first dimension
    double h = 0;  // its second
    double d = 0;  // the circle's diameter

    static ColumnShape rectangle(double b, double h) { return {Kind::Rectangle, b, h, 0}; }
    static ColumnShape circle(double d) { return {Kind::Circle, 0, 0, d}; }
    double grossAreaMm2() const;
};

// Where the bars stand: --cover to the ties, and the ties' diameter (--ties), in mm.
struct Detailing {
    double coverMm = 40;
    double tieMm = 10;
};

// One arrangement of bars of one size. In a rectangle: 4 corner bars, `alongB` more on each of
// the two faces of length b and `alongH` more on each face of length h; in a circle, `count`
// bars evenly spaced.
struct Arrangement {
    std::size_t bar = 0;  // index into the set's sizes
    std::int64_t count = 0;
    std::int64_t alongB = 0;
    std::int64_t alongH = 0;
    double areaMm2 = 0;  // count × the bar's area
};

// The clear spacing of k bars of diameter `d` along a face of length `faceMm`, with the cover
// and ties on both ends: (face − 2 (cover + tie) − k d) / (k − 1), for k ≥ 2.
double faceClearSpacing(double faceMm, std::int64_t k, double d, const Detailing& detailing);

// The clear spacing of n bars of diameter `d` evenly spaced in a circular column of diameter
// `columnMm`: their centres stand on the circle of diameter columnMm − 2 (cover + tie) − d,
// and it is the straight distance (chord) between neighbouring centres less one diameter,
// (columnMm − 2 (cover + tie) − d) sin(π / n) − d, for n ≥ 2.
double circleClearSpacing(double columnMm, std::int64_t n, double d, const Detailing& detailing);

// How a schedule writes an arrangement: "18 Ø16", "8 #8".
Text arrangementText(const Arrangement& arrangement, const BarSet& bars);

}  // namespace cs
