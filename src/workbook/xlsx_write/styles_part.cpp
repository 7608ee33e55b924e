#include "workbook/xlsx_write/styles_part.h"

#include <array>
#include <string_view>

#include "base/failure.h"
#include "workbook/xml/xml_document.h"

namespace cs {
namespace {

// The children of <styleSheet> in the order the schema requires.
constexpr std::array<std::string_view, 11> kStyleSheetOrder = {
    "numFmts",    "fonts", "fills",       "borders", "cellStyleXfs", "cellXfs",
    "cellStyles", "dxfs",  "tableStyles", "colors",  "extLst"};

int orderOf(std::string_view local) {
    for (std::size_t i = 0; i < kStyleSheetOrder.size(); ++i) {
        if (kStyleSheetOrder[i] == local) return static_cast<int>(i);
    }
    return -1;
}

struct StylesContext {
    std::string_view uri;
    const std::string& packagePath;
    const std::string& partName;
};

std::string prefixAt(pugi::xml_node node, std::string_view uri) {
    std::string prefix;
    prefixFor(node, uri, prefix);
    return prefix;
}

// Appends `fragment` (elements written with `{p}` where the prefix goes) to `parent`.
void appendFragment(pugi::xml_node parent, const std::string& fragment,
                    const StylesContext& context) {
    std::string prefix = prefixAt(parent, context.uri);
    std::string expanded;
    for (std::size_t i = 0; i < fragment.size(); ++i) {
        if (fragment.compare(i, 3, "{p}") == 0) {
            expanded += prefix;
            i += 2;
        } else {
            expanded += fragment[i];
        }
    }
    if (!parent.append_buffer(expanded.data(), expanded.size())) {
        throw Failure(ErrorNumber::WorkbookCannotBeOpened, "file \"" + context.packagePath +
                                                               "\": part \"" + context.partName +
                                                               "\" cannot be extended");
    }
}

int countChildren(pugi::xml_node list, std::string_view uri, std::string_view item) {
    int count = 0;
    for (pugi::xml_node child : list.children()) {
        if (child.type() == pugi::node_element && localName(child) == item &&
            namespaceOf(child) == uri) {
            ++count;
        }
    }
    return count;
}

void setCount(pugi::xml_node list, int count) {
    pugi::xml_attribute attribute = list.attribute("count");
    if (!attribute) attribute = list.append_attribute("count");
    attribute.set_value(count);
}

// The list element `name` of the styles sheet, created in its schema position when absent, and
// given `defaultItems` when it holds no `item`: format 0 must point at a font, fill and border.
pugi::xml_node ensureList(pugi::xml_node root, std::string_view name, std::string_view item,
                          const std::string& defaultItems, const StylesContext& context) {
    pugi::xml_node list = childNs(root, context.uri, name);
    if (!list) {
        std::string qualified = prefixAt(root, context.uri) + std::string(name);
        pugi::xml_node before;
        for (pugi::xml_node child : root.children()) {
            if (child.type() == pugi::node_element && namespaceOf(child) == context.uri &&
                orderOf(localName(child)) > orderOf(name)) {
                before = child;
                break;
            }
        }
        list = before ? root.insert_child_before(qualified.c_str(), before)
                      : root.append_child(qualified.c_str());
    }
    if (countChildren(list, context.uri, item) == 0) {
        appendFragment(list, defaultItems, context);
        setCount(list, countChildren(list, context.uri, item));
    }
    return list;
}

CentredStyles editExisting(const std::string& xml, const StylesContext& base) {
    XmlDocument document = XmlDocument::parse(xml, base.packagePath, base.partName);
    pugi::xml_node root = document.root();
    std::string_view uri = namespaceOf(root);
    if (localName(root) != "styleSheet" || namespacesFor(uri) == nullptr) {
        throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                      "file \"" + base.packagePath + "\": part \"" + base.partName +
                          "\" is not a spreadsheet styles part");
    }
    // The part's own flavour, which is the one its elements are in.
    std::string ownUri(uri);
    StylesContext context{ownUri, base.packagePath, base.partName};

    ensureList(
        root, "fonts", "font",
        "<{p}font><{p}sz val=\"11\"/><{p}name val=\"Calibri\"/><{p}family val=\"2\"/></{p}font>",
        context);
    ensureList(root, "fills", "fill",
               "<{p}fill><{p}patternFill patternType=\"none\"/></{p}fill>"
               "<{p}fill><{p}patternFill patternType=\"gray125\"/></{p}fill>",
               context);
    ensureList(root, "borders", "border",
               "<{p}border><{p}left/><{p}right/><{p}top/><{p}bottom/><{p}diagonal/></{p}border>",
               context);
    ensureList(root, "cellStyleXfs", "xf",
               "<{p}xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>", context);
    pugi::xml_node cellXfs = ensureList(
        root, "cellXfs", "xf",
        "<{p}xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>", context);

    // The centred format is the default one with its alignment changed, as the spreadsheet
    // does when it centres cells that carry no format of their own.
    int index = countChildren(cellXfs, ownUri, "xf");
    pugi::xml_node xf = cellXfs.append_copy(childNs(cellXfs, ownUri, "xf"));
    pugi::xml_node alignment = childNs(xf, ownUri, "alignment");
    if (!alignment) {
        // <alignment> comes first among the children of <xf>.
        alignment = xf.prepend_child((prefixAt(xf, ownUri) + "alignment").c_str());
    }
    pugi::xml_attribute horizontal = alignment.attribute("horizontal");
    if (!horizontal) horizontal = alignment.append_attribute("horizontal");
    horizontal.set_value("center");
    pugi::xml_attribute apply = xf.attribute("applyAlignment");
    if (!apply) apply = xf.append_attribute("applyAlignment");
    apply.set_value("1");
    setCount(cellXfs, index + 1);

    return CentredStyles{document.save(), index};
}

}  // namespace

CentredStyles withCentredFormat(const std::string* existingXml, const std::string& packagePath,
                                const std::string& partName, const Namespaces& namespaces) {
    if (existingXml != nullptr) {
        return editExisting(*existingXml, StylesContext{{}, packagePath, partName});
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    xml += "<styleSheet xmlns=\"";
    xml += namespaces.spreadsheet;
    xml +=
        "\">"
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/>"
        "</font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border>"
        "</borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
        "</cellStyleXfs>"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
        "xfId=\"0\"/>"
        "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
        "applyAlignment=\"1\"><alignment horizontal=\"center\"/></xf></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
        "</cellStyles>"
        "</styleSheet>";
    return CentredStyles{xml, 1};
}

}  // namespace cs
