#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

class Package;

struct Relationship {
    std::string id;
    std::string type;    // full type URI
    std::string target;  // as written
    bool external = false;
    std::string partName;  // the resolved part name (no leading '/'), empty when external
};

// The relationships part that belongs to `partName`: "xl/workbook.xml" ->
// "xl/_rels/workbook.xml.rels",
// "" (the package) -> "_rels/.rels".
std::string relationshipsPartOf(std::string_view partName);

// Resolves a relationship target against the part that owns it: relative targets from that
// part's folder, absolute ones ("/xl/...") from the package root, "%20" escapes decoded.
// nullopt when the target leads outside the package: above its root, or to a URI with a
// scheme ("file:", "C:") or a host ("//server/...").
std::optional<std::string> resolvePartName(std::string_view sourcePart, std::string_view target);
// The same; a target outside the package is error 1004.
std::string resolveTarget(std::string_view sourcePart, std::string_view target,
                          const std::string& packagePath);

// Whether `partName` is a relationships part ("_rels/.rels", "xl/_rels/workbook.xml.rels").
bool isRelationshipsPart(std::string_view partName);

// The relationships of `partName`; an absent relationships part gives none. Malformed XML, a
// DTD, or an internal target outside the package is error 1004 naming the relationships part.
std::vector<Relationship> readRelationships(const Package& package, std::string_view partName);

// True when `type` ends with `/suffix` (the transitional and strict URIs differ only before it).
bool relationshipTypeIs(const std::string& type, std::string_view suffix);

}  // namespace cs
