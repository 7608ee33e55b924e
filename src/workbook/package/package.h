#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct zip;
struct zip_source;

namespace cs {

// A zip package opened for reading. Part names are looked up the way the package format
// defines them: case-insensitively, and with '\' taken as '/' (some writers use it).
class Package {
  public:
    // Opens `path`: a missing file is error 53, an unreadable one 70, anything that is not a
    // readable zip 1004.
    static Package open(const std::string& path);
    // Opens a package held in memory; `name` stands for the file in reports. Anything that is
    // not a readable zip is 1004, as for a file.
    static Package openBuffer(std::string_view bytes, const std::string& name);

    Package(Package&& other) noexcept;
    Package& operator=(Package&& other) noexcept;
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;
    ~Package();

    const std::string& path() const { return path_; }
    std::uint64_t entryCount() const { return names_.size(); }
    // The entry's name as stored in the archive.
    const std::string& entryName(std::uint64_t index) const { return names_[index]; }
    // The entry of a part name (without a leading '/'), if the package has it.
    std::optional<std::uint64_t> find(std::string_view partName) const;
    bool has(std::string_view partName) const { return find(partName).has_value(); }

    // Inflates a part whole; more than `limit` bytes, or more than the archive declares, is 1004.
    std::string read(std::string_view partName, std::uint64_t limit) const;
    // Inflates a part in bounded chunks, handing each to `sink` in order on this thread. A part
    // of kReadAheadFrom bytes or more is inflated on a second thread, a few chunks ahead of the
    // sink, so `sink` must not use this package; a failure of either is thrown here, once.
    void stream(std::string_view partName, std::uint64_t limit,
                const std::function<void(const char* data, std::size_t size)>& sink) const;

    // Below this a part is inflated on the calling thread: starting a thread would cost more
    // than it saves.
    static constexpr std::uint64_t kReadAheadFrom = 1024 * 1024;

    // The libzip handle, for copying entries into a new archive; stays valid while this lives.
    zip* handle() const { return archive_; }

    // The key under which a part name is looked up: '\' as '/', ASCII letters folded.
    static std::string normalizedName(std::string_view name);

  private:
    Package(std::string path, zip* archive);
    static Package fromSource(const std::string& path, zip_source* source);
    std::uint64_t indexOf(std::string_view partName) const;

    std::string path_;
    zip* archive_ = nullptr;
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::uint64_t> byNormalizedName_;
};

}  // namespace cs
