#include <csignal>

#include "platform/environment/process.h"

namespace cs {

ProcessSetup::ProcessSetup(int argc, char** argv) : arguments_(argv + 1, argv + argc) {
    // A file-size limit must end in a reported write error, not a killed process with a
    // half-written temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
}

ProcessSetup::~ProcessSetup() = default;

bool hasConsole() {
    return true;
}

}  // namespace cs
