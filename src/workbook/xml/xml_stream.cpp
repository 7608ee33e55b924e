/*
 * Feeds an XML part to expat in chunks and passes its elements and text to a handler, turning
 * faults into a Failure that names the package and the part. The callbacks run inside XML_Parse,
 * so what they catch is kept in failure_, and parse() rethrows it once expat has returned.
 * finish() must follow the last feed(), since only the final call lets expat notice that the
 * document is cut short.
 */
#include "workbook/xml/xml_stream.h"

#include <expat.h>

#include <climits>
#include <cstring>

#include "base/failure.h"
#include "workbook/limits.h"
#include "workbook/package/package.h"

namespace cs {
namespace {

Failure malformed(const std::string& place, const std::string& why) {
    return Failure(ErrorNumber::WorkbookCannotBeOpened, place + " " + why);
}

}  // namespace

XmlName splitXmlName(const char* expandedName) {
    // A local name cannot hold the separator, so the last one is the border: "urn:a", separator,
    // "b" gives uri "urn:a" and local "b".
    const char* separator = std::strrchr(expandedName, kXmlNameSeparator);
    if (separator == nullptr) return {std::string_view(), std::string_view(expandedName)};
    return {std::string_view(expandedName, static_cast<std::size_t>(separator - expandedName)),
            std::string_view(separator + 1)};
}

const char* findAttribute(const char** attributes, std::string_view name) {
    // The list alternates names and values, hence the step of two; the closing nullptr stands
    // where a name would.
    for (const char** a = attributes; *a != nullptr; a += 2) {
        if (name == a[0]) return a[1];
    }
    return nullptr;
}

const char* findAttributeNs(const char** attributes, std::string_view uri, std::string_view local) {
    for (const char** a = attributes; *a != nullptr; a += 2) {
        XmlName name = splitXmlName(a[0]);
        // An empty `uri` matches nothing, so unprefixed attributes are found only through
        // findAttribute().
        if (name.local == local && name.uri == uri && !uri.empty()) return a[1];
    }
    return nullptr;
}

XmlStream::XmlStream(XmlStreamHandler& handler, std::string packagePath, std::string partName)
    : handler_(handler), place_("file \"" + packagePath + "\": part \"" + partName + "\"") {
    {
        // Creating the parser already allocates, so it needs a scope too. No input has been
        // counted yet, which leaves only the base allowance.
        XmlMemoryBudget::Scope scope(budget_);
        parser_ = XML_ParserCreate_MM(nullptr, XmlMemoryBudget::suite(), &kXmlNameSeparator);
    }
    if (parser_ == nullptr) throw malformed(place_, "cannot be parsed: out of memory");
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &XmlStream::onStart, &XmlStream::onEnd);
    XML_SetCharacterDataHandler(parser_, &XmlStream::onCharacters);
    // A DTD is refused as soon as it starts, before any declaration in it takes effect;
    // parameter entities and external subsets are never read.
    XML_SetStartDoctypeDeclHandler(parser_, &XmlStream::onDoctype);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlStream::~XmlStream() {
    XML_ParserFree(parser_);
}

// Nearly every element of a part is in one namespace, so the URI seen last is tried before the
// name is scanned for its separator.
XmlName XmlStream::split(const char* expandedName) {
    std::size_t length = lastUri_.size();
    // Equal text up to `length` means the name is at least that long, so reading the character
    // after it stays in bounds. That character must be the separator, or a remembered "urn:a"
    // would also match a name in "urn:ab".
    if (length != 0 && std::strncmp(expandedName, lastUri_.data(), length) == 0 &&
        expandedName[length] == kXmlNameSeparator) {
        return {lastUri_, std::string_view(expandedName + length + 1)};
    }
    XmlName name = splitXmlName(expandedName);
    if (!name.uri.empty()) {
        // The returned uri points into lastUri_, so it lasts only until a call meets a different
        // URI. The local part still points into expat's string. Names without a namespace leave
        // lastUri_ as it was.
        lastUri_.assign(name.uri);
        name.uri = lastUri_;
    }
    return name;
}

void XmlStream::stopWith(std::exception_ptr failure) {
    // The first failure wins, as later ones may only follow from it. XML_FALSE makes the stop
    // final, so the parser cannot be resumed.
    if (!failure_) failure_ = std::move(failure);
    XML_StopParser(parser_, XML_FALSE);
}

// expat is C: exceptions must not cross it, so the callbacks catch them and stop the parser.
// expat may deliver a few more callbacks after a stop; they are ignored.
void XmlStream::onStart(void* self, const char* name, const char** attributes) {
    auto* stream = static_cast<XmlStream*>(self);
    if (stream->failure_) return;
    try {
        // The depth is tested before the handler sees the element: one at exactly kMaxXmlDepth
        // passes, the next level down is refused.
        if (++stream->depth_ > kMaxXmlDepth) {
            throw malformed(stream->place_,
                            "nests deeper than " + std::to_string(kMaxXmlDepth) + " elements");
        }
        stream->handler_.startElement(stream->split(name), attributes);
    } catch (...) {
        stream->stopWith(std::current_exception());
    }
}

void XmlStream::onEnd(void* self, const char* name) {
    auto* stream = static_cast<XmlStream*>(self);
    if (stream->failure_) return;
    try {
        --stream->depth_;
        stream->handler_.endElement(stream->split(name));
    } catch (...) {
        stream->stopWith(std::current_exception());
    }
}

void XmlStream::onCharacters(void* self, const char* data, int size) {
    auto* stream = static_cast<XmlStream*>(self);
    if (stream->failure_ || size <= 0) return;
    try {
        stream->handler_.characters(data, static_cast<std::size_t>(size));
    } catch (...) {
        stream->stopWith(std::current_exception());
    }
}

void XmlStream::onDoctype(void* self, const char*, const char*, const char*, int) {
    auto* stream = static_cast<XmlStream*>(self);
    if (stream->failure_) return;
    stream->stopWith(std::make_exception_ptr(
        malformed(stream->place_, "has a DTD, which workbooks never have")));
}

void XmlStream::parse(const char* data, int size, bool final) {
    // After a failure in a callback, later calls repeat the same exception without entering expat
    // again.
    if (failure_) std::rethrow_exception(failure_);
    // The chunk is counted before it is parsed, so that the memory expat needs for it is measured
    // against the raised limit.
    budget_.addInput(static_cast<std::size_t>(size));
    XML_Status status;
    {
        XmlMemoryBudget::Scope scope(budget_);
        status = XML_Parse(parser_, data, size, final ? XML_TRUE : XML_FALSE);
    }
    if (status == XML_STATUS_OK) return;
    // This comes before expat's own code, which after a stop says only that parsing was aborted
    // and would hide the real cause.
    if (failure_) std::rethrow_exception(failure_);
    XML_Error code = XML_GetErrorCode(parser_);
    // Without exceeded(), the memory ran out for another reason than the budget, and the general
    // message below reports it.
    if (code == XML_ERROR_NO_MEMORY && budget_.exceeded()) {
        throw malformed(place_, "makes the XML parser take more than " +
                                    std::to_string(budget_.limit() / (1024 * 1024)) +
                                    " MiB for its first " + std::to_string(budget_.input()) +
                                    " bytes, over the safety limit");
    }
    // expat counts lines from 1 but columns from 0, so the column is raised by one to match.
    throw malformed(place_, std::string("is not well-formed XML (") + XML_ErrorString(code) +
                                " at line " + std::to_string(XML_GetCurrentLineNumber(parser_)) +
                                ", column " +
                                std::to_string(XML_GetCurrentColumnNumber(parser_) + 1) + ")");
}

void XmlStream::feed(const char* data, std::size_t size) {
    // expat takes an int length; chunks larger than that are fed in pieces.
    constexpr std::size_t kPiece = INT_MAX / 2;
    // With a 32-bit int, 3000000000 bytes go in as two pieces of 1073741823 and one of 852516354.
    // An empty chunk makes no parser call.
    while (size > 0) {
        std::size_t piece = size < kPiece ? size : kPiece;
        parse(data, static_cast<int>(piece), false);
        data += piece;
        size -= piece;
    }
}

void XmlStream::finish() {
    parse(nullptr, 0, true);
}

void streamXmlPart(const Package& package, const std::string& partName, std::uint64_t limit,
                   XmlStreamHandler& handler) {
    XmlStream stream(handler, package.path(), partName);
    package.stream(partName, limit,
                   [&](const char* data, std::size_t size) { stream.feed(data, size); });
    stream.finish();
}

}  // namespace cs
