#include "schedule/label_demands.h"

#include <algorithm>
#include <exception>
#include <future>
#include <map>

#include "base/aside.h"
#include "base/failure.h"
#include "summary/summary_layout.h"

namespace cs {
namespace {

// Each distinct section text read once: an export holds few sections and many members.
class SectionShapes {
  public:
    SectionShapes(const SummaryOptions& summary, double mmPerTextUnit)
        : reading_(sectionReadingOf(summary)), mmPerTextUnit_(mmPerTextUnit) {}

    const ColumnShape& of(const Text& section, const GroupRecord& group) {
        auto found = shapes_.find(section);
        if (found != shapes_.end()) return found->second;
        SectionShape shape;
        try {
            shape = readSectionShape(section, reading_);
        } catch (const Failure& failure) {
            throw failure.at(groupPlace(group));
        }
        return shapes_.emplace(section, columnShapeOf(shape, mmPerTextUnit_)).first->second;
    }

  private:
    SectionReading reading_;
    double mmPerTextUnit_;
    std::map<Text, ColumnShape> shapes_;
};

// A field's value in mm or mm² per mm. A height must be above 0 to weigh its storey; a shear
// reinforcement below 0 asks nothing.
std::optional<double> scaled(const std::optional<double>& value,
                             const std::optional<double>& factor, bool positive) {
    if (!value || !factor) return std::nullopt;
    if (positive ? !(*value > 0) : !(*value >= 0)) return std::nullopt;
    return *value * *factor;
}

}  // namespace

ColumnShape columnShapeOf(const SectionShape& shape, double mmPerTextUnit) {
    const double mm = shape.fromWorkbook ? 1 : mmPerTextUnit;
    switch (shape.kind) {
        case SectionShape::Kind::TextRectangle:
            break;
        case SectionShape::Kind::Rectangle:
            // A text's decimal dimensions stand as the text names them (depth first), so that
            // b is its first dimension as for whole ones; a table's width is b.
            if (!shape.fromWorkbook)
                return ColumnShape::rectangle(shape.depth * mm, shape.width * mm);
            return ColumnShape::rectangle(shape.width * mm, shape.depth * mm);
        case SectionShape::Kind::Circle:
            return ColumnShape::circle(shape.depth * mm);
    }
    return ColumnShape::rectangle(shape.dimensions.first * mm, shape.dimensions.second * mm);
}

namespace {

// From how many groups the demands are built on two threads: a few hundred take well under a
// millisecond, less than starting a thread is worth.
constexpr std::int32_t kGroupsBuiltAside = 256;

// The demands of groups `first` to `last`, into `labels` from index first - 1 on.
void buildDemands(const LevelList& levels, const GroupTable& groups, const SummaryOptions& summary,
                  const ScheduleFieldUnits& fieldUnits, std::int32_t first, std::int32_t last,
                  std::vector<LabelDemand>& labels) {
    const std::optional<SummaryUnits>& units = summary.units;
    const double mm2PerValue = units ? squareMillimetresIn(units->values) : 1;
    SectionShapes shapes(summary, units ? millimetresIn(units->sections) : 1);
    const LevelColumns levelColumns(levels, summary.range);
    for (std::int32_t w = first; w <= last; ++w) {
        const GroupRecord& group = groups.slots[static_cast<std::size_t>(w)];
        LabelDemand& label = labels[static_cast<std::size_t>(w) - 1];
        label.label = group.label;
        label.storeys.reserve(static_cast<std::size_t>(group.memberCount()));
        for (std::int32_t m = 1; m <= group.memberCount(); ++m) {
            const auto slot = static_cast<std::size_t>(m);
            StoreyDemand storey;
            storey.storey = group.memberLevelKeys[slot];
            const bool detailed = slot < group.memberDetails.size();
            storey.section = detailed ? group.memberDetails[slot].section : group.section;
            storey.shape = shapes.of(storey.section, group);
            storey.requiredMm2 = (units ? group.memberExactValues[slot]
                                        : static_cast<double>(group.memberValues[slot])) *
                                 mm2PerValue;
            storey.overstressed = group.memberOverstressed[slot];
            if (detailed) {
                const ElementDetail& detail = group.memberDetails[slot].element;
                storey.heightMm = scaled(detail.lastStation, fieldUnits.mmPerStation, true);
                storey.shearMajorMm2PerMm =
                    scaled(detail.shearMajor, fieldUnits.shearMajorMm2PerMm, false);
                storey.shearMinorMm2PerMm =
                    scaled(detail.shearMinor, fieldUnits.shearMinorMm2PerMm, false);
            }
            storey.column = levelColumns.of(storey.storey);
            label.storeys.push_back(std::move(storey));
        }
        std::stable_sort(
            label.storeys.begin(), label.storeys.end(),
            [](const StoreyDemand& a, const StoreyDemand& b) { return a.column < b.column; });
    }
}

}  // namespace

std::vector<LabelDemand> buildLabelDemands(const LevelList& levels, const GroupTable& groups,
                                           const SummaryOptions& summary,
                                           const ScheduleFieldUnits& fieldUnits) {
    std::vector<LabelDemand> labels(static_cast<std::size_t>(std::max(groups.count, 0)));
    if (groups.count < kGroupsBuiltAside) {
        buildDemands(levels, groups, summary, fieldUnits, 1, groups.count, labels);
        return labels;
    }
    // Each group's demand needs nothing of another's: the second half is built on a second
    // thread, each half into its own labels. A failure of the first half is thrown before one
    // of the second, as one after the other would.
    const std::int32_t half = groups.count / 2;
    std::future<void> secondHalf = startAside([&, half] {
        buildDemands(levels, groups, summary, fieldUnits, half + 1, groups.count, labels);
    });
    std::exception_ptr failure;
    try {
        buildDemands(levels, groups, summary, fieldUnits, 1, half, labels);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        secondHalf.get();
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
    return labels;
}

}  // namespace cs
