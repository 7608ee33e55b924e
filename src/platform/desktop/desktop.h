#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/setting_field.h"

namespace cs {

// The desktop's windows, one interface for every system: desktop_posix.cpp loads the GTK
// module (the *_gtk.cpp files) for them, the *_win.cpp files draw them with Win32.

// Whether the desktop dialog and error window can be shown: the program was built with GTK,
// the environment names a display (DISPLAY or WAYLAND_DISPLAY), the desktop module loads
// (GTK is installed), and GTK starts on the display. The first call that finds a display
// loads the module and starts GTK; later calls are cheap.
bool desktopAvailable();

// Shows the desktop's open-file dialog once: title "Open", the entries of kWorkbookFilterText
// in their order with the first selected, starting in `folder` when it is given. Returns the
// chosen path as typed or picked (a path that does not exist comes back as it is), the empty
// text on a cancel, or nothing when no desktop is available, so that the caller can fall back
// to the terminal prompt.
std::optional<std::string> chooseWorkbookOnDesktop(const std::string& folder = std::string());

// Shows a failure report in a modal message window and returns when the user closes it. Does
// nothing when no desktop is available.
void showErrorWindow(const std::string& report);

// A window that asks the user how to go on (the warnings, failure and saved-as windows): an
// icon, a heading, a text the user can select and copy, remarks, buttons from left to right
// and optionally a check box. Each system shows it its own way.
struct ChoiceWindow {
    enum class Icon { Warning, Error, Information };
    Icon icon = Icon::Warning;
    std::string heading;
    std::string text;  // lines joined by line ends
    std::string remarks;
    // Lines shown under "Details" (an expander; on Windows a button that shows them), to be
    // selected and copied; empty for none.
    std::string details;
    std::vector<std::string> buttons;  // an '_' before a letter makes it the access key
    std::size_t defaultButton = 0;     // what Return presses
    std::size_t cancelButton = 0;      // what Escape and closing the window answer
    // The check box's label for each button ("Always ..."), what it keeps when that button is
    // pressed; empty for a button whose answer is not kept ("Summarise as it is"), while whose
    // focus the check box is unavailable. The focus on the cancel button leaves it as it was.
    // No check box when every label is empty (or none is given).
    std::vector<std::string> alwaysLabels;
};

struct ChoiceAnswer {
    std::size_t button = 0;
    bool always = false;  // the check box was ticked
};

// Shows the window, titled "column-summary", in front and with the focus, and waits for the
// answer. Nothing when no desktop is available; a window that cannot be made where a desktop
// is (Windows) is a Failure.
std::optional<ChoiceAnswer> askInWindow(const ChoiceWindow& window);

// Shows the settings window, titled "column-summary settings", for the file at `file`: a row
// for each field, with its explanation, a check box for a switch and a text entry otherwise.
// OK (Return) gives the values, one for each field in order ("yes" or "no" for a switch);
// while `check` says why they cannot be saved (a non-empty text), that is shown and the window
// stays. Cancel (Escape) gives nothing. Needs desktopAvailable().
std::optional<std::vector<std::string>> editSettingsOnDesktop(
    const std::string& file, const std::vector<SettingField>& fields,
    const std::function<std::string(const std::vector<std::string>&)>& check);

// Starts the desktop's default application for the file's type on `path`, as opening it from
// the file manager would (through GIO's registry of applications and types, or the shell's
// "open" verb, never a shell command line). On Linux the application's standard streams go to
// /dev/null, so that the program's own output stays its one line and a caller reading it is
// not held until the application ends. Returns the empty text when the application was
// started; otherwise one line saying why the file was not opened, e.g. `"x-summary.xlsx" was
// not opened: No application is registered as handling this file`. With
// `windowFollows` (a next workbook's window may come), it returns once the application is up
// (on Windows, up to 15 s), so that the window comes over it rather than under it.
std::string openInDefaultApplication(const std::string& path, bool windowFollows = false);

// Shows the folder holding `path` in the file manager (Explorer with the file selected on
// Windows). The empty text when it was shown, else one line saying why not.
std::string showInFolder(const std::string& path);

}  // namespace cs
