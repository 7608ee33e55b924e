/*
 * Looks up a part's content type in one pass over the children of the content-types part,
 * comparing normalized names on both sides.
 */
#include "workbook/xlsx_read/part_content_type.h"

#include "workbook/limits.h"
#include "workbook/package/package.h"
#include "workbook/xml/namespaces.h"
#include "workbook/xml/xml_document.h"

namespace cs {

std::string contentTypeOfPart(const Package& package, std::string_view partName) {
    static constexpr const char* kPart = "[Content_Types].xml";
    if (!package.has(kPart)) return {};
    XmlDocument doc = XmlDocument::parse(package, kPart, kMaxSmallPartBytes);
    std::string key = Package::normalizedName(partName);
    // A dot counts only after the last slash: "xl/sheet1.xml" gives "xml", while "a.b/part" has no
    // extension and can match only an Override.
    std::size_t slash = key.rfind('/');
    std::size_t dot = key.rfind('.');
    std::string extension = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                ? ""
                                : key.substr(dot + 1);
    std::string byExtension;
    for (pugi::xml_node node : doc.root().children()) {
        if (node.type() != pugi::node_element || namespaceOf(node) != kContentTypesNs) continue;
        std::string_view local = localName(node);
        // An Override ends the search at once, even after a matching Default was seen.
        if (local == "Override" &&
            Package::normalizedName(node.attribute("PartName").value()) == key) {
            return node.attribute("ContentType").value();
        }
        // Only remembered, since an Override may still follow; the first Default with a non-empty
        // type wins.
        if (local == "Default" && byExtension.empty() && !extension.empty() &&
            Package::normalizedName(node.attribute("Extension").value()) == extension) {
            byExtension = node.attribute("ContentType").value();
        }
    }
    return byExtension;
}

}  // namespace cs
