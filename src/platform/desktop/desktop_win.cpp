// clang-format off: windows.h must come first, the other Windows headers need it.
#include <windows.h>
// clang-format on

#include <commdlg.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/desktop/open_file_filter.h"
#include "platform/files/windows_text.h"

namespace cs {

// Every Windows session has a desktop to show windows on.
bool desktopAvailable() {
    return true;
}

std::optional<std::string> chooseWorkbookOnDesktop(const std::string& folder) {
    // The dialog's filter: each entry's name and its patterns joined by ';', NUL between and
    // two NULs at the end, from the same parse as every other platform's dialog.
    std::wstring filter;
    for (const FileFilter& entry : parseFileFilter(kWorkbookFilterText)) {
        std::string patterns;
        for (const std::string& pattern : entry.patterns) {
            patterns += (patterns.empty() ? "" : ";") + pattern;
        }
        filter += widen(entry.name) + L'\0' + widen(patterns) + L'\0';
    }
    filter += L'\0';
    // Room for a long path: the dialog returns \\?\-free paths up to 32767 characters.
    std::vector<wchar_t> chosen(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = static_cast<DWORD>(chosen.size());
    dialog.lpstrTitle = L"Open";
    // The folder of the last workbook chosen, else Documents, not the program's own folder.
    std::wstring initialFolder = widen(folder);
    if (initialFolder.empty()) {
        PWSTR documents = nullptr;
        if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents))) {
            initialFolder = documents;
        }
        CoTaskMemFree(documents);
    }
    if (!initialFolder.empty()) dialog.lpstrInitialDir = initialFolder.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_LONGNAMES;
    if (GetOpenFileNameW(&dialog)) return narrow(chosen.data());
    // A cancel is the empty text; a dialog that could not be shown leaves the choice to the
    // terminal prompt.
    if (CommDlgExtendedError() != 0) return std::nullopt;
    return std::string();
}

void showErrorWindow(const std::string& report) {
    MessageBoxW(nullptr, widen(report).c_str(), L"column-summary",
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TASKMODAL);
}

}  // namespace cs
