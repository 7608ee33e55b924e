#include "workbook/xlsx_write/content_types_edit.h"

#include "base/failure.h"
#include "workbook/package/package.h"
#include "workbook/xlsx_read/relationships.h"
#include "workbook/xlsx_write/relationships_edit.h"
#include "workbook/xml/namespaces.h"

namespace cs {

void setContentTypeOverride(XmlDocument& contentTypes, const std::string& partName,
                            std::string_view contentType, const std::string& packagePath) {
    pugi::xml_node root = contentTypes.root();
    if (localName(root) != "Types" || namespaceOf(root) != kContentTypesNs) {
        throw Failure(ErrorNumber::WorkbookCannotBeOpened, "file \"" + packagePath + "\": part \"" +
                                                               std::string(kContentTypesPart) +
                                                               "\" is not a content types part");
    }
    std::string key = Package::normalizedName(partName);
    std::string type(contentType);
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element || localName(node) != "Override") continue;
        // Override names are URIs: "%20" and the like name the same part as the decoded form.
        std::string named = resolveTarget("", node.attribute("PartName").value(), packagePath);
        if (Package::normalizedName(named) != key) continue;
        pugi::xml_attribute attribute = node.attribute("ContentType");
        if (!attribute) attribute = node.append_attribute("ContentType");
        attribute.set_value(type.c_str());
        return;
    }
    std::string prefix;
    prefixFor(root, kContentTypesNs, prefix);
    pugi::xml_node added = root.append_child((prefix + "Override").c_str());
    added.append_attribute("PartName").set_value(("/" + partNameUri(partName)).c_str());
    added.append_attribute("ContentType").set_value(type.c_str());
}

}  // namespace cs
