#pragma once

#include <memory>
#include <string>

namespace cs {

enum class ExistingFile { Keep, Replace };

// A file's bytes written once to a temporary file in the folder of its destination and made
// durable there, then moved into place under one name of that folder, or another when a name
// is taken: however many names are tried, the bytes are written and synced once.
class StagedFile {
  public:
    // Writes `bytes` to a hidden temporary name made from `path`'s, in its folder. A failure is
    // error 70 (cannot create) or 1004 (cannot finish, e.g. a full disk), leaving nothing
    // behind.
    StagedFile(const std::string& path, const std::string& bytes);
    // Removes the temporary file unless it was moved into place.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Moves the file to `path`, a name in the folder it was staged in. With ExistingFile::Keep
    // an existing `path` (any kind of file, a dangling link too) is never replaced, even one
    // that appears between a check and the move: the call returns false and the file stays
    // staged for another name. Any other failure is error 70 or 1004 as above (70 too, on
    // Windows, for a file that another program holds open and so cannot be replaced). Once it has
    // returned true the file is in place and no other name can be given.
    bool moveTo(const std::string& path, ExistingFile existing);

    // Gives the staged file the permissions of the file at `existing`, when there is one, so
    // that replacing a file keeps who may read it. Nothing where the system gives new files
    // their folder's permissions (Windows).
    void keepPermissionsOf(const std::string& existing);

    // The temporary file, as each system holds it.
    struct Staging;

  private:
    std::unique_ptr<Staging> staging_;
};

// Writes `bytes` to `path` through a StagedFile: the whole file or nothing, and with
// ExistingFile::Keep never in place of an existing file (false then, with nothing left behind).
bool writeFileAtomically(const std::string& path, const std::string& bytes, ExistingFile existing);

}  // namespace cs
