#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/failure.h"
#include "platform/files/input_file.h"

namespace cs {

InputFile openInputFile(const std::string& path) {
    // Non-blocking, so that a named pipe given as the workbook cannot stall the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            throw Failure(ErrorNumber::FileNotFound, "file \"" + path + "\" does not exist");
        }
        throw Failure(ErrorNumber::PermissionDenied, "file \"" + path + "\" cannot be read");
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        throw Failure(ErrorNumber::PermissionDenied, "file \"" + path + "\" cannot be read");
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                      "file \"" + path + "\": it is a folder, not a workbook");
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                      "file \"" + path + "\": it is not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        throw Failure(ErrorNumber::PermissionDenied, "file \"" + path + "\" cannot be read");
    }
    return InputFile(file);
}

}  // namespace cs
