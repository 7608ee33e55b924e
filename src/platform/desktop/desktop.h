#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/setting_field.h"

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

// Shows the settings window, titled "column-summary settings", for the file at `file`: a row
// for each field, with its explanation, a check box for a switch and a text entry otherwise.
// OK (Return) gives the values, one for each field in order ("yes" or "no" for a switch);
// while `check` says why they cannot be saved (a non-empty text), that is shown and the window
// stays. Cancel (Escape) gives nothing. Needs desktopAvailable().
std::optional<std::vector<std::string>> editSettingsOnDesktop(
    const std::string& file, const std::vector<SettingField>& fields,
    const std::function<std::string(const std::vector<std::string>&)>& check);

}  // namespace cs
