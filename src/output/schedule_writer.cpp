#include "output/schedule_writer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/number_text.h"
#include "base/plain_number.h"
#include "output/group_rows.h"
#include "output/reinforcement_text.h"
#include "output/summary_format.h"

namespace cs {
namespace {

const Text kNoFit = u"no fit";

// A whole number of mm, rounded, for the spacings.
std::string wholeMillimetres(double mm) {
    return std::to_string(static_cast<long long>(std::llround(mm)));
}

Text text(const std::string& utf8) {
    return textFromUtf8(utf8, "a schedule text");
}

// The columns after the storey columns, in order.
enum Heading {
    BarsAt,
    ProvidedAt,
    PercentAt,
    RatioAt,
    PerFaceAt,
    SpacingAt,
    AtLapAt,
    LapAt,
    TiesAt,
    NoteAt
};
constexpr int kHeadings = NoteAt + 1;

std::string sheetPerFaceText(const StoreyBars& storey) {
    if (storey.shape.kind == ColumnShape::Kind::Circle) return "around";
    return perFaceText(storey.arrangement);
}

std::string spacingText(const StoreyBars& storey, DesignCode code) {
    const SpacingLimit& limit = storey.spacingLimit;
    std::string whose;
    switch (limit.kind) {
        case SpacingLimitKind::Code:
            whose = codeTitle(code);
            break;
        case SpacingLimitKind::Wall:
            whose = "wall";
            break;
        case SpacingLimitKind::Office:
            whose = "office";
            break;
    }
    return wholeMillimetres(storey.greatestCentreMm) + " (\u2264 " + plainNumberText(limit.mm) +
           ", " + whose + ")";
}

// The drawing's text of the ties, and what the sheet's wider cell has room for.
std::string sheetTiesText(const Ties& ties) {
    std::string out = tiesText(ties);
    if (ties.circular) out += " circular";
    if (ties.shearLimited) out += ", for shear";
    if (ties.reducedNearBeams) out += "; 0.6 \u00D7 near beams and at laps";
    return out;
}

// Every storey's notes, each note once: alone where every storey has it, else after the storeys
// that do ("Story3: dowels").
std::string notesText(const LabelSchedule& label) {
    // A label has a few notes at most: each found by a look along them, in the order first met.
    std::vector<std::pair<std::string, std::vector<std::string>>> notes;
    auto storeysOf = [&notes](const std::string& note) -> std::vector<std::string>& {
        for (auto& [text, storeys] : notes)
            if (text == note) return storeys;
        return notes.emplace_back(note, std::vector<std::string>()).second;
    };
    for (const StoreyBars& storey : label.storeys) {
        std::size_t start = 0;
        while (start <= storey.note.size() && !storey.note.empty()) {
            std::size_t end = storey.note.find("; ", start);
            const std::string part = storey.note.substr(start, end - start);
            if (!part.empty()) {
                std::vector<std::string>& storeys = storeysOf(part);
                const std::string name = textToUtf8(storey.storey);
                if (storeys.empty() || storeys.back() != name) storeys.push_back(name);
            }
            if (end == std::string::npos) break;
            start = end + 2;
        }
    }
    std::string out;
    for (const auto& [note, storeys] : notes) {
        if (!out.empty()) out += "; ";
        if (storeys.size() < label.storeys.size()) {
            for (std::size_t i = 0; i < storeys.size(); ++i) out += (i ? ", " : "") + storeys[i];
            out += ": ";
        }
        out += note;
    }
    return out;
}

// The label's storey where the summary's critical value stands.
const StoreyBars* criticalStorey(const SummaryRow& row, const LabelSchedule& label) {
    if (!row.criticalStorey) return nullptr;
    for (const StoreyBars& storey : label.storeys) {
        if (storey.storey == *row.criticalStorey) return &storey;
    }
    return nullptr;
}

class ScheduleSheet {
  public:
    // The schedule's own headings start where the summary's critical value stands.
    ScheduleSheet(HostWriting& host, const SummaryModel& summary, const ColumnSchedule& schedule,
                  const ScheduleSheetOptions& options)
        : host_(host),
          summary_(summary),
          schedule_(schedule),
          options_(options),
          mm2PerValue_(summary.valueUnit ? summary.valueUnit->squareMillimetres : 1),
          areaPlaces_(summary.valueUnit ? summary.valueUnit->places : 0),
          firstHeading_(summary.criticalColumn) {}

