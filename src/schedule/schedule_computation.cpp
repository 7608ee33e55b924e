#include "schedule/schedule_computation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/plain_number.h"
#include "schedule/section_fit.h"
#include "schedule/stack_layout.h"
#include "schedule/tie_arrangement.h"

namespace cs {
namespace {

constexpr std::size_t kNoStack = std::numeric_limits<std::size_t>::max();

// ACI 318 10.7.4.2: a face offset by 3 in or more takes dowels, not bent bars.
constexpr double kDowelOffsetMm = 75;

bool sameShape(const ColumnShape& a, const ColumnShape& b) {
    return a.kind == b.kind && a.b == b.b && a.h == b.h && a.d == b.d;
}

// How far a face moves between two sections standing on one axis.
SectionStep stepBetween(const ColumnShape& below, const ColumnShape& above) {
    if (below.kind != above.kind) return SectionStep::Dowels;
    const double offset =
        below.kind == ColumnShape::Kind::Circle
            ? std::fabs(below.d - above.d) / 2
            : std::max(std::fabs(below.b - above.b), std::fabs(below.h - above.h)) / 2;
    if (!(offset > 0)) return SectionStep::None;
    return atLeastWithin(offset, kDowelOffsetMm) ? SectionStep::Dowels : SectionStep::Cranked;
}

const char* stepText(SectionStep step) {
    switch (step) {
        case SectionStep::None:
            break;
        case SectionStep::Dowels:
            return "dowels";
        case SectionStep::Cranked:
            return "bars cranked 1 in 6";
    }
    return "";
}

void addNote(std::string& note, const std::string& part) {
    if (part.empty()) return;
    if (!note.empty()) note += "; ";
    note += part;
}

class LabelComputation {
  public:
    LabelComputation(const LabelDemand& demand, const ScheduleRules& rules)
        : demand_(demand), rules_(rules), stackOf_(demand.storeys.size(), kNoStack) {}

    LabelSchedule run() {
        out_.label = demand_.label;
        const std::vector<StoreyDemand>& storeys = demand_.storeys;
        out_.storeys.reserve(storeys.size());
        for (const StoreyDemand& storey : storeys) {
            StoreyBars bars;
            bars.storey = storey.storey;
            bars.section = storey.section;
            bars.shape = storey.shape;
            bars.column = storey.column;
            bars.requiredMm2 = storey.requiredMm2;
            out_.storeys.push_back(std::move(bars));
        }
        for (std::size_t first = 0; first < storeys.size();) {
            std::size_t last = first;
            while (last + 1 < storeys.size() &&
                   storeys[last + 1].section == storeys[first].section &&
                   sameShape(storeys[last + 1].shape, storeys[first].shape))
                ++last;
            if (first > 0)
                out_.storeys[first].step =
                    stepBetween(storeys[first - 1].shape, storeys[first].shape);
            section(first, last);
            first = last + 1;
        }
        bands();
        // out_ is a member: moved, or the whole label is copied.
        return std::move(out_);
    }

  private:
    // The storeys first to last, of one section: each storey's status, then its stacks.
    void section(std::size_t first, std::size_t last) {
        const ColumnShape& shape = demand_.storeys[first].shape;
        const bool usable = usableShape(shape);
        const SectionFit fit = usable ? fitSection(shape, rules_) : SectionFit();
        for (std::size_t s = first; s <= last; ++s) {
            const StoreyDemand& storey = demand_.storeys[s];
            StoreyBars& bars = out_.storeys[s];
            bars.wall = fit.wall;
            bars.spacingLimit = fit.spacingLimit;
            bars.grossMm2 = fit.grossMm2;
            if (storey.overstressed) {
                bars.status = StoreyBars::Status::Overstressed;
                continue;
            }
            if (!usable) {
                bars.status = StoreyBars::Status::NoFit;
                bars.note = "the section's dimensions are not known";
                continue;
            }
            if (!std::isfinite(storey.requiredMm2) || storey.requiredMm2 < 0) {
                bars.status = StoreyBars::Status::NoFit;
                bars.note = "no required area";
                continue;
            }
            bars.requiredMm2 = std::max(storey.requiredMm2, fit.leastRatioMm2);
            bars.note = noFitReason(fit, bars.requiredMm2, rules_);
            bars.status = bars.note.empty() ? StoreyBars::Status::Bars : StoreyBars::Status::NoFit;
            if (bars.status == StoreyBars::Status::NoFit && bars.wall) addNote(bars.note, "wall");
        }
        // Stacks: the runs of storeys with bars, broken where one is overstressed or fits none.
        for (std::size_t s = first; s <= last;) {
            if (out_.storeys[s].status != StoreyBars::Status::Bars) {
                ++s;
                continue;
            }
            std::size_t top = s;
            while (top + 1 <= last && out_.storeys[top + 1].status == StoreyBars::Status::Bars)
                ++top;
            stack(fit, s, top);
            s = top + 1;
        }
    }

