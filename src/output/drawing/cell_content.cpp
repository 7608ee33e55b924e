#include "output/drawing/cell_content.h"

#include <algorithm>

#include "output/reinforcement_text.h"
#include "schedule/bar_arrangement.h"

namespace cs {
namespace {

void addOnce(std::vector<std::string>& list, const std::string& text) {
    if (!text.empty() && std::find(list.begin(), list.end(), text) == list.end())
        list.push_back(text);
}

}  // namespace

CellContent cellContent(const LabelSchedule& label, std::size_t first, std::size_t last,
                        const ScheduleRules& rules) {
    CellContent cell;
    const StoreyBars& shown = label.storeys[first];
    cell.figure = sectionFigure(shown, rules);
    addOnce(cell.texts, textToUtf8(shown.section));
    for (std::size_t i = first; i <= last; ++i) {
        const StoreyBars& storey = label.storeys[i];
        switch (storey.status) {
            case StoreyBars::Status::NoFit:
                addOnce(cell.texts, "no fit");
                break;
            case StoreyBars::Status::Overstressed:
                addOnce(cell.texts, "O/S");
                break;
            case StoreyBars::Status::Bars:
                addOnce(cell.texts, textToUtf8(arrangementText(storey.arrangement, rules.bars)));
                if (storey.shape.kind == ColumnShape::Kind::Rectangle) {
                    addOnce(cell.texts, perFaceText(storey.arrangement));
                }
                if (storey.ties.spacingMm > 0) addOnce(cell.texts, tiesText(storey.ties));
                if (storey.ties.reducedNearBeams)
                    addOnce(cell.notes, "ties 0.6 \u00D7 spacing near beams and at laps");
                break;
        }
        addOnce(cell.notes, storey.note);
    }
    return cell;
}

CellContent absentCell() {
    CellContent cell;
    cell.texts.push_back("\u2013");
    return cell;
}

}  // namespace cs
