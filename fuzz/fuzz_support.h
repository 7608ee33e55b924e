#pragma once

// Helpers shared by the fuzz targets. Each target feeds its input to one reader entry point
// and lets cs::Failure (a clear report) pass; any other exception escapes to libFuzzer, which
// counts it as a finding, as are crashes, leaks, sanitizer reports, hangs and runaway memory.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "workbook/package/package.h"
#include "workbook/package/zip_writer.h"

namespace cs::fuzz {

// A finding that is not a crash: the message goes to standard error and the process aborts, so
// libFuzzer saves the input.
[[noreturn]] inline void finding(const std::string& what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::abort();
}

// A clear report: what the readers must give for a bad input. With CS_FUZZ_VERBOSE set it is
// printed, to see why an input goes no further (run the target on that one file).
inline void reported(const Failure& failure) {
    static const bool verbose = std::getenv("CS_FUZZ_VERBOSE") != nullptr;
    if (verbose) std::fprintf(stderr, "reported: %s\n", failure.report().c_str());
}

// The input as a file that the readers which take a path can open: an anonymous memory file,
// named through /proc so nothing is left on disk.
class MemoryFile {
  public:
    explicit MemoryFile(std::string_view bytes) : fd_(memfd_create("fuzz-input", MFD_CLOEXEC)) {
        if (fd_ < 0) finding("memfd_create failed");
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) finding("cannot write the memory file");
            done += static_cast<std::size_t>(n);
        }
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    int fd_;
    std::string path_;
};

// A package in memory holding one part, deflated as writers do, for the parsers that read a
// part of a package.
inline Package packageWithPart(const std::string& partName, std::string_view bytes) {
    ZipWriter writer("the fuzz package");
    writer.addBytes(partName, std::string(bytes), 6);
    return Package::openBuffer(writer.finish(), "fuzz.xlsx");
}

}  // namespace cs::fuzz