    void stack(const SectionFit& fit, std::size_t first, std::size_t last) {
        std::vector<double> required, weights;
        bool heights = true;
        for (std::size_t s = first; s <= last; ++s) {
            const std::optional<double>& height = demand_.storeys[s].heightMm;
            heights = heights && height && std::isfinite(*height) && *height > 0;
        }
        for (std::size_t s = first; s <= last; ++s) {
            required.push_back(out_.storeys[s].requiredMm2);
            weights.push_back(heights ? *demand_.storeys[s].heightMm : 1.0);
        }
        const std::optional<StackLayout> layout = chooseStackLayout(fit, required, weights);
        if (!layout) {
            // Every storey here fits some arrangement, and a layout that serves the storey
            // asking most serves them all, so this is not reached; each storey alone then.
            if (first == last) {
                out_.storeys[first].status = StoreyBars::Status::NoFit;
                out_.storeys[first].note = "no one layout serves the storey";
                return;
            }
            for (std::size_t s = first; s <= last; ++s) stack(fit, s, s);
            return;
        }
        Stack stack;
        stack.first = first;
        stack.last = last;
        stack.lapMm = rules_.lapMultiple * rules_.bars.sizes[layout->bars.front()].diameterMm;
        for (std::size_t s = first; s <= last; ++s) {
            stackOf_[s] = out_.stacks.size();
            storey(fit, s, *layout, layout->bars[s - first]);
        }
        out_.stacks.push_back(stack);
    }

    void storey(const SectionFit& fit, std::size_t s, const StackLayout& layout, std::size_t bar) {
        StoreyBars& bars = out_.storeys[s];
        const SizeFit& size = fit.sizes[bar];
        const bool circle = fit.shape.kind == ColumnShape::Kind::Circle;
        Arrangement& arrangement = bars.arrangement;
        arrangement.bar = bar;
        arrangement.count = layout.count;
        arrangement.alongB = circle ? 0 : layout.alongB;
        arrangement.alongH = circle ? 0 : layout.alongH;
        arrangement.areaMm2 = static_cast<double>(layout.count) * size.areaMm2;
        bars.providedPercent = arrangement.areaMm2 / fit.grossMm2 * 100;
        bars.greatestCentreMm =
            centreSpacings(fit, size, layout.count, arrangement.alongB, arrangement.alongH)
                .greatest();
        bars.couplers = size.neverLapped || !atMostWithin(arrangement.areaMm2, fit.lappedMostMm2);
        bars.atLapPercent = bars.couplers ? 0 : 2 * bars.providedPercent;
        const StoreyDemand& demand = demand_.storeys[s];
        bars.ties = tiesFor(fit, size, arrangement.alongB, arrangement.alongH, rules_,
                            demand.shearMajorMm2PerMm, demand.shearMinorMm2PerMm);
        if (bars.couplers) addNote(bars.note, "couplers");
        if (bars.wall) addNote(bars.note, "wall");
        addNote(bars.note, stepText(bars.step));
        if (bars.ties.spacingMm < 25) addNote(bars.note, "shear needs ties under 25 mm apart");
    }

    // The runs of storeys of one stack with the same bars; any other storey is a band alone.
    void bands() {
        const std::vector<StoreyBars>& storeys = out_.storeys;
        for (std::size_t s = 0; s < storeys.size(); ++s) {
            const bool joins = s > 0 && stackOf_[s] != kNoStack && stackOf_[s] == stackOf_[s - 1] &&
                               storeys[s].arrangement.bar == storeys[s - 1].arrangement.bar;
            if (joins) {
                out_.bands.back().last = s;
            } else {
                out_.bands.push_back({s, s});
            }
        }
    }

    const LabelDemand& demand_;
    const ScheduleRules& rules_;
    LabelSchedule out_;
    std::vector<std::size_t> stackOf_;
};

}  // namespace

LabelSchedule computeLabelSchedule(const LabelDemand& label, const ScheduleRules& rules) {
    return LabelComputation(label, rules).run();
}

ColumnSchedule computeSchedule(const std::vector<LabelDemand>& labels, const ScheduleRules& rules) {
    ColumnSchedule schedule;
    schedule.rules = rules;
    schedule.labels.reserve(labels.size());
    for (const LabelDemand& label : labels)
        schedule.labels.push_back(computeLabelSchedule(label, rules));
    return schedule;
}

std::optional<std::string> noFitRemark(const ColumnSchedule& schedule) {
    // How many labels the remark names before it only counts the rest.
    constexpr std::size_t kNamedNoFits = 20;
    std::vector<const LabelSchedule*> labels;
    std::vector<const std::string*> reasons;
    for (const LabelSchedule& label : schedule.labels) {
        for (const StoreyBars& storey : label.storeys) {
            if (storey.status != StoreyBars::Status::NoFit) continue;
            labels.push_back(&label);
            reasons.push_back(&storey.note);
            break;
        }
    }
    if (labels.empty()) return std::nullopt;
    const ScheduleRules& rules = schedule.rules;
    std::string remark =
        "no arrangement of bars " + barSizesText(rules.bars) + " is allowed (" +
        codeTitle(rules.code) + ", cover " + millimetreText(rules.detailing.coverMm) + ", ties " +
        millimetreText(rules.detailing.tieMm) + ") in " + std::to_string(labels.size()) +
        (labels.size() == 1 ? " column, whose" : " columns, whose") +
        " schedule cells read \"no fit\": ";
    for (std::size_t i = 0; i < labels.size() && i < kNamedNoFits; ++i) {
        remark += (i == 0 ? "\"" : ", \"") + textToUtf8(labels[i]->label) + "\"";
        if (!reasons[i]->empty()) remark += " (" + *reasons[i] + ")";
    }
    if (labels.size() > kNamedNoFits)
        remark += " and " + std::to_string(labels.size() - kNamedNoFits) + " more";
    return remark;
}

}  // namespace cs
