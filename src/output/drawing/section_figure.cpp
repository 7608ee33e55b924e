#include "output/drawing/section_figure.h"

#include <algorithm>
#include <cmath>

#include "base/pi.h"

namespace cs {
namespace {

// k values evenly from `from` to `to`, both ends included; one value stands at `from`.
std::vector<double> evenly(double from, double to, std::int64_t k) {
    std::vector<double> out;
    for (std::int64_t i = 0; i < k; ++i)
        out.push_back(k == 1 ? from : from + (to - from) * static_cast<double>(i) / (k - 1));
    return out;
}

// Which of a face's k bars (0 to k − 1, corners at the ends) the `legs` across it restrain:
// the corners and the rest as evenly as they go.
std::vector<std::int64_t> restrainedBars(std::int64_t k, std::int64_t legs) {
    legs = std::clamp<std::int64_t>(legs, 2, k);
    std::vector<std::int64_t> out;
    for (std::int64_t i = 0; i < legs; ++i)
        out.push_back(static_cast<std::int64_t>(
            std::llround(static_cast<double>(i) * static_cast<double>(k - 1) / (legs - 1))));
    return out;
}

void rectangleBars(SectionFigure& figure, const StoreyBars& storey, double inset) {
    const double halfB = figure.shape.b / 2 - inset;
    const double halfH = figure.shape.h / 2 - inset;
    const std::int64_t onB = storey.arrangement.alongB + 2;  // corners counted on both faces
    const std::int64_t onH = storey.arrangement.alongH + 2;
    const std::vector<double> xs = evenly(-halfB, halfB, onB);
    const std::vector<double> ys = evenly(-halfH, halfH, onH);
    for (double x : xs) figure.bars.push_back({x, -halfH});
    for (std::size_t j = 1; j + 1 < ys.size(); ++j) figure.bars.push_back({halfB, ys[j]});
    for (auto x = xs.rbegin(); x != xs.rend(); ++x) figure.bars.push_back({*x, halfH});
    for (std::size_t j = ys.size() - 2; j >= 1 && j + 1 < ys.size(); --j)
        figure.bars.push_back({-halfB, ys[j]});

    // The perimeter tie holds the corners; each further leg crosses the section from a bar of
    // one face to the bar facing it.
    const double tieB = figure.shape.b / 2 - figure.tieInsetMm;
    const double tieH = figure.shape.h / 2 - figure.tieInsetMm;
    const std::vector<std::int64_t> acrossB = restrainedBars(onB, storey.ties.legsAcrossB);
    for (std::size_t i = 1; i + 1 < acrossB.size(); ++i) {
        const double x = xs[static_cast<std::size_t>(acrossB[i])];
        figure.legs.push_back({{x, -tieH}, {x, tieH}});
    }
    const std::vector<std::int64_t> acrossH = restrainedBars(onH, storey.ties.legsAcrossH);
    for (std::size_t i = 1; i + 1 < acrossH.size(); ++i) {
        const double y = ys[static_cast<std::size_t>(acrossH[i])];
        figure.legs.push_back({{-tieB, y}, {tieB, y}});
    }
}

void circleBars(SectionFigure& figure, const StoreyBars& storey, double inset) {
    const double radius = figure.shape.d / 2 - inset;
    const std::int64_t n = storey.arrangement.count;
    for (std::int64_t i = 0; i < n; ++i) {
        const double angle = kPi / 2 - 2 * kPi * static_cast<double>(i) / static_cast<double>(n);
        figure.bars.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
}

}  // namespace

SectionFigure sectionFigure(const StoreyBars& storey, const ScheduleRules& rules) {
    SectionFigure figure;
    figure.shape = storey.shape;
    figure.tieDiameterMm =
        storey.ties.diameterMm > 0 ? storey.ties.diameterMm : rules.detailing.tieMm;
    figure.tieInsetMm = rules.detailing.coverMm + figure.tieDiameterMm / 2;
    if (storey.status != StoreyBars::Status::Bars) return figure;
    const std::size_t bar = storey.arrangement.bar;
    if (bar >= rules.bars.sizes.size()) return figure;
    figure.barDiameterMm = rules.bars.sizes[bar].diameterMm;
    const double inset = rules.detailing.coverMm + figure.tieDiameterMm + figure.barDiameterMm / 2;
    if (storey.shape.kind == ColumnShape::Kind::Circle) {
        circleBars(figure, storey, inset);
    } else {
        rectangleBars(figure, storey, inset);
    }
    return figure;
}

}  // namespace cs
