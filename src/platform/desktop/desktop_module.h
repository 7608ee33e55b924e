#pragma once

// The entry points of the desktop module (column-summary-desktop.so), the GTK side of the
// program. GTK and its libraries take a noticeable part of a short run to load, and most runs
// are given their workbook and never show a window, so the program loads the module only when
// it is about to show one (desktop.cpp). The functions use C types only and are looked up by
// name; a module that does not answer kDesktopModuleInterface is not used.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace cs {

// Raised whenever an entry point below changes its meaning or its parameters.
inline constexpr int kDesktopModuleInterface = 6;

// A text handed across the module's edge: allocated with malloc, for the other side to free.
// A null pointer when the memory cannot be had.
inline char* mallocCopy(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace cs

// Marks the module's entry points where they are defined (the *_gtk.cpp files); the module is
// built with hidden symbols, so these are all that the program can find in it.
#define CS_DESKTOP_ENTRY extern "C" __attribute__((visibility("default")))

extern "C" {

// A window that asks the user how to go on (the warnings, failure and saved-as windows): an
// icon, a heading, a text that can be selected and copied, remarks, buttons in order from left
// to right, and optionally a check box. All texts are UTF-8.
struct column_summary_choice_window {
    int icon;                    // 0 the warning icon, 1 the error icon, 2 the information icon
    const char* heading;         // one line, shown bold
    const char* text;            // the warnings or the report, line ends between lines
    const char* remarks;         // further lines, line ends between them; empty for none
    const char* details;         // lines under "Details", to be copied; empty for none
    const char* const* buttons;  // an '_' before a letter marks the access key, "__" is '_'
    int buttonCount;
    int defaultButton;  // the one Return presses, focused when the window opens
    int cancelButton;   // what Escape and closing the window answer
    // For each button, the label of the check box (off at the start) while that button has
    // the focus, what it keeps when it is pressed; empty: unavailable then (the cancel button
    // leaves it as it was). A null pointer, or every label empty: no check box.
    const char* const* alwaysLabels;
};

// The kDesktopModuleInterface the module was built with.
int column_summary_desktop_interface();

// Starts GTK; nonzero when it did (or had already). The caller has checked that the
// environment names a display.
int column_summary_desktop_start();

// Shows the open-file dialog as chooseWorkbookOnDesktop does, in `folder` when it is not empty;
// GTK must be started. Returns the chosen path, the empty text on a cancel, allocated with
// malloc for the caller to free. Nothing (a null pointer) only when the memory cannot be had.
char* column_summary_desktop_choose_workbook(const char* folder);

// Shows `size` bytes of report as showErrorWindow does; GTK must be started.
void column_summary_desktop_show_error(const char* report, std::size_t size);

// Shows the window and returns the index of the button chosen (cancelButton for Escape);
// `always` is set to whether the check box was ticked and could be. GTK must be started.
int column_summary_desktop_ask(const column_summary_choice_window* window, int* always);
// One row of the settings window, as editSettingsOnDesktop takes it.
struct column_summary_setting_field {
    const char* name;
    const char* explanation;
    int is_switch;      // a check box (a switch, or an option of one word)
    const char* value;  // a switch's "yes" or "no"
    const char* label;  // in plain words
    const char* group;  // the task it is listed under; rows of a group come together
    const char*
        choices;  // a list's values after "|" each ("|mm|cm"), the first the default; empty: a text
    int is_line_to_remove;  // a line no option reads: its text and a Remove button ("yes" pressed)
};

// Says why `values` (one for each field) cannot be saved, in a text allocated with malloc, or
// gives a null pointer when they can.
typedef char* (*column_summary_settings_check)(void* context, const char* const* values);

// Shows the settings window as editSettingsOnDesktop does; GTK must be started. On OK returns 1
// and fills `chosen` (one for each of the `count` fields) with values allocated with malloc for
// the caller to free; on Cancel returns 0 and leaves `chosen` alone; -1 when the memory cannot
// be had.
int column_summary_desktop_edit_settings(const char* file,
                                         const column_summary_setting_field* fields,
                                         std::size_t count, column_summary_settings_check check,
                                         void* context, char** chosen);

}  // extern "C"
