#pragma once

#include <string>

namespace cs {

// The folder of the last workbook chosen in the open dialog, where the next dialog starts. It
// is kept in a file of its own beside the settings file ("last-folder"), not among the
// settings, since it is no option of a run.

// The folder, or the empty text when none is kept (or it cannot be read).
std::string lastWorkbookFolder();

// Keeps the folder of `workbook`; a file that cannot be written keeps nothing, since the
// dialog then only starts elsewhere.
void rememberWorkbookFolder(const std::string& workbook);

}  // namespace cs
