#pragma once

#include <string>
#include <vector>

#include "workbook/xml/xml_document.h"

namespace cs {

// The relationship types (after the last '/') of the extended (application) properties part in
// the two flavours.
inline constexpr std::string_view kExtendedPropertiesType = "extended-properties";
inline constexpr std::string_view kExtendedPropertiesStrictType = "extendedProperties";

// Lists a new worksheet titled `title` in the application properties: one more in the
// worksheets' count of <HeadingPairs> and its title at the end of their run in
// <TitlesOfParts>, vector sizes updated. The worksheets' heading is "Worksheets", or in a
// translated part the heading whose titles are `worksheetTitles`. Returns false, changing
// nothing, when the part does not have that structure.
bool addWorksheetTitle(XmlDocument& app, const std::string& title,
                       const std::vector<std::string>& worksheetTitles);

}  // namespace cs
