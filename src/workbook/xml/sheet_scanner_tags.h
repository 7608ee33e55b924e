/*
 * Turns the bytes of start and end tags into walk_.start and walk_.end calls while checking names,
 * nesting and namespaces. A start tag is read whole into attributes_ before commitStartTag touches
 * the element stack, so a tag cut off by the end of the bytes leaves depth_, open_, names_ and
 * bindings_ as they were. Scanning functions return the position after what they read, or nullptr
 * when the bytes ran out or the input is left to expat; unsupported_ tells the two apart.
 * commitStartTag pushes one Open record, and endElement pops it and cuts names_ and bindings_ back
 * to the sizes stored there.
 */
#pragma once

// XmlScanner's general tag scanner: names, attributes, namespaces, start and end tags.
// Included by sheet_scanner_impl.h only.

#include <algorithm>
#include <cstring>

#include "workbook/limits.h"
#include "workbook/xml/sheet_scanner.h"
#include "workbook/xml/sheet_scanner_bytes.h"

namespace cs {

// The rest of a name whose first character is at name.begin: ASCII name characters, at most
// one colon with a name on each side.
template <class Walk>
const char* XmlScanner<Walk>::scanNameRest(const char* p, const char* end, Name& name) {
    for (;;) {
        // The end of the bytes doesn't end the name, since its next characters may still be to
        // come. A non-null return therefore points at a readable byte before end, and callers read
        // it without a check.
        if (p == end) return incomplete();
        if ((scanner_bytes::kClasses.name[scanner_bytes::byteAt(p)] & scanner_bytes::kNameChar) !=
            0) {
            ++p;
            continue;
        }
        if (*p != ':') break;
        // A second colon, as in "a:b:c", has no meaning as a qualified name.
        if (name.colon != nullptr) return unsupported();
        // The character after the colon has to be at hand, because it decides whether a local name
        // starts there.
        if (p + 1 == end) return incomplete();
        if ((scanner_bytes::kClasses.name[scanner_bytes::byteAt(p + 1)] &
             scanner_bytes::kNameStart) == 0)
            return unsupported();
        name.colon = p;
        // Steps over the colon and over the first character of the local name, which has just been
        // checked.
        p += 2;
    }
    // The limit covers the whole name, prefix and colon included; a name of exactly kMaxName bytes
    // passes.
    if (p - name.begin > kMaxName) return unsupported();
    name.end = p;
    return p;
}

// An attribute value from its opening quote; returns the position after the closing one.
template <class Walk>
const char* XmlScanner<Walk>::scanValue(const char* p, const char* end, Attribute& attribute) {
    // The value ends only at the same kind of quote that opened it.
    const char quote = *p++;
    attribute.value = p;
    // Stays true while the raw bytes are already the final value. A reference or a byte of class
    // kSpace clears it, since decodedValue may then give a different string.
    attribute.plain = true;
    for (;;) {
        while (p < end &&
               scanner_bytes::kClasses.value[scanner_bytes::byteAt(p)] == scanner_bytes::kPlain)
            ++p;
        if (p == end) return incomplete();
        switch (scanner_bytes::kClasses.value[scanner_bytes::byteAt(p)]) {
            case scanner_bytes::kQuote:
                // The other kind of quote is data: in "it's" the apostrophe is stepped over and
                // the value goes on.
                if (*p == quote) {
                    attribute.valueEnd = p;
                    return p + 1;
                }
                ++p;
                break;
            case scanner_bytes::kSpace:
                attribute.plain = false;
                ++p;
                break;
            case scanner_bytes::kAmpersand: {
                char32_t character = 0;
                // The decoded character is dropped here; the call checks the reference and finds
                // its end. That check is what lets decodedValue call reference again later without
                // testing for nullptr.
                p = reference(p, end, character);
                if (p == nullptr) return nullptr;
                attribute.plain = false;
                break;
            }
            case scanner_bytes::kMultibyte: {
                // A negative length means that the sequence is cut off by end, zero that it is not
                // valid UTF-8. A valid one leaves the value plain, as its bytes need no decoding.
                const int length = scanner_bytes::utf8Length(p, end);
                if (length < 0) return incomplete();
                if (length == 0) return unsupported();
                p += length;
                break;
            }
            default:
                return unsupported();
        }
    }
}

// A start tag. The usual one, an unprefixed name with unprefixed attributes, is read here in
// one pass; one with a colon or a namespace declaration anywhere goes to scanPrefixedTag.
template <class Walk>
const char* XmlScanner<Walk>::scanStartTag(const char* p, const char* end) {
    // The caller saw '<' and one more byte.
    const char* q = p + 1;
    const char* const nameBegin = q;
    if ((scanner_bytes::kClasses.name[scanner_bytes::byteAt(q)] & scanner_bytes::kNameStart) == 0)
        return unsupported();
    // The first character is already checked, so the loop steps before it tests.
    do {
        ++q;
    } while (q < end && (scanner_bytes::kClasses.name[scanner_bytes::byteAt(q)] &
                         scanner_bytes::kNameChar) != 0);
    if (q == end) return incomplete();
    // Passes p, not q: the tag is read again from its '<', so nothing found so far has to be
    // handed over.
    if (*q == ':') return scanPrefixedTag(p, end);
    if (q - nameBegin > kMaxName) return unsupported();
    const Name element{nameBegin, nullptr, q};
    std::size_t count = 0;
    bool empty = false;
    for (;;) {
        // At the top of each round q is before end. The checks after the name, after blanks and
        // after each value keep this true, so *q needs no test here.
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            // With '/' as the last byte at hand, "/>" can't be told from an error yet.
            if (q + 1 == end) return incomplete();
            if (q[1] != '>') return unsupported();
            q += 2;
            empty = true;
            break;
        }
        // Attributes stand apart from the name and from each other.
        if (!scanner_bytes::isSpace(*q)) return unsupported();
        do {
            if (++q == end) return incomplete();
        } while (scanner_bytes::isSpace(*q));
        // Blanks may also stand before the end of the tag, as in <c r="A1" >; the top of the loop
        // handles that end.
        if (*q == '>' || *q == '/') continue;
        if ((scanner_bytes::kClasses.name[scanner_bytes::byteAt(q)] & scanner_bytes::kNameStart) ==
            0)
            return unsupported();
        const char* attributeName = q;
        do {
            ++q;
        } while (q < end && (scanner_bytes::kClasses.name[scanner_bytes::byteAt(q)] &
                             scanner_bytes::kNameChar) != 0);
        if (q == end) return incomplete();
        const std::ptrdiff_t length = q - attributeName;
        // A colon covers both prefixed attributes and "xmlns:x"; the comparison catches the bare
        // "xmlns". Either one needs the namespace work that this pass leaves out, even when
        // earlier attributes are already stored, because scanPrefixedTag fills attributes_ again
        // from the first slot.
        if (*q == ':' || (length == 5 && std::memcmp(attributeName, "xmlns", 5) == 0)) {
            return scanPrefixedTag(p, end);
        }
        // Tested before the slot is taken, so the index stays below kMaxAttributes.
        if (length > kMaxName || count == kMaxAttributes) return unsupported();
        Attribute& attribute = attributes_[count++];
        attribute.name = Name{attributeName, nullptr, q};
        // Blanks are allowed on both sides of '=', so r = "A1" reads the same as r="A1".
        while (scanner_bytes::isSpace(*q)) {
            if (++q == end) return incomplete();
        }
        if (*q != '=') return unsupported();
        do {
            if (++q == end) return incomplete();
        } while (scanner_bytes::isSpace(*q));
        if (*q != '"' && *q != '\'') return unsupported();
        q = scanValue(q, end, attribute);
        if (q == nullptr) return nullptr;
        // The value may have ended on the last byte at hand, and the next round reads *q.
        if (q == end) return incomplete();
    }
    // False tells commitStartTag that neither the element nor an attribute has a prefix or
    // declares a namespace, so it can skip resolveNamespaces.
    if (!commitStartTag(element, count, empty, false)) return unsupported();
    return q;
}

