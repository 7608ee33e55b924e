#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "workbook/xml/sheet_scanner.h"
#include "workbook/xml/xml_stream.h"

namespace cs {

// Reading a large part through a walk (WorksheetWalk, SharedStringsWalk): with XmlScanner, and
// with expat when the scanner leaves the part to it. Both report to the same walk, so the
// result does not depend on which one read the part.

using ByteSink = std::function<void(const char* data, std::size_t size)>;
// Hands a part's bytes, in order, to the sink; called once for each pass over the part.
using ByteSource = std::function<void(const ByteSink& sink)>;

// Which parser reads a part.
enum class PartParser {
    Automatic,  // the scanner, and expat when the scanner leaves the part to it
    Scanner,    // the scanner alone
    Expat,      // expat alone
};

// How a part held in memory is read, for tests and fuzzing.
struct PartXmlOptions {
    PartParser parser = PartParser::Automatic;
    // The XML is handed to the parser in pieces of this many bytes, as a part is inflated.
    std::size_t chunkSize = 256 * 1024;
    // How messages name the place.
    std::string packagePath = "workbook";
    std::string partName = "xl/worksheets/sheet1.xml";
};

// The bytes of `xml` in chunks of `chunkSize` (at least 1).
inline ByteSource memorySource(std::string_view xml, std::size_t chunkSize) {
    const std::size_t chunk = chunkSize == 0 ? 1 : chunkSize;
    return [xml, chunk](const ByteSink& sink) {
        for (std::size_t at = 0; at < xml.size(); at += chunk) {
            sink(xml.data() + at, std::min(chunk, xml.size() - at));
        }
    };
}

// "file "x.xlsx": part "xl/worksheets/sheet1.xml"", the place every message starts with.
inline std::string partPlace(const std::string& packagePath, const std::string& partName) {
    return "file \"" + packagePath + "\": part \"" + partName + "\"";
}

// One pass with the scanner; false when it leaves the part to expat.
template <class Walk>
bool scanPart(const ByteSource& source, Walk& walk) {
    XmlScanner<Walk> scanner(walk);
    bool going = true;
    // Once the scanner stops, the rest of the part is inflated and ignored: the package
    // stream has no way to stop early, and this only happens on unusual parts.
    source([&](const char* data, std::size_t size) {
        if (going) going = scanner.feed(data, size);
    });
    return going && scanner.finish();
}

// expat's callbacks, put the way a walk takes them.
template <class Walk>
class ExpatWalkHandler : public XmlStreamHandler {
  public:
    explicit ExpatWalkHandler(Walk& walk) : walk_(walk) {}

    void startElement(const XmlName& name, const char** attributes) override {
        std::string_view r, t;
        for (const char** a = attributes; *a != nullptr; a += 2) {
            const char* attribute = a[0];
            if (attribute[0] != '\0' && attribute[1] == '\0') {
                if (attribute[0] == 'r') r = a[1];
                if (attribute[0] == 't') t = a[1];
            }
        }
        walk_.start(elementNamespace(name.uri), name.local, r, t);
    }
    void endElement(const XmlName& name) override { walk_.end(elementNamespace(name.uri)); }
    void characters(const char* data, std::size_t size) override {
        if (walk_.wantsText()) walk_.text(data, size);
    }

  private:
    Walk& walk_;
};

// One pass with expat; its faults are error 1004 naming the part.
template <class Walk>
void parsePart(const ByteSource& source, Walk& walk, const std::string& packagePath,
               const std::string& partName) {
    ExpatWalkHandler<Walk> handler(walk);
    XmlStream stream(handler, packagePath, partName);
    source([&](const char* data, std::size_t size) { stream.feed(data, size); });
    stream.finish();
}

}  // namespace cs
