#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/failure.h"
#include "platform/environment/settings_storage.h"
#include "platform/files/atomic_file.h"

namespace cs {
namespace {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    // As the shell does when HOME is unset: the home folder of the password database.
    if (const passwd* entry = getpwuid(getuid())) {
        if (entry->pw_dir != nullptr && entry->pw_dir[0] == '/') return entry->pw_dir;
    }
    return "";
}

// The folder holding `path`, or the empty text for a name with no folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? "" : path.substr(0, slash);
}

// Makes `folder` and each missing folder above it, for the user alone to read (0700, as the
// base directory rules ask of a folder they make).
void makeFolders(const std::string& folder) {
    if (folder.empty()) return;
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return;
        throw Failure(ErrorNumber::PermissionDenied,
                      "folder \"" + folder + "\" cannot be created: a file has its name");
    }
    makeFolders(folderOf(folder));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        throw Failure(ErrorNumber::PermissionDenied,
                      "folder \"" + folder + "\" cannot be created: " + std::strerror(errno));
    }
}

// Where `path` leads: the file a chain of symbolic links ends at (even one that does not exist
// yet), or `path` itself when it is no link.
std::string linkTarget(std::string path) {
    // As the system gives up on a loop of links.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::string target(static_cast<std::size_t>(status.st_size) + 256, '\0');
        const ssize_t n = ::readlink(path.c_str(), &target[0], target.size());
        if (n < 0) return path;
        target.resize(static_cast<std::size_t>(n));
        if (target.empty()) return path;
        const std::string folder = folderOf(path);
        path = target[0] == '/' ? target : (folder.empty() ? "." : folder) + "/" + target;
    }
    throw Failure(ErrorNumber::PermissionDenied,
                  "settings file \"" + path + "\" cannot be written: " + std::strerror(ELOOP));
}

}  // namespace

std::string settingsFilePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative path is to be ignored, by the base directory rules.
    std::string base = config != nullptr && config[0] == '/' ? std::string(config) : "";
    if (base.empty()) {
        const std::string home = homeFolder();
        if (home.empty()) return "";
        base = home + "/.config";
    }
    return base + "/column-summary/settings.ini";
}

std::optional<std::string> readSettingsFile(const std::string& path) {
    auto cannotRead = [&](int error) {
        return Failure(ErrorNumber::PermissionDenied,
                       "settings file \"" + path + "\" cannot be read: " + std::strerror(error));
    };
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw cannotRead(errno);
    }
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    const int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    // A folder opens, but does not read.
    if (error != 0) throw cannotRead(error);
    return text;
}

void writeSettingsFile(const std::string& path, const std::string& text) {
    makeFolders(folderOf(path));
    const std::string target = linkTarget(path);
    makeFolders(folderOf(target));
    StagedFile staged(target, text);
    staged.keepPermissionsOf(target);
    staged.moveTo(target, ExistingFile::Replace);
}

SettingsFileLock::SettingsFileLock(const std::string& path) {
    makeFolders(folderOf(path));
    const std::string name = path + ".lock";
    auto cannotLock = [&](int error) {
        return Failure(ErrorNumber::PermissionDenied, "settings file \"" + path +
                                                          "\" cannot be locked (\"" + name +
                                                          "\"): " + std::strerror(error));
    };
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw cannotLock(errno);
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        throw cannotLock(error);
    }
    handle_ = new int(fd);
}

SettingsFileLock::~SettingsFileLock() {
    int* fd = static_cast<int*>(handle_);
    // Closing the file lets go of its lock.
    ::close(*fd);
    delete fd;
}

}  // namespace cs
