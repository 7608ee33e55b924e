#pragma once

// The entry points of the desktop module (column-summary-desktop.so), the GTK side of the
// program. GTK and its libraries take a noticeable part of a short run to load, and most runs
// are given their workbook and never show a window, so the program loads the module only when
// it is about to show one (desktop.cpp). The functions use C types only and are looked up by
// name; a module that does not answer kDesktopModuleInterface is not used.

#include <cstddef>

namespace cs {

// Raised whenever an entry point below changes its meaning or its parameters.
inline constexpr int kDesktopModuleInterface = 2;

}  // namespace cs

// Marks the module's entry points where they are defined (the *_gtk.cpp files); the module is
// built with hidden symbols, so these are all that the program can find in it.
#define CS_DESKTOP_ENTRY extern "C" __attribute__((visibility("default")))

extern "C" {

// The kDesktopModuleInterface the module was built with.
int column_summary_desktop_interface();

// Starts GTK; nonzero when it did (or had already). The caller has checked that the
// environment names a display.
int column_summary_desktop_start();

// Shows the open-file dialog as chooseWorkbookOnDesktop does; GTK must be started. Returns the
// chosen path, the empty text on a cancel, allocated with malloc for the caller to free.
// Nothing (a null pointer) only when the memory cannot be had.
char* column_summary_desktop_choose_workbook();

// Shows `size` bytes of report as showErrorWindow does; GTK must be started.
void column_summary_desktop_show_error(const char* report, std::size_t size);

// One row of the settings window, as editSettingsOnDesktop takes it.
struct column_summary_setting_field {
    const char* name;
    const char* explanation;
    int is_switch;
    const char* value;  // a switch's "yes" or "no"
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
