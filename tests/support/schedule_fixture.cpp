#include "support/schedule_fixture.h"

#include <cmath>
#include <stdexcept>

#include "base/pi.h"

namespace cs::test {

ScheduleRules fixtureRules() {
    ScheduleRules rules;
    rules.code = DesignCode::Aci318;
    std::string problem;
    rules.bars = *parseBarSizes("12,16,20,25,32", problem);
    rules.detailing = Detailing{40, 10};
    return rules;
}

namespace {

std::size_t barIndex(double barMm) {
    const BarSet bars = fixtureRules().bars;
    for (std::size_t i = 0; i < bars.sizes.size(); ++i) {
        if (bars.sizes[i].diameterMm == barMm) return i;
    }
    throw std::invalid_argument("no such bar in the fixture's sizes");
}

std::string mm(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

StoreyBars barsStorey(const std::string& storey, std::int32_t column, double b, double h,
                      double barMm, std::int64_t alongB, std::int64_t alongH, double tieSpacing,
                      std::int64_t legsB, std::int64_t legsH) {
    StoreyBars bars;
    bars.storey = asciiText(storey);
    bars.column = column;
    const bool circle = b == 0;
    bars.shape = circle ? ColumnShape::circle(h) : ColumnShape::rectangle(b, h);
    bars.section = asciiText(circle ? "D" + mm(h) : mm(b) + "X" + mm(h));
    bars.arrangement.bar = barIndex(barMm);
    bars.arrangement.count = circle ? alongB : 4 + 2 * alongB + 2 * alongH;
    bars.arrangement.alongB = circle ? 0 : alongB;
    bars.arrangement.alongH = circle ? 0 : alongH;
    bars.arrangement.areaMm2 =
        static_cast<double>(bars.arrangement.count) * kPi * barMm * barMm / 4;
    bars.grossMm2 = bars.shape.grossAreaMm2();
    bars.ties.mark = u"Ø10";
    bars.ties.diameterMm = 10;
    bars.ties.spacingMm = tieSpacing;
    bars.ties.legsAcrossB = circle ? 0 : legsB;
    bars.ties.legsAcrossH = circle ? 0 : legsH;
    bars.ties.circular = circle;
    return bars;
}

StoreyBars noFitStorey(const std::string& storey, std::int32_t column, double b, double h,
                       const std::string& reason) {
    StoreyBars bars;
    bars.status = StoreyBars::Status::NoFit;
    bars.storey = asciiText(storey);
    bars.column = column;
    bars.shape = ColumnShape::rectangle(b, h);
    bars.section = asciiText(mm(b) + "X" + mm(h));
    bars.note = reason;
    return bars;
}

LabelSchedule labelOf(const std::string& label, std::vector<StoreyBars> storeys) {
    LabelSchedule out;
    out.label = asciiText(label);
    out.storeys = std::move(storeys);
    if (out.storeys.empty()) return out;
    out.stacks.push_back({0, out.storeys.size() - 1, 50 * 32});
    auto same = [](const StoreyBars& a, const StoreyBars& b) {
        return a.status == b.status && a.arrangement.bar == b.arrangement.bar &&
               a.arrangement.count == b.arrangement.count &&
               a.arrangement.alongB == b.arrangement.alongB &&
               a.ties.spacingMm == b.ties.spacingMm && a.section == b.section;
    };
    std::size_t first = 0;
    for (std::size_t i = 1; i <= out.storeys.size(); ++i) {
        if (i == out.storeys.size() || !same(out.storeys[i], out.storeys[first])) {
            out.bands.push_back({first, i - 1});
            first = i;
        }
    }
    return out;
}

std::string storeyName(int number) {
    return "Story" + std::to_string(number);
}

}  // namespace cs::test
