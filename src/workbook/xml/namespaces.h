#pragma once

#include <string_view>

namespace cs {

// The two flavours of the spreadsheet format name the same things with different URIs;
// elements are matched by URI, never by prefix.
struct Namespaces {
    std::string_view spreadsheet;    // worksheet, workbook, sst, styles
    std::string_view relationships;  // r:id attributes and relationship types
};

inline constexpr Namespaces kTransitional{
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships"};
inline constexpr Namespaces kStrict{"http://purl.oclc.org/ooxml/spreadsheetml/main",
                                    "http://purl.oclc.org/ooxml/officeDocument/relationships"};

// The declaration that starts every part this program writes.
inline constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

inline constexpr std::string_view kPackageRelationshipsNs =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view kContentTypesNs =
    "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr std::string_view kWorksheetContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
inline constexpr std::string_view kStylesContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
inline constexpr std::string_view kSharedStringsContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";

// The flavour whose spreadsheet namespace is `uri`, or nullptr.
inline const Namespaces* namespacesFor(std::string_view uri) {
    if (uri == kTransitional.spreadsheet) return &kTransitional;
    if (uri == kStrict.spreadsheet) return &kStrict;
    return nullptr;
}

}  // namespace cs
