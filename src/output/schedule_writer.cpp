#include "output/schedule_writer.h"

#include <cstdio>
#include <vector>

#include "base/number_text.h"
#include "intake/units.h"
#include "output/summary_format.h"
#include "output/summary_layout.h"

namespace cs {
namespace {

const Text kOverstressed = u"O/S";
const Text kNoFit = u"no fit";

// How many labels the no-fit remark names before it only counts the rest.
constexpr std::size_t kNamedNoFits = 20;

// A length in mm as the remark writes it: 40, 37.5.
std::string millimetres(double mm) {
    char text[64];
    std::snprintf(text, sizeof text, "%g mm", mm);
    return text;
}

class ScheduleSheet {
  public:
    ScheduleSheet(Host& host, const ScheduleOptions& options)
        : host_(host),
          options_(options),
          mm2PerValue_(units() ? squareMillimetresIn(units()->values) : 1),
          mmPerSection_(units() ? millimetresIn(units()->sections) : 1),
          areaPlaces_(units() ? decimalPlaces(units()->values) : 0) {}

    const std::optional<SummaryUnits>& units() const { return options_.summary.units; }

    // The section in mm: read from the text in the sections' unit, from the workbook's
    // definitions in mm.
    ColumnShape shapeOf(const SectionShape& shape) const {
        const double mm = shape.fromWorkbook ? 1 : mmPerSection_;
        switch (shape.kind) {
            case SectionShape::Kind::TextRectangle:
                break;
            case SectionShape::Kind::Rectangle:
                return ColumnShape::rectangle(shape.width * mm, shape.depth * mm);
            case SectionShape::Kind::Circle:
                return ColumnShape::circle(shape.depth * mm);
        }
        return ColumnShape::rectangle(shape.dimensions.first * mm, shape.dimensions.second * mm);
    }

    // The arrangement for `value` in the value's unit, written at (row, column); the choice.
    BarChoice writeBars(std::int32_t row, std::int32_t column, double value,
                        const ColumnShape& shape, bool& noFit) {
        const BarChoice choice =
            chooseBars(value * mm2PerValue_, shape, options_.bars, limits_, options_.detailing);
        if (choice.arrangement) {
            host_.writeCell(row, column, arrangementText(*choice.arrangement, options_.bars));
        } else {
            host_.writeCell(row, column, kNoFit);
            host_.fillCell(row, column, kNoFitFill);
            noFit = true;
        }
        return choice;
    }

    // PROVIDED, PROVIDED % and PROVIDED / REQUIRED from `column` on; nothing for no fit.
    void writeProvided(std::int32_t row, std::int32_t column, const BarChoice& choice) {
        if (!choice.arrangement) return;
        const double provided = choice.arrangement->areaMm2;
        host_.writeNumber(row, column, roundedToPlaces(provided / mm2PerValue_, areaPlaces_),
                          areaPlaces_);
        host_.writeNumber(row, column + 1, roundedToPlaces(provided / choice.grossMm2 * 100, 2), 2);
        // Nothing required and no code's least ratio: the ratio has no meaning.
        if (choice.requiredMm2 > 0) {
            host_.writeNumber(row, column + 2, roundedToPlaces(provided / choice.requiredMm2, 2),
                              2);
        }
    }