// A start tag with a prefix or a namespace declaration somewhere in it.
template <class Walk>
const char* XmlScanner<Walk>::scanPrefixedTag(const char* p, const char* end) {
    const char* q = p + 1;
    Name element{q, nullptr, nullptr};
    // Starts one past the first character, which scanStartTag has already accepted as a name start
    // before coming here.
    q = scanNameRest(q + 1, end, element);
    if (q == nullptr) return nullptr;
    std::size_t count = 0;
    bool empty = false;
    for (;;) {
        // Covers both ways into a round that may leave q at end: the first one and the one after a
        // value.
        if (q == end) return incomplete();
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            if (q + 1 == end) return incomplete();
            if (q[1] != '>') return unsupported();
            q += 2;
            empty = true;
            break;
        }
        if (!scanner_bytes::isSpace(*q)) return unsupported();
        do {
            if (++q == end) return incomplete();
        } while (scanner_bytes::isSpace(*q));
        if (*q == '>' || *q == '/') continue;
        if (count == kMaxAttributes) return unsupported();
        if ((scanner_bytes::kClasses.name[scanner_bytes::byteAt(q)] & scanner_bytes::kNameStart) ==
            0)
            return unsupported();
        // The slot is filled in place but counted only once its value is complete.
        Attribute& attribute = attributes_[count];
        attribute.name = Name{q, nullptr, nullptr};
        q = scanNameRest(q + 1, end, attribute.name);
        if (q == nullptr) return nullptr;
        while (scanner_bytes::isSpace(*q)) {
            if (++q == end) return incomplete();
        }
        if (*q != '=') return unsupported();
        do {
            if (++q == end) return incomplete();
        } while (scanner_bytes::isSpace(*q));
        if (*q != '"' && *q != '\'') return unsupported();
        q = scanValue(q, end, attribute);
        if (q == nullptr) return nullptr;
        ++count;
    }
    if (!commitStartTag(element, count, empty, true)) return unsupported();
    return q;
}

