#include "run/host/output_name.h"

namespace cs {

namespace {

// The path without its last name's extension. A leading dot (".hidden") is part of the name,
// not an extension.
std::string withoutExtension(const std::string& path, std::string_view separators) {
    size_t separator = path.find_last_of(separators.data(), std::string::npos, separators.size());
    size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    size_t dot = path.rfind('.');
    size_t stemEnd = (dot == std::string::npos || dot <= nameStart) ? path.size() : dot;
    return path.substr(0, stemEnd);
}

}  // namespace

std::string defaultOutputPath(const std::string& inputPath, int attempt, bool macroEnabled,
                              std::string_view separators) {
    std::string out = withoutExtension(inputPath, separators) + "-summary";
    if (attempt > 1) out += "-" + std::to_string(attempt);
    out += macroEnabled ? ".xlsm" : ".xlsx";
    return out;
}

std::string companionPath(const std::string& resultPath, const std::string& suffix, int attempt,
                          std::string_view separators) {
    const std::string stem = withoutExtension(resultPath, separators);
    if (attempt == 1) return stem + suffix;
    const std::size_t extension = suffix.rfind('.');
    const std::string number = "-" + std::to_string(attempt);
    if (extension == std::string::npos) return stem + suffix + number;
    return stem + suffix.substr(0, extension) + number + suffix.substr(extension);
}

}  // namespace cs
