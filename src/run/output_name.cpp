#include "run/output_name.h"

namespace cs {

std::string defaultOutputPath(const std::string& inputPath, int attempt, bool macroEnabled) {
    size_t slash = inputPath.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = inputPath.rfind('.');
    // A leading dot (".hidden") is part of the name, not an extension.
    size_t stemEnd = (dot == std::string::npos || dot <= nameStart) ? inputPath.size() : dot;
    std::string out = inputPath.substr(0, stemEnd) + "-summary";
    if (attempt > 1) out += "-" + std::to_string(attempt);
    out += macroEnabled ? ".xlsm" : ".xlsx";
    return out;
}

}  // namespace cs
