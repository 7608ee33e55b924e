/*
 * Finds and reads the relationships of a package part, and turns their targets into part names.
 * readRelationships derives the name of the relationships part, parses it and passes each internal
 * target through resolvePartName, which decodes it, joins it to the owner's folder and removes dot
 * segments. A target that leaves the package comes back as nullopt, which resolveTarget and
 * readRelationships turn into a Failure with their own wording. The remaining functions are tests
 * on part names and type URIs.
 */
#include "workbook/xlsx_read/relationships.h"

#include <cctype>
#include <pugixml.hpp>

#include "base/failure.h"
#include "workbook/limits.h"
#include "workbook/package/package.h"
#include "workbook/xml/xml_document.h"

namespace cs {

std::string relationshipsPartOf(std::string_view partName) {
    size_t slash = partName.rfind('/');
    std::string folder =
        slash == std::string_view::npos ? "" : std::string(partName.substr(0, slash + 1));
    std::string file = slash == std::string_view::npos ? std::string(partName)
                                                       : std::string(partName.substr(slash + 1));
    return folder + "_rels/" + file + ".rels";
}

namespace {

// Returns -1 for a character that is not a hex digit; callers check this before using the value.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// RFC 3986: a scheme is a letter, then letters, digits, '+', '-' or '.', then ':', all before
// the first '/'.
bool hasScheme(std::string_view target) {
    if (target.empty() || !std::isalpha(static_cast<unsigned char>(target[0]))) return false;
    for (char c : target) {
        if (c == ':') return true;
        // A '/' is not in the allowed set, so it ends the search: "a/b:c" has no scheme, while
        // "C:" counts as one. The cast is needed because isalnum is undefined for negative char
        // values.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> resolvePartName(std::string_view sourcePart, std::string_view target) {
    std::string decoded;
    for (size_t i = 0; i < target.size(); ++i) {
        // Needs two hex digits after the '%': "%20" gives 2 * 16 + 0 = 32, a space. An incomplete
        // or invalid escape such as "%4" or "%zz" is kept as written.
        if (target[i] == '%' && i + 2 < target.size() && hexValue(target[i + 1]) >= 0 &&
            hexValue(target[i + 2]) >= 0) {
            decoded.push_back(
                static_cast<char>(hexValue(target[i + 1]) * 16 + hexValue(target[i + 2])));
            i += 2;
        } else {
            decoded.push_back(target[i] == '\\' ? '/' : target[i]);
        }
    }
    // Tested after decoding, so that an escaped colon or slash, as in "file%3A", is seen as well.
    if (hasScheme(decoded) || decoded.compare(0, 2, "//") == 0) return std::nullopt;
    std::string path;
    if (!decoded.empty() && decoded[0] == '/') {
        path = decoded.substr(1);
    } else {
        // The owner's folder keeps its slash: "xl/workbook.xml" with "worksheets/sheet1.xml" gives
        // "xl/worksheets/sheet1.xml". An owner without a folder, or the package itself, adds
        // nothing.
        size_t slash = sourcePart.rfind('/');
        path =
            (slash == std::string_view::npos ? "" : std::string(sourcePart.substr(0, slash + 1))) +
            decoded;
    }
    // The segments work as a stack. From "xl/workbook.xml", "../media/a.png" pushes "xl", pops it
    // and ends as "media/a.png"; "../../a.png" finds the stack empty at the second ".." and is
    // refused.
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (segments.empty()) return std::nullopt;
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& s : segments) {
        if (!out.empty()) out += '/';
        out += s;
    }
    return out;
}

std::string resolveTarget(std::string_view sourcePart, std::string_view target,
                          const std::string& packagePath) {
    std::optional<std::string> part = resolvePartName(sourcePart, target);
    if (!part) {
        // An empty source means the package itself, so there is no part to name in the message.
        std::string from =
            sourcePart.empty() ? "" : " (named in part \"" + std::string(sourcePart) + "\")";
        throw Failure(ErrorNumber::WorkbookCannotBeOpened, "file \"" + packagePath + "\": \"" +
                                                               std::string(target) + "\"" + from +
                                                               " is outside the package");
    }
    return *part;
}

bool isRelationshipsPart(std::string_view partName) {
    std::string name = Package::normalizedName(partName);
    constexpr std::string_view kFolder = "_rels/", kExtension = ".rels";
    if (name.size() < kExtension.size() ||
        name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) != 0) {
        return false;
    }
    size_t slash = name.rfind('/');
    if (slash == std::string::npos) return false;
    std::string_view folder = std::string_view(name).substr(0, slash + 1);
    // Compares one character more than the folder name, so that a whole segment must match:
    // "xl/_rels/" passes and "xl/my_rels/" does not.
    return folder == kFolder || (folder.size() > kFolder.size() &&
                                 folder.substr(folder.size() - kFolder.size() - 1) == "/_rels/");
}

bool relationshipTypeIs(const std::string& type, std::string_view suffix) {
    // The size test comes first and keeps the index of the slash from wrapping below zero. With
    // the suffix "worksheet", a type ending in "/worksheet" matches and one ending in
    // "/myworksheet" does not.
    return type.size() > suffix.size() && type[type.size() - suffix.size() - 1] == '/' &&
           std::string_view(type).substr(type.size() - suffix.size()) == suffix;
}

std::vector<Relationship> readRelationships(const Package& package, std::string_view partName) {
    std::vector<Relationship> out;
    std::string relsPart = relationshipsPartOf(partName);
    if (!package.has(relsPart)) return out;
    XmlDocument doc = XmlDocument::parse(package, relsPart, kMaxSmallPartBytes);
    for (pugi::xml_node node : doc.root().children()) {
        if (node.type() != pugi::node_element || localName(node) != "Relationship") continue;
        Relationship rel;
        rel.id = node.attribute("Id").value();
        rel.type = node.attribute("Type").value();
        rel.target = node.attribute("Target").value();
        // The match is exact; a missing or different TargetMode makes the relationship internal,
        // and its target must then resolve.
        rel.external = std::string_view(node.attribute("TargetMode").value()) == "External";
        if (!rel.external) {
            // Resolved against the owning part, not against the relationships part in its "_rels"
            // folder. One target outside the package fails the whole reading.
            std::optional<std::string> part = resolvePartName(partName, rel.target);
            if (!part) {
                throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                              "file \"" + package.path() + "\": part \"" + relsPart +
                                  "\" relationship \"" + rel.id +
                                  "\" points outside the package (\"" + rel.target + "\")");
            }
            rel.partName = std::move(*part);
        }
        out.push_back(std::move(rel));
    }
    return out;
}

}  // namespace cs
