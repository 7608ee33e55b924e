#include <windows.h>

#include <algorithm>

#include "base/failure.h"
#include "platform/files/atomic_file.h"
#include "platform/files/windows_text.h"

namespace cs {

// The temporary file, closed and deleted unless it was moved into place.
struct StagedFile::Staging {
    ~Staging() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        if (!path.empty()) DeleteFileW(path.c_str());
    }
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::wstring path;  // empty once moved into place
};

namespace {

struct Location {
    std::string folder;
    std::string name;
};

Location locate(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        // "C:name" is relative to drive C's current folder.
        if (path.size() >= 2 && path[1] == ':') return {path.substr(0, 2), path.substr(2)};
        return {".", path};
    }
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A full disk or quota is a write that cannot finish; anything else is a place we may not
// write to.
Failure failure(const std::string& path, const Location& where, DWORD error) {
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ||
        error == ERROR_NOT_ENOUGH_QUOTA) {
        return Failure(ErrorNumber::WorkbookCannotBeOpened,
                       "file \"" + path + "\" cannot be written: " + systemMessage(error));
    }
    return Failure(ErrorNumber::PermissionDenied, "file \"" + path +
                                                      "\" cannot be created in folder \"" +
                                                      where.folder + "\": " + systemMessage(error));
}

// Whether another program has `path` open without letting it be replaced, as the spreadsheet
// application holds the workbook it shows: an open that shares everything is then refused for
// sharing. A file we may not replace for other reasons (its permissions, read-only) opens.
bool heldOpenByAnotherProgram(const std::wstring& path) {
    HANDLE probe =
        CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

// A name beside the destination: "~" + its name + "." + eight hexadecimal digits, hidden by
// its attribute.
std::wstring temporaryName(const std::wstring& folder, const std::wstring& name, unsigned attempt) {
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    unsigned long long mixed = static_cast<unsigned long long>(counter.QuadPart) ^
                               (static_cast<unsigned long long>(GetCurrentProcessId()) << 20) ^
                               (attempt * 2654435761ull);
    mixed = mixed * 6364136223846793005ull + 1442695040888963407ull;
    wchar_t digits[9] = {};
    for (int i = 0; i < 8; ++i) digits[i] = L"0123456789abcdef"[(mixed >> (60 - 4 * i)) & 15];
    // Leave room for the decoration within the 255 characters a name may have.
    std::wstring stem = name.size() > 200 ? name.substr(0, 200) : name;
    return folder + L"~" + stem + L"." + digits;
}

}  // namespace

StagedFile::StagedFile(const std::string& path, const std::string& bytes)
    : staging_(std::make_unique<Staging>()) {
    const Location where = locate(path);
    if (where.name.empty()) {
        throw Failure(ErrorNumber::PermissionDenied,
                      "file \"" + path + "\" cannot be created: the name is a folder's");
    }
    const std::wstring destination = extendedPath(path);
    const std::size_t slash = destination.find_last_of(L'\\');
    const std::wstring folder = destination.substr(0, slash + 1);
    const std::wstring name = destination.substr(slash + 1);

    Staging& temporary = *staging_;
    for (unsigned attempt = 0; temporary.handle == INVALID_HANDLE_VALUE; ++attempt) {
        std::wstring candidate = temporaryName(folder, name, attempt);
        temporary.handle = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (temporary.handle != INVALID_HANDLE_VALUE) {
            temporary.path = candidate;
        } else {
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_EXISTS || attempt >= 100) throw failure(path, where, error);
        }
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 24));
        DWORD written = 0;
        if (!WriteFile(temporary.handle, bytes.data() + done, chunk, &written, nullptr) ||
            written == 0) {
            throw failure(path, where, written == 0 ? ERROR_DISK_FULL : GetLastError());
        }
        done += written;
    }
    if (!FlushFileBuffers(temporary.handle)) throw failure(path, where, GetLastError());
    HANDLE handle = temporary.handle;
    temporary.handle = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle)) throw failure(path, where, GetLastError());
    // The result is an ordinary file, not a hidden one like its temporary name.
    SetFileAttributesW(temporary.path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

StagedFile::~StagedFile() = default;

void StagedFile::keepPermissionsOf(const std::string&) {
    // A new file takes its folder's permissions, as the file it replaces did.
}

bool StagedFile::moveTo(const std::string& path, ExistingFile existing) {
    Staging& temporary = *staging_;
    if (temporary.path.empty()) return false;  // already in place
    const Location where = locate(path);
    if (where.name.empty()) {
        throw Failure(ErrorNumber::PermissionDenied,
                      "file \"" + path + "\" cannot be created: the name is a folder's");
    }
    const std::wstring destination = extendedPath(path);
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken, also by a file
    // that appeared after we looked.
    DWORD flags = MOVEFILE_WRITE_THROUGH;
    if (existing == ExistingFile::Replace) flags |= MOVEFILE_REPLACE_EXISTING;
    if (!MoveFileExW(temporary.path.c_str(), destination.c_str(), flags)) {
        const DWORD error = GetLastError();
        if (existing == ExistingFile::Keep &&
            (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
            return false;
        }
        if ((error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED) &&
            heldOpenByAnotherProgram(destination)) {
            throw Failure(ErrorNumber::PermissionDenied,
                          "file \"" + path +
                              "\" is open in another program, which keeps it from being "
                              "replaced: close it there and run again");
        }
        throw failure(path, where, error);
    }
    temporary.path.clear();
    return true;
}

}  // namespace cs
