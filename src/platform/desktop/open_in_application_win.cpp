// clang-format off: windows.h must come first, the other Windows headers need it.
#include <windows.h>
// clang-format on

#include <shellapi.h>
#include <shlobj.h>

#include "platform/desktop/desktop.h"
#include "platform/files/windows_text.h"

namespace cs {
namespace {

// How long the next window waits for the application to be up; one that takes longer (a large
// workbook in a cold Excel) may still come up over it.
constexpr DWORD kApplicationStartMilliseconds = 15000;

}  // namespace

std::string openInDefaultApplication(const std::string& path, bool windowFollows) {
    // The shell's "open" verb on the file itself, as a double click does: the registered
    // application gets the path as one argument, never through a command line we build.
    const std::wstring file = widen(path);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask =
        SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI | (windowFollows ? SEE_MASK_NOCLOSEPROCESS : 0);
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&info)) {
        // The application shows its window before the program goes on, so that the window of
        // a next workbook (Send To, a drop) comes up over it rather than under it. An
        // application already running may get the file without a new process: nothing waits.
        if (info.hProcess != nullptr) {
            WaitForInputIdle(info.hProcess, kApplicationStartMilliseconds);
            CloseHandle(info.hProcess);
        }
        return std::string();
    }
    const DWORD error = GetLastError();
    if (error == ERROR_NO_ASSOCIATION) {
        return "\"" + path + "\" was not opened: no application is registered for .xlsx files";
    }
    return "\"" + path + "\" was not opened: " + systemMessage(error);
}

std::string showInFolder(const std::string& path) {
    // Explorer with the file selected, from the file's own item: no command line is built from
    // the path.
    const std::wstring file = widen(path);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    PIDLIST_ABSOLUTE item = nullptr;
    HRESULT result = SHParseDisplayName(file.c_str(), nullptr, &item, 0, nullptr);
    if (SUCCEEDED(result)) {
        result = SHOpenFolderAndSelectItems(item, 0, nullptr, 0);
        CoTaskMemFree(item);
    }
    if (SUCCEEDED(result)) return std::string();
    return "the folder of \"" + path +
           "\" was not shown: " + systemMessage(static_cast<DWORD>(result));
}

}  // namespace cs
