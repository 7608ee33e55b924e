#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/xml/namespaces.h"

namespace cs {

// An element's namespace as the readers of spreadsheet parts tell them apart.
enum class ElementNamespace : std::uint8_t {
    None,         // no namespace
    Spreadsheet,  // the spreadsheet namespace of either flavour
    Other,
};

inline ElementNamespace elementNamespace(std::string_view uri) {
    if (uri.empty()) return ElementNamespace::None;
    return namespacesFor(uri) != nullptr ? ElementNamespace::Spreadsheet : ElementNamespace::Other;
}

// The tokens of a usual cell one by one: what a walk's usualCell() does where it has no
// shortcut.
template <class Walk>
void reportCellTokens(Walk& walk, ElementNamespace ns, std::string_view r, std::string_view t,
                      bool hasValue, const char* text, std::size_t size) {
    walk.start(ns, "c", r, t);
    if (hasValue) {
        walk.start(ns, "v", std::string_view(), std::string_view());
        if (size != 0 && walk.wantsText()) walk.text(text, size);
        walk.end(ns);
    }
    walk.end(ns);
}

// A small XML scanner for the large parts of a workbook (a sheet's cell stream), several
// times faster than a general parser: it walks the inflated bytes as they come, in chunks of
// any size, looks at each byte about once and allocates nothing per element.
//
// It accepts a strict subset of XML and checks all of it as a parser would: UTF-8, characters
// allowed in XML, names, attribute syntax and duplicates, balanced tags, one root, references
// (the five predefined entities and character references), namespace prefixes resolved by
// URI, nesting at most kMaxXmlDepth deep. Whatever lies outside that subset, malformed or
// merely unusual (a DTD, CDATA, comments, processing instructions, an encoding other than
// UTF-8, non-ASCII names, a tag cut by chunk boundaries that grows past kMaxToken), makes it
// stop and say so: the
// reader then reads the part again with expat, which gives the exact result or the exact
// error. So for every document it accepts, it reports what expat would.
//
// It reports to a Walk:
//   void start(ElementNamespace ns, std::string_view local, std::string_view r,
//              std::string_view t);
//   void end(ElementNamespace ns);
//   bool wantsText() const;  // false: text here is only checked, not decoded or reported
//   void text(const char* data, std::size_t size);
//   // <c r t/> or <c r t><v>text</v></c> in the default namespace: start(c), start(v), text,
//   // end(v), end(c) in one call.
//   void usualCell(ElementNamespace ns, std::string_view r, std::string_view t, bool hasValue,
//                  const char* text, std::size_t size);
// where r and t are the element's unprefixed attributes of those names, with a null data()
// when it has none. The Walk may throw cs::Failure; it passes through feed().
template <class Walk>
class XmlScanner {
  public:
    // A token that the chunk boundaries cut is held until it is whole; one that grows past
    // this is left to expat.
    static constexpr std::size_t kMaxToken = 64 * 1024;
    // Limits of the subset; a part past them is left to expat.
    static constexpr std::size_t kMaxAttributes = 32;
    static constexpr std::size_t kMaxBindings = 64;
    static constexpr std::ptrdiff_t kMaxName = 256;

    explicit XmlScanner(Walk& walk);

    // Scans the next bytes of the part. False once the part holds something left to expat;
    // later calls then do nothing.
    bool feed(const char* data, std::size_t size);
    // After the last bytes: false when the part is not one complete document the scanner
    // accepts.
    bool finish();

  private:
    enum class Stage { Start, Prolog, Root, Epilog };
    struct Name {
        const char* begin;
        const char* colon;  // nullptr when unprefixed
        const char* end;
    };
    struct Attribute {
        Name name;
        const char* value;
        const char* valueEnd;
        bool plain;  // no reference and no white space to normalise
    };
    struct Open {
        std::uint32_t nameBegin;  // in names_
        std::uint32_t bindings;   // bindings_ in force before the element
        ElementNamespace ns;
        ElementNamespace defaultNs;  // the default namespace inside it
    };
    struct Binding {
        std::string prefix;  // empty for the default namespace
        std::string uri;
        ElementNamespace ns;
    };

    bool stop();
    bool scanCarry();
    const char* scan(const char* p, const char* end);
    const char* scanStart(const char* p, const char* end);
    const char* scanDeclaration(const char* p, const char* end);
    const char* scanText(const char* p, const char* end);
    const char* scanUsualCell(const char* p, const char* end);
    const char* scanStartTag(const char* p, const char* end);
    const char* scanPrefixedTag(const char* p, const char* end);
    const char* scanEndTag(const char* p, const char* end);
    const char* scanNameRest(const char* p, const char* end, Name& name);
    const char* scanValue(const char* p, const char* end, Attribute& attribute);
    const char* reference(const char* p, const char* end, char32_t& character);
    bool commitStartTag(const Name& element, std::size_t count, bool empty, bool namespaces);
    bool resolveNamespaces(const Name& element, std::size_t count, ElementNamespace& defaultNs,
                           ElementNamespace& ns);
    void endElement();
    bool resolve(std::string_view prefix, const Binding*& binding) const;
    std::string_view valueOf(const Attribute& attribute, std::string& decoded) {
        if (attribute.plain) {
            return std::string_view(attribute.value,
                                    static_cast<std::size_t>(attribute.valueEnd - attribute.value));
        }
        return decodedValue(attribute, decoded);
    }
    std::string_view decodedValue(const Attribute& attribute, std::string& decoded);

    // The result of a scanning step that cannot go on: the part is left to expat
    // (unsupported_ set), or the bytes ran out inside a token (unsupported_ clear).
    const char* unsupported() {
        unsupported_ = true;
        return nullptr;
    }
    static const char* incomplete() { return nullptr; }

    Walk& walk_;
    Stage stage_ = Stage::Start;
    bool unsupported_ = false;
    bool pendingCr_ = false;  // text ended in a CR that a following LF belongs to
    const char* bufferStart_ = nullptr;
    std::string carry_;           // a token the last bytes broke off
    std::size_t carryTried_ = 0;  // the carry's size when a try to complete it last failed
    // The open elements, and their names end to end.
    std::unique_ptr<Open[]> open_;
    std::size_t depth_ = 0;
    std::unique_ptr<char[]> names_;
    std::uint32_t namesSize_ = 0;
    std::vector<Binding> bindings_;
    std::array<Attribute, kMaxAttributes> attributes_{};
    std::string scratch_, rValue_, tValue_;  // decoded attribute values
};

}  // namespace cs