    std::int32_t column(Heading heading) const {
        return addInRange(firstHeading_, static_cast<std::int32_t>(heading), options_.range);
    }

    void writeHeadings() {
        writeGroupHeadings(host_);
        writeStoreyHeadings(host_, summary_);
        std::string provided = "PROVIDED";
        if (summary_.valueUnit) provided += " (" + summary_.valueUnit->name + ")";
        const std::string headings[kHeadings] = {
            "BARS",     provided,  "PROVIDED %", "PROVIDED / REQUIRED",
            "PER FACE", "SPACING", "AT LAP %",   "LAP",
            "TIES",     "NOTE"};
        for (int h = 0; h < kHeadings; ++h)
            host_.writeCell(1, column(static_cast<Heading>(h)), text(headings[h]));
    }

    // The storeys' cells: one a band, merged across each run of its adjacent storey columns.
    // Two storeys of a label in one column (a storey listed twice) share its cell: the first
    // written keeps it, and no merge reaches into another's.
    void writeBands(std::int32_t row, const LabelSchedule& label) {
        std::int32_t taken = 0;  // the rightmost column written in this row
        for (const Band& band : label.bands) {
            const StoreyBars& first = label.storeys[band.first];
            const Text value = barsText(first);
            std::size_t runStart = band.first;
            for (std::size_t s = band.first; s <= band.last; ++s) {
                const std::int32_t column = label.storeys[s].column;
                const bool runEnds = s == band.last || (label.storeys[s + 1].column != column + 1 &&
                                                        label.storeys[s + 1].column != column);
                if (!runEnds) continue;
                const std::int32_t from = std::max(label.storeys[runStart].column, taken + 1);
                const std::int32_t to = column;
                runStart = s + 1;
                if (from > to) continue;
                host_.writeCell(row, from, value);
                if (first.status == StoreyBars::Status::NoFit)
                    host_.fillCell(row, from, kNoFitFill);
                if (to > from) host_.mergeCells(row, from, row, to);
                taken = to;
            }
        }
    }

    // BARS to TIES for the storey of the critical value, and every storey's notes.
    void writeCritical(const SummaryRow& summaryRow, const LabelSchedule& label) {
        const std::int32_t row = summaryRow.sheetRow;
        const std::string notes = notesText(label);
        if (!notes.empty()) host_.writeCell(row, column(NoteAt), text(notes));
        if (summaryRow.critical.kind == SummaryValue::Kind::Overstressed) {
            host_.writeCell(row, column(BarsAt), kOverstressed);
            return;
        }
        const StoreyBars* storey = criticalStorey(summaryRow, label);
        if (storey == nullptr) return;
        host_.writeCell(row, column(BarsAt), barsText(*storey));
        if (storey->status != StoreyBars::Status::Bars) {
            if (storey->status == StoreyBars::Status::NoFit)
                host_.fillCell(row, column(BarsAt), kNoFitFill);
            return;
        }
        const double provided = storey->arrangement.areaMm2;
        host_.writeNumber(row, column(ProvidedAt),
                          roundedToPlaces(provided / mm2PerValue_, areaPlaces_), areaPlaces_);
        host_.writeNumber(row, column(PercentAt), roundedToPlaces(storey->providedPercent, 2), 2);
        // Nothing required and no code's least ratio: the ratio has no meaning.
        if (storey->requiredMm2 > 0) {
            host_.writeNumber(row, column(RatioAt),
                              roundedToPlaces(provided / storey->requiredMm2, 2), 2);
        }
        host_.writeCell(row, column(PerFaceAt), text(sheetPerFaceText(*storey)));
        host_.writeCell(row, column(SpacingAt), text(spacingText(*storey, schedule_.rules.code)));
        if (storey->couplers) {
            host_.writeCell(row, column(AtLapAt), Text(u"couplers"));
        } else {
            host_.writeNumber(row, column(AtLapAt), roundedToPlaces(storey->atLapPercent, 2), 2);
            const std::size_t index = static_cast<std::size_t>(storey - label.storeys.data());
            for (const Stack& stack : label.stacks) {
                if (index >= stack.first && index <= stack.last)
                    host_.writeNumber(row, column(LapAt), std::round(stack.lapMm), 0);
            }
        }
        host_.writeCell(row, column(TiesAt), text(sheetTiesText(storey->ties)));
    }

