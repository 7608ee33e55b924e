#pragma once

#include <cstdint>
#include <optional>

#include "base/text.h"
#include "schedule/bar_sizes.h"
#include "schedule/design_code.h"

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

struct BarChoice {
    // The area the bars must provide: the required value, or the code's least ratio of the
    // gross area where that is more.
    double requiredMm2 = 0;
    double grossMm2 = 0;
    // The allowed arrangement of least area; nullopt when none is allowed ("no fit").
    std::optional<Arrangement> arrangement;
};

// The clear spacing of k bars of diameter `d` along a face of length `faceMm`, with the cover
// and ties on both ends: (face − 2 (cover + tie) − k d) / (k − 1), for k ≥ 2.
double faceClearSpacing(double faceMm, std::int64_t k, double d, const Detailing& detailing);

// The clear spacing of n bars of diameter `d` evenly spaced in a circular column of diameter
// `columnMm`: their centres stand on the circle of diameter columnMm − 2 (cover + tie) − d,
// and it is the straight distance (chord) between neighbouring centres less one diameter,
// (columnMm − 2 (cover + tie) − d) sin(π / n) − d, for n ≥ 2.
double circleClearSpacing(double columnMm, std::int64_t n, double d, const Detailing& detailing);

// The bars for `requiredMm2` in `shape`. An arrangement is allowed when its area is at least
// the required area (the value, or the code's least ratio of the gross area where that is
// more), at most the code's greatest ratio of the gross area, it has at least the code's least
// number of bars, and every clear spacing between neighbouring bars is at least the code's
// (leastClearSpacing); a bound met to within a billionth counts as met, as what is equal in
// exact arithmetic can differ in the last bits of floating point. The choice is the allowed one of
// least area; among equal areas the one of fewest bars (which makes the bar size the same too). In
// a rectangle the split of its bars between the faces is then the one whose smallest clear spacing
// is largest (bars go to the longer faces first), and among equal ones the one with more bars on
// the faces of length h. The work is a few steps per bar size whatever the section's size or the
// area asked for.
BarChoice chooseBars(double requiredMm2, const ColumnShape& shape, const BarSet& bars,
                     const CodeLimits& limits, const Detailing& detailing);

// How a schedule writes an arrangement: "18 Ø16", "8 #8".
Text arrangementText(const Arrangement& arrangement, const BarSet& bars);

}  // namespace cs