// Searches from the newest binding back, so a declaration on an inner element hides an outer one
// of the same prefix. The binding handed out points into bindings_ and holds only until that
// vector next changes.
template <class Walk>
bool XmlScanner<Walk>::resolve(std::string_view prefix, const Binding*& binding) const {
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
        if (it->prefix == prefix) {
            binding = &*it;
            return true;
        }
    }
    return false;
}

// The namespace declarations of a tag, then its prefixes: every one bound, no two attributes
// with the same namespace and local name. False leaves the part to expat.
template <class Walk>
bool XmlScanner<Walk>::resolveNamespaces(const Name& element, std::size_t count,
                                         ElementNamespace& defaultNs, ElementNamespace& ns) {
    // Counts attributes with a prefix other than xmlns; at zero the second pass is skipped.
    std::size_t prefixed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Attribute& attribute = attributes_[i];
        const Name& name = attribute.name;
        std::string_view declared;
        if (name.colon == nullptr) {
            // An unprefixed attribute is in no namespace, whatever the default one is, so there is
            // nothing to resolve for it.
            if (scanner_bytes::viewOf(name.begin, name.end) != "xmlns") continue;
        } else {
            if (scanner_bytes::viewOf(name.begin, name.colon) != "xmlns") {
                ++prefixed;
                continue;
            }
            // "xmlns:x" declares "x"; for a bare "xmlns" the prefix stays empty, which stands for
            // the default namespace.
            declared = scanner_bytes::viewOf(name.colon + 1, name.end);
        }
        const std::string_view uri = valueOf(attribute, scratch_);
        // The reserved prefixes and names, and undeclaring a prefix, are expat's to judge.
        if (declared == "xml" || declared == "xmlns" || uri == scanner_bytes::kXmlNamespace ||
            uri == scanner_bytes::kXmlnsNamespace || (!declared.empty() && uri.empty()) ||
            bindings_.size() >= kMaxBindings) {
            return false;
        }
        const ElementNamespace kind = elementNamespace(uri);
        // Declarations are all stored before a prefix is looked up, because one may follow its
        // use: <a x:b="1" xmlns:x="u"> is valid. The strings are copied, as the value may stand in
        // scratch_, which the next declaration reuses.
        bindings_.push_back(Binding{std::string(declared), std::string(uri), kind});
        // xmlns="" passes the check above and lands here too: it takes the element out of the
        // inherited default namespace.
        if (declared.empty()) defaultNs = kind;
    }

    if (prefixed != 0) {
        // At most count entries are used, which the scanners keep within kMaxAttributes. The views
        // may point into bindings_, which does not change during this pass.
        std::string_view uris[kMaxAttributes];
        std::string_view locals[kMaxAttributes];
        std::size_t n = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Name& name = attributes_[i].name;
            if (name.colon == nullptr) continue;
            const std::string_view prefix = scanner_bytes::viewOf(name.begin, name.colon);
            if (prefix == "xmlns") continue;
            // The prefix xml is bound without a declaration, so it is not looked up.
            std::string_view uri = scanner_bytes::kXmlNamespace;
            if (prefix != "xml") {
                const Binding* binding = nullptr;
                if (!resolve(prefix, binding)) return false;
                uri = binding->uri;
            }
            const std::string_view local = scanner_bytes::viewOf(name.colon + 1, name.end);
            for (std::size_t j = 0; j < n; ++j) {
                // Catches what comparing names as written cannot: a:id and b:id differ, but clash
                // when both prefixes are bound to one URI.
                if (uris[j] == uri && locals[j] == local) return false;
            }
            uris[n] = uri;
            locals[n] = local;
            ++n;
        }
    }

    // Taken after the declarations were read, so an xmlns on the element applies to the element
    // itself.
    ns = defaultNs;
    if (element.colon != nullptr) {
        const std::string_view prefix = scanner_bytes::viewOf(element.begin, element.colon);
        if (prefix == "xmlns") return false;
        if (prefix == "xml") {
            ns = ElementNamespace::Other;
        } else {
            const Binding* binding = nullptr;
            if (!resolve(prefix, binding)) return false;
            ns = binding->ns;
        }
    }
    return true;
}

