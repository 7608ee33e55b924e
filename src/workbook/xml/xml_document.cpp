/*
 * Loads a package part into a pugixml tree, refuses what a workbook part may not contain, and
 * writes the tree back as UTF-8. Both parse overloads end in the one that takes bytes, which
 * throws a Failure naming the file and part. The free functions add namespace lookup, which
 * pugixml lacks: they climb from a node through its parents to the nearest matching xmlns
 * attribute. Nothing is cached, so their answers follow edits to the tree.
 */
#include "workbook/xml/xml_document.h"

#include <sstream>
#include <vector>

#include "base/failure.h"
#include "workbook/limits.h"
#include "workbook/package/package.h"
#include "workbook/xml/namespaces.h"

namespace cs {
namespace {

// Builds the error and leaves the throw to the caller. The reason continues the sentence after the
// part's name, as in: file "a.xlsx": part "p.xml" has no root element.
Failure malformed(const std::string& packagePath, const std::string& partName,
                  const std::string& why) {
    return Failure(ErrorNumber::WorkbookCannotBeOpened,
                   "file \"" + packagePath + "\": part \"" + partName + "\" " + why);
}

// Depth of the deepest element, walked without recursion so a deep document cannot overflow
// the stack here either.
int maximumDepth(pugi::xml_node root) {
    int deepest = 0;
    // The document node itself counts as 0, which puts the root element at 1.
    std::vector<std::pair<pugi::xml_node, int>> pending{{root, 0}};
    while (!pending.empty()) {
        // Copies the entry, as pop_back destroys the one in the vector.
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > deepest) deepest = depth;
        // Stops at the first node past the limit. The result is then kMaxXmlDepth + 1, not the
        // full depth, which is enough for the caller's comparison and bounds the work on a very
        // deep tree.
        if (deepest > kMaxXmlDepth) return deepest;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            pending.emplace_back(child, depth + 1);
        }
    }
    return deepest;
}

}  // namespace

// The limit goes to the package read, so it applies before parsing starts.
XmlDocument XmlDocument::parse(const Package& package, const std::string& partName,
                               std::uint64_t limit) {
    return parse(package.read(partName, limit), package.path(), partName);
}

XmlDocument XmlDocument::parse(std::string bytes, const std::string& packagePath,
                               const std::string& partName) {
    XmlDocument out;
    // The tree is on the heap, so moving the XmlDocument moves only the pointer and node handles
    // taken from it stay valid.
    out.document_ = std::make_unique<pugi::xml_document>();
    // parse_doctype keeps a DTD as a node so that we can see it and refuse it; pugixml never
    // expands entities other than the five predefined ones and character references.
    unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                       pugi::parse_pi | pugi::parse_doctype | pugi::parse_ws_pcdata_single;
    // load_buffer parses its own copy, so bytes may go away on return. The options keep
    // declarations, comments and processing instructions as nodes so that save can write them
    // back; text of blanks alone is kept only where it is its parent's sole child.
    pugi::xml_parse_result result =
        out.document_->load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
    if (!result) {
        throw malformed(packagePath, partName,
                        std::string("is not well-formed XML (") + result.description() +
                            " at byte " + std::to_string(result.offset) + ")");
    }
    // A DTD can stand only beside the root element, so the document's direct children are enough
    // to look at.
    for (pugi::xml_node node = out.document_->first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype) {
            throw malformed(packagePath, partName, "has a DTD, which workbooks never have");
        }
    }
    if (!out.document_->document_element())
        throw malformed(packagePath, partName, "has no root element");
    if (maximumDepth(*out.document_) > kMaxXmlDepth) {
        throw malformed(packagePath, partName,
                        "nests deeper than " + std::to_string(kMaxXmlDepth) + " elements");
    }
    return out;
}

