// The drawing's own cost: a schedule of 400 column types over 30 storeys, every storey a band
// of its own (a cell with a section, its bars, tie, legs and texts: 12000 cells, the most the
// drawing ever holds for that many), grouped into types, laid out on A3 and written as PDF and
// DXF. Prints each step's time, the files' sizes and the process's peak resident memory.
//
// Usage: bench-drawing [TYPES [STOREYS [PAPER]]]   (400 30 A3)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/pi.h"
#include "output/drawing/dxf_writer.h"
#include "output/drawing/pdf_writer.h"
#include "output/drawing/schedule_layout.h"
#include "schedule/column_types.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Label t: 600X600 below (650X650 from label 201), 500X500 in the upper half; the ties' spacing
// steps with t, so that every label is a type of its own, and the bars with the storey, so that
// every storey is a band.
cs::ColumnSchedule benchSchedule(int types, int storeys) {
    cs::ColumnSchedule schedule;
    schedule.rules.code = cs::DesignCode::Aci318;
    std::string problem;
    schedule.rules.bars = *cs::parseBarSizes("16,20,25,32", problem);
    for (int t = 0; t < types; ++t) {
        cs::LabelSchedule label;
        label.label = cs::asciiText("C" + std::to_string(t + 1));
        for (int s = 0; s < storeys; ++s) {
            cs::StoreyBars storey;
            storey.storey = cs::asciiText("Story" + std::to_string(s + 1));
            storey.column = 4 + s;
            const double side = (s < storeys / 2 ? 600 : 500) + 50 * (t / 200);
            storey.shape = cs::ColumnShape::rectangle(side, side);
            storey.section = cs::asciiText(std::to_string(static_cast<int>(side)) + "X" +
                                           std::to_string(static_cast<int>(side)));
            storey.arrangement.bar = static_cast<std::size_t>(3 - s * 4 / storeys);
            storey.arrangement.alongB = 1 + (t + s) % 4;
            storey.arrangement.alongH = 1 + t / 4 % 4 + s % 2;
            storey.arrangement.count =
                4 + 2 * storey.arrangement.alongB + 2 * storey.arrangement.alongH;
            storey.ties.mark = u"Ø10";
            storey.ties.diameterMm = 10;
            storey.ties.spacingMm = 100 + t % 200;
            storey.ties.legsAcrossB = 2 + storey.arrangement.alongB / 2;
            storey.ties.legsAcrossH = 2 + storey.arrangement.alongH / 2;
            if (s == storeys / 2) storey.note = "dowels";
            label.storeys.push_back(storey);
            label.bands.push_back({static_cast<std::size_t>(s), static_cast<std::size_t>(s)});
        }
        label.stacks = {
            {0, static_cast<std::size_t>(storeys / 2 - 1), 1600},
            {static_cast<std::size_t>(storeys / 2), static_cast<std::size_t>(storeys - 1), 1250}};
        schedule.labels.push_back(std::move(label));
    }
    return schedule;
}

}  // namespace

int main(int argc, char** argv) {
    const int types = argc > 1 ? std::atoi(argv[1]) : 400;
    const int storeys = argc > 2 ? std::atoi(argv[2]) : 30;
    const std::optional<cs::Paper> paper = cs::findPaper(argc > 3 ? argv[3] : "A3");
    if (types < 1 || storeys < 2 || !paper) {
        std::fprintf(stderr, "usage: bench-drawing [TYPES [STOREYS [PAPER]]]\n");
        return 2;
    }
    const cs::ColumnSchedule schedule = benchSchedule(types, storeys);
    const cs::DrawingTitle title{"bench.xlsx", "Columns", "2027-01-02"};

    const Clock::time_point start = Clock::now();
    const std::vector<cs::ColumnType> columnTypes = cs::columnTypes(schedule);
    const double typed = seconds(start);
    Clock::time_point step = Clock::now();
    const cs::Drawing sheets = cs::layoutDrawing(schedule, columnTypes, title, paper);
    const double laidOut = seconds(step);
    step = Clock::now();
    const std::string pdf = cs::pdfBytes(sheets, "bench");
    const double pdfTime = seconds(step);
    step = Clock::now();
    const std::string dxf =
        cs::dxfBytes(cs::layoutDrawing(schedule, columnTypes, title, std::nullopt));
    const double dxfTime = seconds(step);
    const double total = seconds(start);

    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%d types x %d storeys on %s: %zu types, %zu sheets\n", types, storeys,
                paper->name.c_str(), columnTypes.size(), sheets.pages.size());
    std::printf(
        "types %.3f s, layout %.3f s, pdf %.3f s (%.1f MB), dxf with its layout %.3f s "
        "(%.1f MB), total %.3f s\n",
        typed, laidOut, pdfTime, pdf.size() / 1e6, dxfTime, dxf.size() / 1e6, total);
    std::printf("peak resident %.1f MiB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
