#include "workbook/xlsx_write/styles_part.h"

#include <algorithm>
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

// The n-th `item` child of `list`, or an empty node.
pugi::xml_node nthChild(pugi::xml_node list, std::string_view uri, std::string_view item, int n) {
    for (pugi::xml_node child : list.children()) {
        if (child.type() == pugi::node_element && localName(child) == item &&
            namespaceOf(child) == uri && n-- == 0) {
            return child;
        }
    }
    return pugi::xml_node();
}

void setAttribute(pugi::xml_node node, const char* name, const char* value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    attribute.set_value(value);
}

void setAttribute(pugi::xml_node node, const char* name, int value) {
    setAttribute(node, name, std::to_string(value).c_str());
}

// "FFRRGGBB", the opaque colour as the styles part writes it.
std::string argb(std::uint32_t rgb) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "FF";
    for (int shift = 20; shift >= 0; shift -= 4) out += kHex[(rgb >> shift) & 0xF];
    return out;
}

// The lists every cell format points into, made complete enough for format 0 to point at a
// font, a fill and a border.
struct StyleLists {
    pugi::xml_node fonts, fills, cellXfs;
};

StyleLists ensureLists(pugi::xml_node root, const StylesContext& context) {
    StyleLists lists;
    lists.fonts = ensureList(
        root, "fonts", "font",
        "<{p}font><{p}sz val=\"11\"/><{p}name val=\"Calibri\"/><{p}family val=\"2\"/></{p}font>",
        context);
    lists.fills = ensureList(root, "fills", "fill",
                             "<{p}fill><{p}patternFill patternType=\"none\"/></{p}fill>"
                             "<{p}fill><{p}patternFill patternType=\"gray125\"/></{p}fill>",
                             context);
    ensureList(root, "borders", "border",
               "<{p}border><{p}left/><{p}right/><{p}top/><{p}bottom/><{p}diagonal/></{p}border>",
               context);
    ensureList(root, "cellStyleXfs", "xf",
               "<{p}xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>", context);
    lists.cellXfs = ensureList(
        root, "cellXfs", "xf",
        "<{p}xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>", context);
    return lists;
}

// The font of format 0 in bold, added to the fonts; returns its index.
int addBoldFont(StyleLists& lists, pugi::xml_node format0, const StylesContext& context) {
    const std::string_view uri = context.uri;
    int count = countChildren(lists.fonts, uri, "font");
    pugi::xml_node base = nthChild(lists.fonts, uri, "font", format0.attribute("fontId").as_int());
    if (!base) base = nthChild(lists.fonts, uri, "font", 0);
    pugi::xml_node font = lists.fonts.append_copy(base);
    if (!childNs(font, uri, "b")) {
        // <b> comes first, as the spreadsheet writes it.
        font.prepend_child((prefixAt(font, uri) + "b").c_str());
    }
    setCount(lists.fonts, count + 1);
    return count;
}

// A solid fill of `rgb`, added to the fills; returns its index.
int addSolidFill(StyleLists& lists, std::uint32_t rgb, const StylesContext& context) {
    int count = countChildren(lists.fills, context.uri, "fill");
    appendFragment(lists.fills,
                   "<{p}fill><{p}patternFill patternType=\"solid\"><{p}fgColor rgb=\"" + argb(rgb) +
                       "\"/><{p}bgColor indexed=\"64\"/></{p}patternFill></{p}fill>",
                   context);
    setCount(lists.fills, count + 1);
    return count;
}

