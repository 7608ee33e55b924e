// clang-format off: windows.h must come first, the other Windows headers need it.
#include <windows.h>
// clang-format on

#include <shellapi.h>
#include <shlobj.h>

#include "platform/desktop/desktop.h"
#include "platform/files/windows_text.h"

namespace cs {

std::string openInDefaultApplication(const std::string& path) {
    // The shell's "open" verb on the file itself, as a double click does: the registered
    // application gets the path as one argument, never through a command line we build.
    const std::wstring file = widen(path);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&info)) return std::string();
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
