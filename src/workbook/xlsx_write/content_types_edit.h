#pragma once

#include <string>
#include <string_view>

#include "workbook/xml/xml_document.h"

namespace cs {

// The name of the package's content types part.
inline constexpr std::string_view kContentTypesPart = "[Content_Types].xml";

// Gives part `partName` (no leading '/') the content type `contentType` through an Override,
// correcting one the part already has (names compared as the package compares them). A root
// that is not a content types part is error 1004.
void setContentTypeOverride(XmlDocument& contentTypes, const std::string& partName,
                            std::string_view contentType, const std::string& packagePath);

}  // namespace cs