// The number format that shows `places` decimal places: 0 and 0.00 are built in (1 and 2), any
// other is "0.000..." in <numFmts>, reused when the part has it already, else added with the
// next id from 164, where the part's own ids start.
int numberFormatId(pugi::xml_node root, int places, const StylesContext& context) {
    if (places == 0) return 1;
    if (places == 2) return 2;
    const std::string code = "0." + std::string(static_cast<std::size_t>(places), '0');
    pugi::xml_node list = childNs(root, context.uri, "numFmts");
    if (!list) {
        // First among the children of <styleSheet>.
        list = root.prepend_child((prefixAt(root, context.uri) + "numFmts").c_str());
    }
    int next = 164;
    for (pugi::xml_node child : list.children()) {
        if (child.type() != pugi::node_element || localName(child) != "numFmt" ||
            namespaceOf(child) != context.uri) {
            continue;
        }
        const int id = child.attribute("numFmtId").as_int();
        if (code == child.attribute("formatCode").value()) return id;
        next = std::max(next, id + 1);
    }
    appendFragment(
        list, "<{p}numFmt numFmtId=\"" + std::to_string(next) + "\" formatCode=\"" + code + "\"/>",
        context);
    setCount(list, countChildren(list, context.uri, "numFmt"));
    return next;
}

FormattedStyles editExisting(const std::string& xml, const StylesContext& base,
                             const std::vector<CellLook>& looks) {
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
    StyleLists lists = ensureLists(root, context);
    pugi::xml_node format0 = childNs(lists.cellXfs, ownUri, "xf");

    FormattedStyles styles;
    int boldFont = -1;
    std::map<std::uint32_t, int> fills;
    for (const CellLook& look : looks) {
        if (styles.index.count(look) != 0) continue;
        // Each format is format 0 changed as the spreadsheet changes a cell that carries no
        // format of its own when it centres it, makes it bold or fills it.
        int index = countChildren(lists.cellXfs, ownUri, "xf");
        pugi::xml_node xf = lists.cellXfs.append_copy(format0);
        if (look.centred) {
            pugi::xml_node alignment = childNs(xf, ownUri, "alignment");
            if (!alignment) {
                // <alignment> comes first among the children of <xf>.
                alignment = xf.prepend_child((prefixAt(xf, ownUri) + "alignment").c_str());
            }
            setAttribute(alignment, "horizontal", "center");
            setAttribute(xf, "applyAlignment", "1");
        }
        if (look.bold) {
            if (boldFont < 0) boldFont = addBoldFont(lists, format0, context);
            setAttribute(xf, "fontId", boldFont);
            setAttribute(xf, "applyFont", "1");
        }
        if (look.fill) {
            auto fill = fills.find(*look.fill);
            if (fill == fills.end()) {
                fill = fills.emplace(*look.fill, addSolidFill(lists, *look.fill, context)).first;
            }
            setAttribute(xf, "fillId", fill->second);
            setAttribute(xf, "applyFill", "1");
        }
        if (look.places >= 0) {
            setAttribute(xf, "numFmtId", numberFormatId(root, look.places, context));
            setAttribute(xf, "applyNumberFormat", "1");
        }
        setCount(lists.cellXfs, index + 1);
        styles.index[look] = index;
    }
    styles.xml = document.save();
    return styles;
}

// A minimal styles part in the flavour `namespaces`: one font, the two fills every part starts
// with, one border and format 0.
std::string minimalStyles(const Namespaces& namespaces) {
    std::string xml(kXmlDeclaration);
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
        "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
        "xfId=\"0\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
        "</cellStyles>"
        "</styleSheet>";
    return xml;
}

}  // namespace

FormattedStyles withCellFormats(const std::string* existingXml, const std::string& packagePath,
                                const std::string& partName, const Namespaces& namespaces,
                                const std::vector<CellLook>& looks) {
    const StylesContext context{{}, packagePath, partName};
    if (existingXml != nullptr) return editExisting(*existingXml, context, looks);
    return editExisting(minimalStyles(namespaces), context, looks);
}

CentredStyles withCentredFormat(const std::string* existingXml, const std::string& packagePath,
                                const std::string& partName, const Namespaces& namespaces) {
    CellLook centred;
    centred.centred = true;
    FormattedStyles styles =
        withCellFormats(existingXml, packagePath, partName, namespaces, {centred});
    return CentredStyles{std::move(styles.xml), styles.index.at(centred)};
}

}  // namespace cs