// The tag is whole: check what needs all of it, then report it. False leaves the part to
// expat.
template <class Walk>
bool XmlScanner<Walk>::commitStartTag(const Name& element, std::size_t count, bool empty,
                                      bool namespaces) {
    // Keeps the index used for open_ below kMaxXmlDepth.
    if (depth_ >= static_cast<std::size_t>(kMaxXmlDepth)) return false;
    std::string_view r, t;
    for (std::size_t i = 0; i < count; ++i) {
        const Attribute& attribute = attributes_[i];
        const Name& name = attribute.name;
        const std::ptrdiff_t length = name.end - name.begin;
        for (std::size_t j = 0; j < i; ++j) {
            const Name& other = attributes_[j].name;
            // Compares names as written, prefix included. Length and first byte settle most pairs
            // before memcmp is called, and no name is empty, so the first byte can be read.
            if (other.end - other.begin == length && *other.begin == *name.begin &&
                std::memcmp(other.begin, name.begin, static_cast<std::size_t>(length)) == 0) {
                return false;
            }
        }
        // A prefixed name has at least three characters, so length 1 picks only the unprefixed r
        // and t. Each has its own buffer, so decoding one can't overwrite the other before both
        // are reported; an absent one stays an empty view.
        if (length == 1) {
            if (*name.begin == 'r') r = valueOf(attribute, rValue_);
            if (*name.begin == 't') t = valueOf(attribute, tValue_);
        }
    }
    // Taken before resolveNamespaces adds this tag's declarations, so that endElement drops
    // exactly those.
    const auto bindings = static_cast<std::uint32_t>(bindings_.size());
    // An element starts with its parent's default namespace; the root starts with none.
    ElementNamespace defaultNs = depth_ == 0 ? ElementNamespace::None : open_[depth_ - 1].defaultNs;
    ElementNamespace ns = defaultNs;
    std::string_view local = scanner_bytes::viewOf(element.begin, element.end);
    if (namespaces) {
        if (!resolveNamespaces(element, count, defaultNs, ns)) return false;
        if (element.colon != nullptr) local = scanner_bytes::viewOf(element.colon + 1, element.end);
    }

    Open& open = open_[depth_++];
    // Names of the open elements lie end to end in names_. With "worksheet" open at 0, a child "c"
    // begins at 9 and namesSize_ becomes 10. The prefix is stored too, because the end tag has to
    // repeat the name as written.
    open.nameBegin = namesSize_;
    open.bindings = bindings;
    open.ns = ns;
    open.defaultNs = defaultNs;
    // Names are short: a loop beats a call.
    char* to = names_.get() + namesSize_;
    for (const char* from = element.begin; from < element.end; ++from) *to++ = *from;
    namesSize_ = static_cast<std::uint32_t>(to - names_.get());
    stage_ = Stage::Root;
    walk_.start(ns, local, r, t);
    // An empty element is closed at once, so the walk gets the same start and end for <c/> as for
    // <c></c>.
    if (empty) endElement();
    return true;
}

// Closes the innermost element, for an end tag and an empty-element tag alike; depth_ must be
// above zero. The popped record stays readable in open_, so its namespace can still be passed to
// the walk after the stack is cut back.
template <class Walk>
void XmlScanner<Walk>::endElement() {
    const Open& top = open_[--depth_];
    namesSize_ = top.nameBegin;
    if (bindings_.size() != top.bindings) bindings_.resize(top.bindings);
    // Closing the root moves on to the epilog; a root written <a/> passes through both stages in
    // one tag.
    if (depth_ == 0) stage_ = Stage::Epilog;
    walk_.end(top.ns);
}

// </name>, which must close the element open last.
template <class Walk>
const char* XmlScanner<Walk>::scanEndTag(const char* p, const char* end) {
    // Needs an open element, and both bytes of "</" at hand. The innermost name is the last in
    // names_, so it runs from nameBegin to namesSize_.
    const Open& top = open_[depth_ - 1];
    const char* expected = names_.get() + top.nameBegin;
    const std::size_t length = namesSize_ - top.nameBegin;
    const char* q = p + 2;
    const auto available = static_cast<std::size_t>(end - q);
    // Compares as much as has arrived, so a mismatch shows without waiting for the rest: with
    // "row" open, "</r" is incomplete but "</x" is refused at once.
    const std::size_t compared = std::min(available, length);
    for (std::size_t i = 0; i < compared; ++i) {
        if (q[i] != expected[i]) return unsupported();
    }
    if (compared < length) return incomplete();
    q += length;
    for (;;) {
        if (q == end) return incomplete();
        if (*q == '>') break;
        // A longer name ("</cc>" for <c>) is a mismatch too.
        if (!scanner_bytes::isSpace(*q)) return unsupported();
        ++q;
    }
    endElement();
    return q + 1;
}

}  // namespace cs