  private:
    Host& host_;
    const ScheduleOptions& options_;
    const CodeLimits limits_ = codeLimits(options_.code);
    const double mm2PerValue_;
    const double mmPerSection_;
    const int areaPlaces_;
};

std::string noFitRemark(const std::vector<Text>& labels, const ScheduleOptions& options) {
    std::string remark =
        "no arrangement of bars " + barSizesText(options.bars) + " is allowed (" +
        codeTitle(options.code) + ", cover " + millimetres(options.detailing.coverMm) + ", ties " +
        millimetres(options.detailing.tieMm) + ") in " + std::to_string(labels.size()) +
        (labels.size() == 1 ? " column, whose" : " columns, whose") +
        " schedule cells read \"no fit\": ";
    for (std::size_t i = 0; i < labels.size() && i < kNamedNoFits; ++i)
        remark += (i == 0 ? "\"" : ", \"") + textToUtf8(labels[i]) + "\"";
    if (labels.size() > kNamedNoFits)
        remark += " and " + std::to_string(labels.size() - kNamedNoFits) + " more";
    return remark;
}

}  // namespace

void writeSchedule(Host& host, const LevelList& levels, const GroupTable& groups,
                   const ScheduleOptions& options, Notices* notices) {
    const ValueRange& range = options.summary.range;
    const std::optional<SummaryUnits>& units = options.summary.units;
    host.addSheetAfter(host.sheetCount());
    host.nameSheet(u"Schedule");
    host.centreColumnA();

    const std::int32_t n = levels.count;
    const std::int32_t barsColumn = addInRange(n, 5, range);
    host.writeCell(1, 1, Text(u"S.No"));
    host.writeCell(1, 2, Text(u"COLUMN LABEL"));
    host.writeCell(1, 3, Text(u"SECTION"));
    for (std::int32_t j = 1; j <= n; ++j)
        host.writeCell(1, addInRange(3, j, range), levels.slots[static_cast<size_t>(j)]);
    host.writeCell(1, barsColumn, Text(u"BARS"));
    Text provided = u"PROVIDED";
    if (units) provided += textFromUtf8(" (" + unitName(units->values) + ")", "the unit's name");
    host.writeCell(1, addInRange(barsColumn, 1, range), provided);
    host.writeCell(1, addInRange(barsColumn, 2, range), Text(u"PROVIDED %"));
    host.writeCell(1, addInRange(barsColumn, 3, range), Text(u"PROVIDED / REQUIRED"));

    ScheduleSheet sheet(host, options);
    std::vector<Text> noFits;
    // The rows as the summary has them: one a group from row 2, an empty row between sections.
    std::int32_t row = 1;
    // Worked out once for each block of groups in one section.
    ColumnShape shape;
    for (std::int32_t w = 1; w <= groups.count; w = addInRange(w, 1, range)) {
        const GroupRecord& group = groups.slots[static_cast<size_t>(w)];
        const bool newSection =
            w == 1 || groups.slots[static_cast<size_t>(w) - 1].section != group.section;
        row = addInRange(row, 1, range);
        if (w > 1 && newSection) row = addInRange(row, 1, range);
        host.writeCell(row, 1, w);
        host.writeCell(row, 2, group.label);
        host.writeCell(row, 3, group.section);
        if (newSection) shape = sheet.shapeOf(groupShape(group, options.summary));
        // The value read, or with --units the exact one.
        auto value = [&](std::size_t slot) {
            return units ? group.memberExactValues[slot]
                         : static_cast<double>(group.memberValues[slot]);
        };
        bool noFit = false;
        for (std::int32_t m = 1; m <= group.memberCount(); ++m) {
            const auto slot = static_cast<size_t>(m);
            const std::int32_t column = levelColumn(levels, group.memberLevelKeys[slot], range);
            if (group.memberOverstressed[slot]) {
                host.writeCell(row, column, kOverstressed);
            } else {
                sheet.writeBars(row, column, value(slot), shape, noFit);
            }
        }
        if (group.overstressed) {
            host.writeCell(row, barsColumn, kOverstressed);
        } else {
            const double critical =
                units ? group.exactCritical : static_cast<double>(group.critical);
            const BarChoice choice = sheet.writeBars(row, barsColumn, critical, shape, noFit);
            sheet.writeProvided(row, addInRange(barsColumn, 1, range), choice);
        }
        if (noFit) noFits.push_back(group.label);
    }
    formatSchedule(host, n);
    if (notices != nullptr && !noFits.empty()) notices->remark(noFitRemark(noFits, options));
}

}  // namespace cs
