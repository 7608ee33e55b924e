// How long the schedule's computation takes on the wide bench's shape of input: 3333 labels of
// 30 storeys, the sections of the capacity inputs stepping up below storeys 9 and 17, values of
// 0 to 3000 mm², bars 12,16,20,25,32, under each code. Prints the median of several runs.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "schedule/schedule_computation.h"

namespace {

struct Section {
    const char* name;
    double b, h;
};
constexpr Section kSections[] = {
    {"300X600", 300, 600}, {"400X400", 400, 400}, {"450X450", 450, 450},
    {"300X900", 300, 900}, {"500X500", 500, 500}, {"600X600", 600, 600},
};

std::vector<cs::LabelDemand> wideDemands() {
    std::mt19937 random(7);
    std::vector<cs::LabelDemand> labels;
    for (int l = 0; l < 3333; ++l) {
        cs::LabelDemand label;
        label.label = cs::asciiText("C" + std::to_string(l + 1));
        const int base = static_cast<int>(random() % 4);
        for (int s = 0; s < 30; ++s) {
            const int step = s < 8 ? 2 : s < 16 ? 1 : 0;
            const Section& section = kSections[std::min(base + step, 5)];
            cs::StoreyDemand storey;
            storey.storey = cs::asciiText("Story" + std::to_string(s + 1));
            storey.section = cs::asciiText(section.name);
            storey.shape = cs::ColumnShape::rectangle(section.b, section.h);
            storey.requiredMm2 = static_cast<double>(random() % 3001);
            storey.heightMm = 3000;
            storey.column = s;
            label.storeys.push_back(storey);
        }
        labels.push_back(label);
    }
    return labels;
}

}  // namespace

int main() {
    const std::vector<cs::LabelDemand> labels = wideDemands();
    std::string problem;
    const cs::DesignCode codes[] = {cs::DesignCode::None, cs::DesignCode::Aci318,
                                    cs::DesignCode::Ec2, cs::DesignCode::Is456,
                                    cs::DesignCode::Bs8110};
    for (cs::DesignCode code : codes) {
        cs::ScheduleRules rules;
        rules.code = code;
        rules.bars = *cs::parseBarSizes("12,16,20,25,32", problem);
        std::vector<double> seconds;
        std::size_t stacks = 0;
        for (int run = 0; run < 7; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const cs::ColumnSchedule schedule = cs::computeSchedule(labels, rules);
            seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            stacks = 0;
            for (const cs::LabelSchedule& label : schedule.labels) stacks += label.stacks.size();
        }
        std::sort(seconds.begin(), seconds.end());
        std::printf("%-14s %zu labels, %zu stacks: %.3f s (%.3f..%.3f), median of 7\n",
                    cs::codeTitle(code).c_str(), labels.size(), stacks, seconds[3], seconds[0],
                    seconds[6]);
    }
}
