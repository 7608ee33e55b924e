#pragma once

#include <string>

namespace cs {

enum class ExistingFile { Keep, Replace };

// Writes `bytes` to `path` through a temporary file in the same folder, moved into place only
// when complete. With ExistingFile::Keep an existing `path` is never replaced, even one that
// appears between the check and the move: the call returns false and leaves nothing behind.
// Any other failure is error 70 (cannot create, or on Windows a file that another program
// holds open and so cannot be replaced) or 1004 (cannot finish, e.g. a full disk), again
// leaving nothing behind.
bool writeFileAtomically(const std::string& path, const std::string& bytes, ExistingFile existing);

}  // namespace cs
