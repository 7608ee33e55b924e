#include "platform/files/path_separators.h"

namespace cs {

std::string_view pathSeparators() {
    return kWindowsPathSeparators;
}

}  // namespace cs