std::string XmlDocument::save() const {
    std::ostringstream stream;
    // format_raw adds no indentation or line breaks, which could otherwise become part of the
    // content. format_no_declaration stops pugixml from adding a default declaration; one that is
    // already in the tree is still written.
    document_->save(stream, "", pugi::format_raw | pugi::format_no_declaration,
                    pugi::encoding_utf8);
    std::string body = stream.str();
    // Keep the part's own declaration when it had one (pugixml stores it as a node).
    bool hasDeclaration = document_->first_child().type() == pugi::node_declaration;
    // A declaration can only be the very first thing in a document, so testing the first child is
    // enough.
    if (!hasDeclaration) return std::string(kXmlDeclaration) + body;
    return body;
}

std::string_view localName(std::string_view qualifiedName) {
    size_t colon = qualifiedName.find(':');
    // The result is a view into the argument, so it lives no longer than the string passed in.
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

std::string_view localName(pugi::xml_node node) {
    return localName(std::string_view(node.name()));
}

// The nearest declaration wins, as inner ones hide outer ones. The climb ends at the document
// node, which is not an element. An unbound prefix and xmlns="" both give an empty view.
std::string_view namespaceForPrefix(pugi::xml_node node, std::string_view prefix) {
    std::string attributeName = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
        pugi::xml_attribute a = n.attribute(attributeName.c_str());
        if (a) return a.value();
    }
    return {};
}

// An element without a prefix takes the default namespace, which the empty prefix asks for.
std::string_view namespaceOf(pugi::xml_node node) {
    std::string_view name = node.name();
    size_t colon = name.find(':');
    return namespaceForPrefix(
        node, colon == std::string_view::npos ? std::string_view() : name.substr(0, colon));
}

// Looks for a declaration of the URI from the node outwards, so the nearest usable one is chosen.
// prefixWithColon is written only on success.
bool prefixFor(pugi::xml_node node, std::string_view uri, std::string& prefixWithColon) {
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
        for (pugi::xml_attribute a : n.attributes()) {
            std::string_view name = a.name();
            // Any attribute might happen to hold this value, so the name is checked next to see
            // whether it is a declaration.
            if (uri != a.value()) continue;
            std::string candidate;
            if (name == "xmlns") {
                candidate = "";
            } else if (name.substr(0, 6) == "xmlns:") {
                candidate = std::string(name.substr(6)) + ":";
            } else {
                continue;
            }
            // The binding must still be in force at `node` (not shadowed nearer to it).
            std::string_view prefix =
                candidate.empty() ? std::string_view()
                                  : std::string_view(candidate).substr(0, candidate.size() - 1);
            // With xmlns:x="A" on an outer element and xmlns:x="B" nearer to the node, a search
            // for A reaches the outer x, but x means B at the node. That candidate is passed over
            // and the search goes on.
            if (namespaceForPrefix(node, prefix) == uri) {
                prefixWithColon = candidate;
                return true;
            }
        }
    }
    return false;
}

pugi::xml_attribute attributeNs(pugi::xml_node node, std::string_view uri, std::string_view local) {
    for (pugi::xml_attribute a : node.attributes()) {
        std::string_view name = a.name();
        size_t colon = name.find(':');
        if (colon == std::string_view::npos) continue;  // unprefixed attributes have no namespace
        if (name.substr(colon + 1) != local) continue;
        // xmlns:id declares a prefix called id; it is not an attribute with the local name id.
        if (name.substr(0, colon) == "xmlns") continue;
        if (namespaceForPrefix(node, name.substr(0, colon)) == uri) return a;
    }
    // An empty handle, which tests as false.
    return {};
}

// Looks at direct children only and returns the first match, or an empty handle. The local name is
// compared first, since finding the namespace may climb to the root. That lookup starts at the
// child, so a declaration on the child itself counts.
pugi::xml_node childNs(pugi::xml_node node, std::string_view uri, std::string_view local) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && localName(child) == local &&
            namespaceOf(child) == uri) {
            return child;
        }
    }
    return {};
}

}  // namespace cs
