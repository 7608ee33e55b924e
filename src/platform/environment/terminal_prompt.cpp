#include "platform/environment/terminal_prompt.h"

namespace cs {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX escapes decoded; a '%' not followed by two hex digits stands as it is. A decoded NUL
// would cut the path short where the system reads it, so it is left escaped.
std::string percentDecoded(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            const int value = hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]);
            if (value != 0) {
                out.push_back(static_cast<char>(value));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The local path of a file:// URI, or the text itself when it is not one for this machine.
std::string pathOfFileUri(const std::string& text) {
    const std::string scheme = "file://";
    if (!startsWithNoCase(text, scheme)) return text;
    std::string rest = text.substr(scheme.size());
    if (startsWithNoCase(rest, "localhost/")) rest = rest.substr(9);
    // Another host's file is no path here; the report then shows the URI as given.
    if (rest.empty() || rest[0] != '/') return text;
    std::string path = percentDecoded(rest);
    // file:///C:/Projects/tower.xls names a drive on Windows.
    if (path.size() >= 3 && path[0] == '/' && path[2] == ':' &&
        ((path[1] >= 'A' && path[1] <= 'Z') || (path[1] >= 'a' && path[1] <= 'z'))) {
        path.erase(0, 1);
    }
    return path;
}

}  // namespace

std::string pathFromTypedLine(const std::string& line) {
    std::string path = trimmed(line);
    if (path.size() >= 2 && (path.front() == '\'' || path.front() == '"') &&
        path.back() == path.front()) {
        path = path.substr(1, path.size() - 2);
    }
    return pathOfFileUri(path);
}

std::string promptForWorkbook(std::istream& in, std::ostream& out) {
    out << "Open (ETABS Files: *.xls;*.xlsx; an empty line cancels): " << std::flush;
    std::string line;
    if (!std::getline(in, line)) return std::string();
    return pathFromTypedLine(line);
}

}  // namespace cs
