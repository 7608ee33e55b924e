#pragma once

// The entry points of the desktop module (column-summary-desktop.so), the GTK side of the
// program. GTK and its libraries take a noticeable part of a short run to load, and most runs
// are given their workbook and never show a window, so the program loads the module only when
// it is about to show one (desktop.cpp). The functions use C types only and are looked up by
// name; a module that does not answer kDesktopModuleInterface is not used.

#include <cstddef>

namespace cs {

// Raised whenever an entry point below changes its meaning or its parameters.
inline constexpr int kDesktopModuleInterface = 1;

}  // namespace cs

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

}  // extern "C"
