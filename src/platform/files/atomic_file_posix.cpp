#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/failure.h"
#include "platform/files/atomic_file.h"

namespace cs {

// The temporary file and the open folder, removed and closed unless the move succeeded.
struct StagedFile::Staging {
    ~Staging() {
        if (fd >= 0) ::close(fd);
        if (!name.empty()) ::unlinkat(folder, name.c_str(), 0);
        if (folder >= 0) ::close(folder);
    }
    int folder = -1;
    int fd = -1;
    std::string name;     // empty once moved into place
    bool placed = false;  // moved, or linked, into place
};

namespace {

struct Location {
    std::string folder;
    std::string name;
};

Location locate(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A full disk or quota, or a size limit, is a write that cannot finish; anything else is a place
// we may not write to.
Failure failure(const std::string& path, const Location& where, int error) {
    if (error == ENOSPC || error == EDQUOT || error == EFBIG) {
        return Failure(ErrorNumber::WorkbookCannotBeOpened,
                       "file \"" + path + "\" cannot be written: " + std::strerror(error));
    }
    return Failure(ErrorNumber::PermissionDenied, "file \"" + path +
                                                      "\" cannot be created in folder \"" +
                                                      where.folder + "\": " + std::strerror(error));
}

// A hidden name beside the destination: "." + its name + "." + six random letters or digits.
std::string temporaryName(const std::string& name, unsigned attempt) {
    static const char kAlphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[6];
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        unsigned long mixed = static_cast<unsigned long>(now.tv_nsec) ^
                              (static_cast<unsigned long>(getpid()) << 16) ^
                              (attempt * 2654435761u);
        for (unsigned char& byte : random) {
            byte = static_cast<unsigned char>(mixed);
            mixed = mixed * 6364136223846793005ull + 1442695040888963407ull;
        }
    }
    // Leave room for the decoration within the 255 bytes a name may have, cutting at a
    // character boundary.
    std::string stem = name;
    if (stem.size() > 200) {
        std::size_t cut = 200;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    std::string out = "." + stem + ".";
    for (unsigned char byte : random) out += kAlphabet[byte % (sizeof kAlphabet - 1)];
    return out;
}

bool writeAll(int fd, const std::string& bytes, int& error) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Moves the temporary file to `name` unless that name exists: false when it does.
bool moveIntoPlaceKeeping(StagedFile::Staging& temporary, const std::string& name, int& error) {
    if (::renameat2(temporary.folder, temporary.name.c_str(), temporary.folder, name.c_str(),
                    RENAME_NOREPLACE) == 0) {
        temporary.name.clear();
        return true;
    }
    error = errno;
    if (error == EEXIST) return false;
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP) return false;
    // Some file systems cannot rename without replacing; a hard link never replaces either.
    if (::linkat(temporary.folder, temporary.name.c_str(), temporary.folder, name.c_str(), 0) ==
        0) {
        error = 0;
        return true;  // the temporary name is unlinked by its owner
    }
    error = errno;
    return false;
}

}  // namespace

StagedFile::StagedFile(const std::string& path, const std::string& bytes)
    : staging_(std::make_unique<Staging>()) {
    Location where = locate(path);
    if (where.name.empty()) {
        throw Failure(ErrorNumber::PermissionDenied,
                      "file \"" + path + "\" cannot be created: the name is a folder's");
    }
    Staging& temporary = *staging_;
    temporary.folder = ::open(where.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (temporary.folder < 0) throw failure(path, where, errno);

    for (unsigned attempt = 0; temporary.fd < 0; ++attempt) {
        std::string name = temporaryName(where.name, attempt);
        // 0666 as for any new file; the process's umask takes off what the user wants off.
        temporary.fd =
            ::openat(temporary.folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (temporary.fd >= 0) {
            temporary.name = name;
        } else if (errno != EEXIST || attempt >= 100) {
            throw failure(path, where, errno);
        }
    }

    int error = 0;
    if (!writeAll(temporary.fd, bytes, error)) throw failure(path, where, error);
    if (::fsync(temporary.fd) != 0) throw failure(path, where, errno);
    int fd = temporary.fd;
    temporary.fd = -1;
    // Some file systems (NFS) report a failed write only when the file is closed.
    if (::close(fd) != 0) throw failure(path, where, errno);
}

StagedFile::~StagedFile() = default;

void StagedFile::keepPermissionsOf(const std::string& existing) {
    struct stat status {};
    if (::stat(existing.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return;
    const Staging& temporary = *staging_;
    if (temporary.name.empty()) return;
    if (::fchmodat(temporary.folder, temporary.name.c_str(), status.st_mode & 07777, 0) != 0) {
        throw failure(existing, locate(existing), errno);
    }
}

bool StagedFile::moveTo(const std::string& path, ExistingFile existing) {
    Staging& temporary = *staging_;
    if (temporary.placed) return false;
    Location where = locate(path);
    if (where.name.empty()) {
        throw Failure(ErrorNumber::PermissionDenied,
                      "file \"" + path + "\" cannot be created: the name is a folder's");
    }
    int error = 0;
    if (existing == ExistingFile::Keep) {
        if (!moveIntoPlaceKeeping(temporary, where.name, error)) {
            if (error == EEXIST) return false;
            throw failure(path, where, error);
        }
    } else {
        if (::renameat(temporary.folder, temporary.name.c_str(), temporary.folder,
                       where.name.c_str()) != 0) {
            throw failure(path, where, errno);
        }
        temporary.name.clear();
    }
    temporary.placed = true;
    // Make the new name itself durable; the data already is, and a failure here changes nothing.
    ::fsync(temporary.folder);
    return true;
}

}  // namespace cs
