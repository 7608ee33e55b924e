#include "run/output_name.h"

namespace cs {

std::string defaultOutputPath(const std::string& inputPath, int attempt, bool macroEnabled,
                              std::string_view separators) {
    size_t separator =
        inputPath.find_last_of(separators.data(), std::string::npos, separators.size());
    size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    size_t dot = inputPath.rfind('.');
    // A leading dot (".hidden") is part of the name, not an extension.
    size_t stemEnd = (dot == std::string::npos || dot <= nameStart) ? inputPath.size() : dot;
    std::string out = inputPath.substr(0, stemEnd) + "-summary";
    if (attempt > 1) out += "-" + std::to_string(attempt);
    out += macroEnabled ? ".xlsm" : ".xlsx";
    return out;
}

}  // namespace cs
