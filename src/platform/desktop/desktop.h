#pragma once

#include <optional>
#include <string>

namespace cs {

// Whether the desktop dialog and error window can be shown: the program was built with GTK,
// the environment names a display (DISPLAY or WAYLAND_DISPLAY), the desktop module loads
// (GTK is installed), and GTK starts on the display. The first call that finds a display
// loads the module and starts GTK; later calls are cheap.
bool desktopAvailable();

// Shows the desktop's open-file dialog once: title "Open", the entries of kWorkbookFilterText
// in their order with the first selected. Returns the chosen path as typed or picked (a path
// that does not exist comes back as it is), the empty text on a cancel, or nothing when no
// desktop is available, so that the caller can fall back to the terminal prompt.
std::optional<std::string> chooseWorkbookOnDesktop();

// Shows a failure report in a modal message window and returns when the user closes it. Does
// nothing when no desktop is available.
void showErrorWindow(const std::string& report);

}  // namespace cs
