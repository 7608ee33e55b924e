#pragma once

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
// A target that climbs above the package root is error 1004.
std::string resolveTarget(std::string_view sourcePart, std::string_view target,
                          const std::string& packagePath);

// The relationships of `partName`; an absent relationships part gives none. Malformed XML, a
// DTD, or a target outside the package is error 1004 naming the part.
std::vector<Relationship> readRelationships(const Package& package, std::string_view partName);

// True when `type` ends with `/suffix` (the transitional and strict URIs differ only before it).
bool relationshipTypeIs(const std::string& type, std::string_view suffix);

}  // namespace cs
