#pragma once

#include <cstddef>
#include <string>

namespace cs {

// The lines that say how the program is called, every option named: what --help begins with,
// and what a bad command line is answered with.
std::string usageText();

// What --help shows: the usage, what the program does, the command line's own options, then
// every option of the table under the settings window's task for it, then the sheet's layout,
// the settings file and the exit status; every line at most kHelpWidth columns.
std::string helpText();

inline constexpr std::size_t kHelpWidth = 80;

}  // namespace cs
