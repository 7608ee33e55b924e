#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

// The open file as the compound-file library holds it; the implementation file defines it.
struct CompoundFileRoot;
struct CompoundFileRootDeleter {
    void operator()(CompoundFileRoot* root) const;
};

// Every compound file (the container of legacy Office documents) begins with these 8 bytes.
inline constexpr std::string_view kCompoundFileSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};

// A compound file opened to read its top-level streams, through the library of the platform's
// build (compound_file_*.cpp); its warnings about damaged files are kept off standard error,
// since the failure we throw already says it.
class CompoundFile {
  public:
    // Opens `path`: errors as openInputFile, and 1004 for a file that is not a readable
    // compound file.
    static CompoundFile open(const std::string& path);

    CompoundFile(CompoundFile&& other) noexcept = default;
    CompoundFile& operator=(CompoundFile&& other) noexcept = default;
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;
    ~CompoundFile() = default;

    const std::string& path() const { return path_; }
    // The names of the top-level entries (streams and storages), as stored.
    const std::vector<std::string>& entryNames() const { return names_; }
    // Whether a top-level entry is named `name`; the format compares names case-insensitively.
    bool has(std::string_view name) const { return indexOf(name) >= 0; }
    // A top-level stream, whole. A missing stream, a storage, more than `limit` bytes or a
    // damaged sector chain is error 1004 naming the file and stream.
    std::string read(std::string_view name, std::uint64_t limit) const;

  private:
    CompoundFile(std::string path, CompoundFileRoot* root, std::uint64_t fileSize);
    int indexOf(std::string_view name) const;
    // What reading a stream takes in either library: the declared size checked against the
    // file and `limit`, then the bytes in chunks; `readChunk` fills its buffer whole or says
    // false, and then the stream is cut short.
    std::string readStream(
        std::string_view name, std::int64_t declared, std::uint64_t limit,
        const std::function<bool(char* buffer, std::size_t size)>& readChunk) const;

    std::string path_;
    std::unique_ptr<CompoundFileRoot, CompoundFileRootDeleter> root_;
    std::uint64_t fileSize_ = 0;
    std::vector<std::string> names_;
};

}  // namespace cs
