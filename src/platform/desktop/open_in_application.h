#pragma once

#include <string>

namespace cs {

// Starts the desktop's default application for the file's type on `path`, as opening it from
// the file manager would (through GIO's registry of applications and types, never a shell).
// The application's standard streams go to /dev/null, so that the program's own output stays
// its one line and a caller reading it is not held until the application ends. Returns the
// empty text when the application was started; otherwise one line saying why the file was not
// opened, e.g. `"x-summary.xlsx" was not opened: No application is registered as handling
// this file`.
std::string openInDefaultApplication(const std::string& path);

}  // namespace cs
