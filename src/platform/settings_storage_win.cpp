// clang-format off: windows.h must come first, the other Windows headers need it.
#include <windows.h>
// clang-format on

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>

#include "base/failure.h"
#include "platform/atomic_file.h"
#include "platform/settings_storage.h"
#include "platform/windows_text.h"

namespace cs {
namespace {

// The folder holding `path`, without its last separator, or the empty text.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Makes `folder` and each missing folder above it; the roaming folder itself always exists.
void makeFolders(const std::string& folder) {
    if (folder.empty()) return;
    const std::wstring name = extendedPath(folder);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return;
        throw Failure(ErrorNumber::PermissionDenied,
                      "folder \"" + folder + "\" cannot be created: a file has its name");
    }
    const std::string parent = folderOf(folder);
    // Down to the drive ("C:") or share, which cannot be made.
    if (!parent.empty() && parent.back() != ':' &&
        parent.find_first_not_of("\\/") != std::string::npos) {
        makeFolders(parent);
    }
    if (!CreateDirectoryW(name.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        throw Failure(
            ErrorNumber::PermissionDenied,
            "folder \"" + folder + "\" cannot be created: " + systemMessage(GetLastError()));
    }
}

}  // namespace

std::string settingsFilePath() {
    // The shell's own answer, not the APPDATA variable, which any parent process can change.
    PWSTR folder = nullptr;
    std::string path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder))) {
        path = narrow(folder) + "\\column-summary\\settings.ini";
    }
    CoTaskMemFree(folder);
    return path;
}

std::optional<std::string> readSettingsFile(const std::string& path) {
    const std::wstring name = extendedPath(path);
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    auto cannotRead = [&](DWORD error) {
        return Failure(ErrorNumber::PermissionDenied,
                       "settings file \"" + path + "\" cannot be read: " + systemMessage(error));
    };
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
        throw cannotRead(error);
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &read, nullptr)) {
            const DWORD error = GetLastError();
            CloseHandle(handle);
            throw cannotRead(error);
        }
        if (read == 0) break;
        text.append(buffer, read);
    }
    CloseHandle(handle);
    return text;
}

void writeSettingsFile(const std::string& path, const std::string& text) {
    makeFolders(folderOf(path));
    writeFileAtomically(path, text, ExistingFile::Replace);
}

}  // namespace cs
