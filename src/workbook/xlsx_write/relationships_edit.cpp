#include "workbook/xlsx_write/relationships_edit.h"

#include <vector>

#include "base/failure.h"
#include "workbook/package/package.h"
#include "workbook/xml/namespaces.h"

namespace cs {

XmlDocument emptyRelationships(const std::string& packagePath, const std::string& partName) {
    std::string xml(kXmlDeclaration);
    xml += "<Relationships xmlns=\"";
    xml += kPackageRelationshipsNs;
    xml += "\"/>";
    return XmlDocument::parse(xml, packagePath, partName);
}

std::string addRelationship(XmlDocument& relationships, std::string_view type,
                            const std::string& target, const std::string& packagePath,
                            const std::string& partName) {
    pugi::xml_node root = relationships.root();
    if (localName(root) != "Relationships" || namespaceOf(root) != kPackageRelationshipsNs) {
        throw Failure(
            ErrorNumber::WorkbookCannotBeOpened,
            "file \"" + packagePath + "\": part \"" + partName + "\" is not a relationships part");
    }
    std::vector<std::string> ids;
    for (pugi::xml_node node : root.children()) {
        if (node.type() == pugi::node_element && localName(node) == "Relationship") {
            ids.push_back(Package::normalizedName(node.attribute("Id").value()));
        }
    }
    std::string id;
    for (std::size_t n = ids.size() + 1;; ++n) {
        id = "rId" + std::to_string(n);
        bool used = false;
        for (const std::string& other : ids) used = used || other == Package::normalizedName(id);
        if (!used) break;
    }
    std::string prefix;
    prefixFor(root, kPackageRelationshipsNs, prefix);
    pugi::xml_node added = root.append_child((prefix + "Relationship").c_str());
    added.append_attribute("Id").set_value(id.c_str());
    added.append_attribute("Type").set_value(std::string(type).c_str());
    added.append_attribute("Target").set_value(target.c_str());
    return id;
}

std::string partNameUri(std::string_view partName) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : partName) {
        unsigned char b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~' || b == '/') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

std::string relativeTarget(std::string_view sourcePart, std::string_view partName) {
    std::size_t slash = sourcePart.rfind('/');
    std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : sourcePart.substr(0, slash + 1);
    if (partName.substr(0, folder.size()) == folder) {
        return partNameUri(partName.substr(folder.size()));
    }
    return "/" + partNameUri(partName);
}

}  // namespace cs
