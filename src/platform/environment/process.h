#pragma once

#include <string>
#include <vector>

namespace cs {

// The process set up the way the rest of the program takes for granted, for as long as the
// object lives: on POSIX a write past a file-size limit becomes an error to report rather than
// a killed process; on Windows the arguments are read in UTF-16, the streams reach the console
// the program was started from, if any, and that console shows UTF-8 until the program ends.
class ProcessSetup {
  public:
    ProcessSetup(int argc, char** argv);
    ~ProcessSetup();
    ProcessSetup(const ProcessSetup&) = delete;
    ProcessSetup& operator=(const ProcessSetup&) = delete;

    // The arguments after the program's name, in UTF-8.
    const std::vector<std::string>& arguments() const { return arguments_; }

  private:
    std::vector<std::string> arguments_;
    // The console's own, given back at the end; Windows only.
    [[maybe_unused]] unsigned consoleCodePage_ = 0;
};

// Whether a person can read what the program writes to standard error: false only when it was
// started with no console at all (from Explorer, the Start menu, Send To or a drop on Windows),
// when reports are shown in a window instead.
bool hasConsole();

}  // namespace cs
