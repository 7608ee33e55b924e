#pragma once

#include <string>
#include <string_view>

namespace cs {

class Package;

// The content type [Content_Types].xml gives a part: its Override, else the Default of its
// extension, else empty (also when the package has no content-types part). Part names and
// extensions match case-insensitively, as the package format requires.
std::string contentTypeOfPart(const Package& package, std::string_view partName);

}  // namespace cs
