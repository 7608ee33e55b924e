#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace cs {

// The open-file dialog on a terminal: asks once and reads one line. An empty line or the end
// of input is a cancel and gives the empty text; the path is otherwise taken exactly as typed.
std::string promptForWorkbook(std::istream& in, std::ostream& out);

}  // namespace cs
