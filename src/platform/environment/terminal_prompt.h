#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace cs {

// The open-file dialog on a terminal: asks once and reads one line. An empty line or the end
// of input is a cancel and gives the empty text; otherwise the line as a path
// (pathFromTypedLine).
std::string promptForWorkbook(std::istream& in, std::ostream& out);

// A path typed, pasted or dragged in from a file manager, which quotes it or gives it as a
// URI: surrounding blanks, one pair of enclosing single or double quotes, and a file:// URI
// (on this machine: no host or "localhost"; %XX escapes decoded) are undone. Anything else is
// taken as it stands.
std::string pathFromTypedLine(const std::string& line);

}  // namespace cs
