#include "schedule/label_demands.h"

#include <algorithm>
#include <map>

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

class LabelDemandBuilder::Parts {
  public:
    Parts(const LevelList& levels, const ElementTable& elements, const SummaryOptions& summary,
          const ScheduleFieldUnits& fieldUnits)
        : elements_(elements),
          detailed_(elements.details.size() == elements.slots.size()),
          fieldUnits_(fieldUnits),
          exact_(summary.units.has_value()),
          mm2PerValue_(summary.units ? squareMillimetresIn(summary.units->values) : 1),
          shapes_(summary, summary.units ? millimetresIn(summary.units->sections) : 1),
          levelColumns_(levels, summary.range) {}

    void build(const GroupRecord& group, LabelDemand& label) {
        label.label = group.label;
        label.storeys.clear();
        label.storeys.reserve(static_cast<std::size_t>(group.memberCount()));
        for (std::int32_t m = 1; m <= group.memberCount(); ++m) {
            const auto slot = static_cast<std::size_t>(m);
            StoreyDemand& storey = label.storeys.emplace_back();
            storey.storey = group.memberLevelKeys[slot];
            const auto element = static_cast<std::size_t>(group.firstElement) + slot - 1;
            storey.section = detailed_ ? elements_.slots[element].section : group.section;
            storey.shape = shapes_.of(storey.section, group);
            storey.requiredMm2 = (exact_ ? group.memberExactValues[slot]
                                         : static_cast<double>(group.memberValues[slot])) *
                                 mm2PerValue_;
            storey.overstressed = group.memberOverstressed[slot];
            if (detailed_) {
                const ElementDetail& detail = elements_.details[element];
                storey.heightMm = scaled(detail.lastStation, fieldUnits_.mmPerStation, true);
                storey.shearMajorMm2PerMm =
                    scaled(detail.shearMajor, fieldUnits_.shearMajorMm2PerMm, false);
                storey.shearMinorMm2PerMm =
                    scaled(detail.shearMinor, fieldUnits_.shearMinorMm2PerMm, false);
            }
            storey.column = levelColumns_.of(storey.storey);
        }
        std::stable_sort(
            label.storeys.begin(), label.storeys.end(),
            [](const StoreyDemand& a, const StoreyDemand& b) { return a.column < b.column; });
    }

  private:
    const ElementTable& elements_;
    const bool detailed_;
    const ScheduleFieldUnits& fieldUnits_;
    const bool exact_;
    const double mm2PerValue_;
    SectionShapes shapes_;
    const LevelColumns levelColumns_;
};

LabelDemandBuilder::LabelDemandBuilder(const LevelList& levels, const ElementTable& elements,
                                       const SummaryOptions& summary,
                                       const ScheduleFieldUnits& fieldUnits)
    : parts_(std::make_unique<Parts>(levels, elements, summary, fieldUnits)) {}

LabelDemandBuilder::~LabelDemandBuilder() = default;

void LabelDemandBuilder::build(const GroupRecord& group, LabelDemand& label) {
    parts_->build(group, label);
}

std::vector<LabelDemand> buildLabelDemands(const LevelList& levels, const GroupTable& groups,
                                           const ElementTable& elements,
                                           const SummaryOptions& summary,
                                           const ScheduleFieldUnits& fieldUnits) {
    std::vector<LabelDemand> labels(static_cast<std::size_t>(std::max(groups.count, 0)));
    LabelDemandBuilder builder(levels, elements, summary, fieldUnits);
    for (std::int32_t w = 1; w <= groups.count; ++w)
        builder.build(groups.slots[static_cast<std::size_t>(w)],
                      labels[static_cast<std::size_t>(w) - 1]);
    return labels;
}

}  // namespace cs
