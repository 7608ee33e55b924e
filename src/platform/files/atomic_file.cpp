/*
 * Stages a file and moves it into place in one call.
 */
#include "platform/files/atomic_file.h"

namespace cs {

// When moveTo returns false or throws, the destructor of `staged` removes the temporary file.
bool writeFileAtomically(const std::string& path, const std::string& bytes, ExistingFile existing) {
    StagedFile staged(path, bytes);
    return staged.moveTo(path, existing);
}

}  // namespace cs
