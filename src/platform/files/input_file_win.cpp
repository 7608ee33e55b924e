#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "base/failure.h"
#include "platform/files/input_file.h"
#include "platform/files/windows_text.h"

namespace cs {

InputFile openInputFile(const std::string& path) {
    const std::wstring name = extendedPath(path);
    // Shared for reading, writing and deleting: the spreadsheet application keeps an open
    // export open for writing, and may save over it while we read our copy.
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                          "file \"" + path + "\": it is a folder, not a workbook");
        }
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH ||
            error == ERROR_BAD_NET_NAME || error == ERROR_INVALID_DRIVE) {
            throw Failure(ErrorNumber::FileNotFound, "file \"" + path + "\" does not exist");
        }
        throw Failure(ErrorNumber::PermissionDenied,
                      "file \"" + path + "\" cannot be read: " + systemMessage(error));
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                      "file \"" + path + "\": it is not a regular file");
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        throw Failure(ErrorNumber::PermissionDenied, "file \"" + path + "\" cannot be read");
    }
    std::FILE* file = _fdopen(fd, "rb");
    if (file == nullptr) {
        _close(fd);
        throw Failure(ErrorNumber::PermissionDenied, "file \"" + path + "\" cannot be read");
    }
    return InputFile(file);
}

}  // namespace cs
