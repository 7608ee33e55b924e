#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "run/desktop_windows.h"
#include "run/options/command_line.h"

namespace cs {

// Reads the settings into a command line as loadUserSettings does (settings_file.h): passing
// over the lines `ignored`, setting `badLine` to the line of a problem (0: the file itself).
using SettingsLoader =
    std::function<bool(CommandLine& line, std::string& problem,
                       const std::vector<std::size_t>& ignored, std::size_t& badLine)>;

// Reads the user's settings into `line`. A line that cannot be used is told on `err` (after
// "column-summary: "); in a desktop run it is asked about in a window, which can mend the file
// in the settings window and read it again, or go on without the line this time. False when
// the run stops there (status 2).
bool readSettings(CommandLine& line, bool desktop, DesktopWindows& windows, std::ostream& err,
                  const std::string& file, const SettingsLoader& load);

}  // namespace cs
