#include "output/drawing/paper.h"

#include "base/ascii_text.h"

namespace cs {

const std::vector<Paper>& papers() {
    static const std::vector<Paper> all = {
        {"A1", 841, 594}, {"A2", 594, 420},         {"A3", 420, 297},
        {"A4", 297, 210}, {"letter", 279.4, 215.9}, {"tabloid", 431.8, 279.4},
    };
    return all;
}

std::optional<Paper> findPaper(const std::string& name) {
    for (const Paper& paper : papers()) {
        if (lowered(paper.name) == lowered(trimmed(name))) return paper;
    }
    return std::nullopt;
}

std::string paperNames() {
    std::string names;
    for (const Paper& paper : papers()) names += (names.empty() ? "" : ", ") + paper.name;
    return names;
}

}  // namespace cs
