#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "workbook/xml/xml_memory_budget.h"

struct XML_ParserStruct;

namespace cs {

class Package;

// An element or attribute name with its namespace resolved: the URI bound to its prefix
// (empty when it has none) and its local part. Valid during the callback that receives it.
struct XmlName {
    std::string_view uri;
    std::string_view local;
};

// What a streamed part is handed to. The callbacks may throw cs::Failure; the stream stops at
// once and rethrows it from feed() or finish().
class XmlStreamHandler {
  public:
    virtual ~XmlStreamHandler() = default;
    // `attributes` is expat's list: name, value, name, value, ..., nullptr. Unprefixed names
    // are plain ("r"); prefixed ones are "uri" kXmlNameSeparator "local".
    virtual void startElement(const XmlName& name, const char** attributes) = 0;
    virtual void endElement(const XmlName& name) = 0;
    // Text inside the current element, in pieces of any size, always UTF-8.
    virtual void characters(const char* data, std::size_t size) = 0;
};

// Between a namespace URI and a local name in expanded names. A control character cannot occur
// in a URI of a well-formed document, so the split is never ambiguous.
inline constexpr char kXmlNameSeparator = '\x01';

// Splits an expanded name into its URI and local part.
XmlName splitXmlName(const char* expandedName);

// The value of the unprefixed attribute `name`, or nullptr.
const char* findAttribute(const char** attributes, std::string_view name);
// The value of the attribute `local` in namespace `uri` (any prefix), or nullptr.
const char* findAttributeNs(const char** attributes, std::string_view uri, std::string_view local);

// A namespace-aware expat parser fed in chunks, for parts too large to hold as a tree. It
// refuses what a workbook never has and a hostile file might: a DTD (and with it every
// entity declaration), nesting deeper than kMaxXmlDepth, and a part that makes expat allocate
// more than its memory budget (XmlMemoryBudget). Every fault is error 1004 naming the package
// and the part.
class XmlStream {
  public:
    XmlStream(XmlStreamHandler& handler, std::string packagePath, std::string partName);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    void feed(const char* data, std::size_t size);
    // Ends the document; a truncated one is malformed.
    void finish();

    // "file "x.xlsx": part "xl/worksheets/sheet1.xml"", the place every message starts with.
    const std::string& place() const { return place_; }

  private:
    static void onStart(void* self, const char* name, const char** attributes);
    static void onEnd(void* self, const char* name);
    static void onCharacters(void* self, const char* data, int size);
    static void onDoctype(void* self, const char* name, const char* systemId, const char* publicId,
                          int hasInternalSubset);
    XmlName split(const char* expandedName);
    void stopWith(std::exception_ptr failure);
    void parse(const char* data, int size, bool final);

    XmlStreamHandler& handler_;
    std::string place_;
    XmlMemoryBudget budget_;  // before the parser, which frees its memory into it
    XML_ParserStruct* parser_ = nullptr;
    int depth_ = 0;
    std::string lastUri_;
    std::exception_ptr failure_;
};

// Streams a part of `package` through `handler` in bounded chunks; more than `limit` bytes is
// error 1004.
void streamXmlPart(const Package& package, const std::string& partName, std::uint64_t limit,
                   XmlStreamHandler& handler);

}  // namespace cs
