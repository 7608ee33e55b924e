#pragma once

#include <string>
#include <vector>

namespace cs {

// Sets the process up the way the rest of the program takes for granted, and returns its
// arguments after the program's name, in UTF-8: on POSIX a write past a file-size limit
// becomes an error to report rather than a killed process; on Windows the arguments are read
// in UTF-16 and the streams reach the console the program was started from, if any.
std::vector<std::string> startProcess(int argc, char** argv);

// Whether a person can read what the program writes to standard error: false only when it was
// started with no console at all (from Explorer, the Start menu, Send To or a drop on Windows),
// when reports are shown in a window instead.
bool hasConsole();

}  // namespace cs