    // The legend from `row` on, each line one cell merged from column B to NOTE, so that it
    // widens no column.
    void writeLegend(std::int32_t row) {
        const ScheduleRules& rules = schedule_.rules;
        const std::string code =
            rules.code == DesignCode::None
                ? "Design code: none (no code's limits)"
                : "Design code: " + codeTitle(rules.code) +
                      (options_.codeSource.empty() ? "" : " (" + options_.codeSource + ")");
        std::string least =
            rules.leastBarMm ? "least bar " + millimetreText(*rules.leastBarMm) + " (--least-bar)"
                             : "the code's least bar";
        const std::vector<std::string> lines = {
            code,
            "Bars " + barSizesText(rules.bars) + ", " + least + "; cover " +
                millimetreText(rules.detailing.coverMm) + " to ties of at least " +
                millimetreText(rules.detailing.tieMm) + "; aggregate " +
                millimetreText(rules.aggregateMm) + "; laps " + plainNumberText(rules.lapMultiple) +
                " bar diameters; greatest centre spacing " +
                millimetreText(rules.officeMaxSpacingMm) + " where the code sets none",
            "Storey cells: the bars of each storey, one cell across the storeys that share "
            "them; a stack (storeys of one section) never has larger bars above than below",
            "BARS to TIES: at the storey of the critical value. PROVIDED: the bars' area. "
            "PROVIDED %: of the gross section. PROVIDED / REQUIRED: over the value or the "
            "code's least ratio, whichever is more",
            "PER FACE: bars on each face of length B \u00D7 on each face of length H (the "
            "section's first and second dimensions), corners counted on both; around: a circle",
            "SPACING: the greatest centre spacing between bars in mm, and the limit it keeps: "
            "the code's, a wall's (EC2 9.6) or the office's (--max-spacing)",
            "AT LAP %: the ratio where the bars are lapped, twice PROVIDED %; couplers: above "
            "the code's limit at laps, or bars never lapped (US #14, #18)",
            "LAP: the lap length in mm, " + plainNumberText(rules.lapMultiple) +
                " diameters of the stack's largest bar (--lap)",
            "TIES: diameter @ spacing in mm, legs across the faces of length B \u00D7 of length "
            "H; circular: one circular tie",
            "NOTE: why no arrangement fits, couplers, wall, and how the bars pass a change of "
            "section (dowels, or bars cranked 1 in 6)",
        };
        for (const std::string& line : lines) {
            host_.writeCell(row, 2, text(line));
            host_.mergeCells(row, 2, row, column(NoteAt));
            row = addInRange(row, 1, options_.range);
        }
    }

  private:
    // What a storey's cell reads: its arrangement ("8 Ø20"), "no fit" or O/S.
    Text barsText(const StoreyBars& storey) const {
        switch (storey.status) {
            case StoreyBars::Status::Bars:
                break;
            case StoreyBars::Status::NoFit:
                return kNoFit;
            case StoreyBars::Status::Overstressed:
                return kOverstressed;
        }
        return arrangementText(storey.arrangement, schedule_.rules.bars);
    }

    HostWriting& host_;
    const SummaryModel& summary_;
    const ColumnSchedule& schedule_;
    const ScheduleSheetOptions& options_;
    const double mm2PerValue_;
    const int areaPlaces_;
    const std::int32_t firstHeading_;
};

}  // namespace

void writeSchedule(HostWriting& host, const SummaryModel& summary, const ColumnSchedule& schedule,
                   const ScheduleSheetOptions& options) {
    host.addSheetAfter(host.sheetCount());
    host.nameSheet(u"Schedule");
    host.centreColumnA();

    ScheduleSheet sheet(host, summary, schedule, options);
    sheet.writeHeadings();

    // The rows as the summary places them, a label of the schedule to each.
    for (std::size_t i = 0; i < summary.rows.size(); ++i) {
        const SummaryRow& row = summary.rows[i];
        const LabelSchedule& label = schedule.labels[i];
        writeGroupCells(host, row);
        sheet.writeBands(row.sheetRow, label);
        sheet.writeCritical(row, label);
    }
    sheet.writeLegend(addInRange(summary.lastRow, 2, options.range));
    formatSchedule(host, static_cast<std::int32_t>(summary.storeyHeadings.size()));
}

}  // namespace cs
