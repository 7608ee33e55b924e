#include "platform/terminal_prompt.h"

namespace cs {

std::string promptForWorkbook(std::istream& in, std::ostream& out) {
    out << "Open (ETABS Files: *.xls;*.xlsx; an empty line cancels): " << std::flush;
    std::string line;
    if (!std::getline(in, line)) return std::string();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace cs
