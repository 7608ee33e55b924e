#include <csignal>

#include "platform/process.h"

namespace cs {

std::vector<std::string> startProcess(int argc, char** argv) {
    // A file-size limit must end in a reported write error, not a killed process with a
    // half-written temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    return std::vector<std::string>(argv + 1, argv + argc);
}

bool hasConsole() {
    return true;
}

}  // namespace cs
