// clang-format off: windows.h must come first, the other Windows headers need it.
#include <windows.h>
// clang-format on

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>

#include "base/failure.h"
#include "platform/environment/settings_storage.h"
#include "platform/files/atomic_file.h"
#include "platform/files/windows_text.h"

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

// Where `path` leads when it is a symbolic link: the final path of the file it opens (in the
// extended form), else `path` itself.
std::string linkTarget(const std::string& path) {
    const std::wstring name = extendedPath(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    HANDLE handle =
        CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return path;
    std::wstring final(32768, L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(handle, &final[0], static_cast<DWORD>(final.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(handle);
    if (length == 0 || length >= final.size()) return path;
    final.resize(length);
    return narrow(final);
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
    // Through a link to the file it names, which the replacing would otherwise turn into a
    // plain file.
    writeFileAtomically(linkTarget(path), text, ExistingFile::Replace);
}

SettingsFileLock::SettingsFileLock(const std::string& path) {
    makeFolders(folderOf(path));
    const std::string name = path + ".lock";
    HANDLE handle = CreateFileW(extendedPath(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    auto cannotLock = [&](DWORD error) {
        return Failure(ErrorNumber::PermissionDenied, "settings file \"" + path +
                                                          "\" cannot be locked (\"" + name +
                                                          "\"): " + systemMessage(error));
    };
    if (handle == INVALID_HANDLE_VALUE) throw cannotLock(GetLastError());
    OVERLAPPED whole{};
    // Waits until no other process holds it.
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        const DWORD error = GetLastError();
        CloseHandle(handle);
        throw cannotLock(error);
    }
    handle_ = handle;
}

SettingsFileLock::~SettingsFileLock() {
    OVERLAPPED whole{};
    UnlockFileEx(static_cast<HANDLE>(handle_), 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(static_cast<HANDLE>(handle_));
}

}  // namespace cs
