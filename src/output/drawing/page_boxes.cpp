#include "output/drawing/page_boxes.h"

#include "base/plain_number.h"
#include "output/drawing/text_metrics.h"
#include "schedule/design_code.h"

namespace cs {

void drawBox(DrawingPage& page, const PaperBox& box, DrawingLayer layer) {
    const PaperPoint a{box.left, box.bottom}, b{box.right, box.bottom}, c{box.right, box.top},
        d{box.left, box.top};
    page.lines.push_back({a, b, layer});
    page.lines.push_back({b, c, layer});
    page.lines.push_back({c, d, layer});
    page.lines.push_back({d, a, layer});
}

std::vector<std::string> titleBlockLines(const DrawingTitle& title, const ScheduleRules& rules,
                                         int scale, std::size_t number_, std::size_t count) {
    return {
        "Workbook: " + title.workbook,
        "Table: sheet \"" + title.sheet + "\"",
        "Design code: " + codeTitle(rules.code),
        "Cover " + plainNumberText(rules.detailing.coverMm) + " mm, aggregate " +
            plainNumberText(rules.aggregateMm) + " mm, lap " + plainNumberText(rules.lapMultiple) +
            " \u00D7 bar",
        "Sections at 1:" + std::to_string(scale) + ", dimensions in mm",
        "Date of the run: " + title.date,
        "Sheet " + std::to_string(number_) + " of " + std::to_string(count),
    };
}

std::vector<std::string> legendLines(const ScheduleRules& rules) {
    return {
        "Each column is a column type (CT1, CT2, ...); the labels under its mark are detailed "
        "alike at every storey.",
        "In each cell: the section (b X h, b across the sheet), its bars (count and size), the "
        "bars on each face of length b \u00D7 on each face of length h (corners counted on both), "
        "the ties (diameter @ centre spacing), and the notes.",
        "Bars are drawn at cover, tie and half a bar from the faces; the tie and each crosstie "
        "on their centre lines.",
        "A cell across several storeys has the same bars at each of them.",
        "no fit: no arrangement meets the rules, the note says which; O/S: the member is "
        "overstressed; \u2013: no such column at that storey.",
        "Laps " + plainNumberText(rules.lapMultiple) +
            " \u00D7 the largest bar of the stack; couplers where the note says so.",
    };
}

std::size_t linesInBox(const std::vector<std::string>& lines, double widthMm, bool wrap) {
    std::size_t count = 1;
    for (const std::string& line : lines)
        count += wrap ? wrapText(line, kTextMm, widthMm - 2 * kPadMm).size() : 1;
    return count;
}

void drawLinesInBox(DrawingPage& page, const PaperBox& box, const std::string& heading,
                    const std::vector<std::string>& lines, bool wrap) {
    drawBox(page, box, DrawingLayer::Grid);
    const double width = box.right - box.left - 2 * kPadMm;
    double baseline = box.top - kPadMm - kMarkTextMm;
    page.texts.push_back({{box.left + kPadMm, baseline}, kMarkTextMm, heading, TextAlign::Left});
    for (const std::string& line : lines) {
        const std::vector<std::string> parts =
            wrap ? wrapText(line, kTextMm, width)
                 : std::vector<std::string>{fittedText(line, kTextMm, width)};
        for (const std::string& part : parts) {
            baseline -= kLinePitchMm;
            if (baseline < box.bottom + kPadMm / 2) return;
            page.texts.push_back({{box.left + kPadMm, baseline}, kTextMm, part, TextAlign::Left});
        }
    }
}

}  // namespace cs
