#pragma once

#include <string>
#include <string_view>

#include "workbook/xml/xml_document.h"

namespace cs {

// A relationships part with no relationships, for a part that had none.
XmlDocument emptyRelationships(const std::string& packagePath, const std::string& partName);

// Adds a relationship of `type` to `target` under an Id no other relationship of the part has
// (compared ignoring case, as some readers do), and returns that Id. A root that is not a
// relationships part is error 1004.
std::string addRelationship(XmlDocument& relationships, std::string_view type,
                            const std::string& target, const std::string& packagePath,
                            const std::string& partName);

// A part name written as a URI path: bytes other than letters, digits, "-._~" and "/" as %XX.
std::string partNameUri(std::string_view partName);

// The relationship target that leads from `sourcePart` to `partName`: relative when the part is
// in the source's folder or below it, absolute from the package root otherwise.
std::string relativeTarget(std::string_view sourcePart, std::string_view partName);

}  // namespace cs
