#pragma once

#include <gtk/gtk.h>

#include <vector>

namespace cs {

// One GtkFileFilter per entry of kWorkbookFilterText, in order, named as the entry. GTK matches
// patterns with regard to case, so each pattern is added in its case-insensitive form
// (caseInsensitiveGlobs). The caller owns one reference to each.
std::vector<GtkFileFilter*> newWorkbookFileFilters();

// The open-file dialog as chooseWorkbookOnDesktop shows it, not yet shown: title "Open", the
// workbook filters with the first selected. Needs GTK started; the caller owns the reference.
GtkFileChooserNative* newOpenDialog();

// Lets GTK unmap a window that was just destroyed, so that it does not stay on the screen
// while the run works.
void settle();

}  // namespace cs
