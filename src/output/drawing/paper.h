#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cs {

// A sheet of paper, landscape: the width is the longer side, in mm.
struct Paper {
    std::string name;  // as --paper takes it: "A3", "letter"
    double widthMm = 0;
    double heightMm = 0;
};

// A1, A2, A3, A4, letter, tabloid.
const std::vector<Paper>& papers();

// The paper called `name`, letter case aside; nullopt for any other.
std::optional<Paper> findPaper(const std::string& name);

// "A1, A2, A3, A4, letter, tabloid", for the reports.
std::string paperNames();

inline constexpr const char* kDefaultPaper = "A3";

}  // namespace cs
