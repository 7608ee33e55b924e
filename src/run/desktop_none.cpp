// The desktop side of a build without GTK: no desktop dialog or window, so the terminal
// prompt serves and failures are reported on standard error only.
#include "run/desktop.h"

namespace cs {

bool desktopAvailable() {
    return false;
}

std::optional<std::string> chooseWorkbookOnDesktop() {
    return std::nullopt;
}

void showErrorWindow(const std::string&) {}

}  // namespace cs
