#pragma once

#include <string>
#include <vector>

namespace cs {

// What a run tells the user besides its result: warnings about the input ("warning: ..."),
// hints about options that would serve it ("hint: ...") and plain remarks on what an option
// did, one line each, in the order found.
// The stages add to it; main prints them on standard error, each after the program's name.
struct Notices {
    std::vector<std::string> lines;

    void warning(const std::string& text) { lines.push_back("warning: " + text); }
    void hint(const std::string& text) { lines.push_back("hint: " + text); }
    void remark(const std::string& text) { lines.push_back(text); }
};

}  // namespace cs
