#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace cs {

class Package;

// A small package part parsed into a tree for reading or editing in place. Everything that is
// not edited (comments, processing instructions, unknown elements, extension lists) is kept
// and written back. A DTD of any kind, nesting past the limit or malformed XML is error 1004
// naming the part.
class XmlDocument {
  public:
    static XmlDocument parse(const Package& package, const std::string& partName,
                             std::uint64_t limit);
    static XmlDocument parse(std::string bytes, const std::string& packagePath,
                             const std::string& partName);

    pugi::xml_node root() const { return document_->document_element(); }
    pugi::xml_document& document() { return *document_; }
    // The document as UTF-8 bytes, with its declaration, unindented.
    std::string save() const;

  private:
    std::unique_ptr<pugi::xml_document> document_;
};

// The part of a qualified name after its prefix ("x:sheet" -> "sheet").
std::string_view localName(pugi::xml_node node);
std::string_view localName(std::string_view qualifiedName);
// The namespace URI of an element, resolved through the xmlns declarations in scope.
std::string_view namespaceOf(pugi::xml_node node);
// The namespace URI bound to `prefix` (empty: the default namespace) at `node`.
std::string_view namespaceForPrefix(pugi::xml_node node, std::string_view prefix);
// The prefix, with its colon, that `uri` has at `node` ("" for the default namespace), so that
// new elements are written in the document's own style; nullopt-like empty + false if unbound.
bool prefixFor(pugi::xml_node node, std::string_view uri, std::string& prefixWithColon);

// An attribute matched by namespace URI and local name ("r:id" in any prefix).
pugi::xml_attribute attributeNs(pugi::xml_node node, std::string_view uri, std::string_view local);

// Children elements matched by namespace URI and local name.
pugi::xml_node childNs(pugi::xml_node node, std::string_view uri, std::string_view local);

}  // namespace cs
