// The memory budget of every expat parser, against a crafted part that makes expat allocate far
// more than its size.

#include "workbook/xml/xml_memory_budget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/failure.h"
#include "workbook/limits.h"
#include "workbook/xml/xml_stream.h"

namespace cs {
namespace {

// One start tag holding `count` attributes of a prefix bound to a URI of `uriLength`
// characters: expat expands each name to the URI in full, while the part holds it once.
std::string expandedNamesPart(int count, std::size_t uriLength) {
    std::string part =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
        "main\" xmlns:p=\"" +
        std::string(uriLength, 'u') + "\"><sheetData";
    for (int i = 0; i < count; ++i) part += " p:a" + std::to_string(i) + "=\"\"";
    return part + "/></worksheet>";
}

// The most an expat parser with no budget allocates at once for `xml`, counted by a suite of
// its own, as a parser without XML_ParserCreate_MM's budget would take it.
std::size_t unboundedPeak(const std::string& xml) {
    struct alignas(std::max_align_t) Header {
        std::size_t size;
    };
    static std::size_t used, peak;
    used = peak = 0;
    struct Count {
        static void* grow(Header* header, std::size_t size) {
            if (header == nullptr) return nullptr;
            header->size = size;
            used += size;
            if (used > peak) peak = used;
            return header + 1;
        }
        static void* allocate(std::size_t size) {
            return grow(static_cast<Header*>(std::malloc(sizeof(Header) + size)), size);
        }
        static void* reallocate(void* block, std::size_t size) {
            if (block == nullptr) return allocate(size);
            Header* header = static_cast<Header*>(block) - 1;
            used -= header->size;
            return grow(static_cast<Header*>(std::realloc(header, sizeof(Header) + size)), size);
        }
        static void release(void* block) {
            if (block == nullptr) return;
            Header* header = static_cast<Header*>(block) - 1;
            used -= header->size;
            std::free(header);
        }
    };
    const XML_Memory_Handling_Suite suite{&Count::allocate, &Count::reallocate, &Count::release};
    XML_Parser parser = XML_ParserCreate_MM(nullptr, &suite, &kXmlNameSeparator);
    EXPECT_EQ(XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE), XML_STATUS_OK)
        << XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return peak;
}

class IgnoreAll : public XmlStreamHandler {
  public:
    void startElement(const XmlName&, const char**) override {}
    void endElement(const XmlName&) override {}
    void characters(const char*, std::size_t) override {}
};

// The report of streaming `xml` in pieces of 256 KiB, as a part is inflated; "" when it parses.
std::string streamFailure(const std::string& xml) {
    IgnoreAll handler;
    try {
        XmlStream stream(handler, "book.xlsx", "xl/worksheets/sheet1.xml");
        constexpr std::size_t kPiece = 256 * 1024;
        for (std::size_t at = 0; at < xml.size(); at += kPiece) {
            stream.feed(xml.data() + at, std::min(kPiece, xml.size() - at));
        }
        stream.finish();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened) << failure.report();
        return failure.report();
    }
    return {};
}

TEST(XmlMemoryBudget, ACraftedPartThatWouldTakeHundredsOfTimesItsSizeIsError1004) {
    const std::string crafted = expandedNamesPart(10000, 3000);
    // What it takes without a budget: about 46 MB for 112 KB.
    EXPECT_GT(unboundedPeak(crafted), 100 * crafted.size());
    EXPECT_GT(unboundedPeak(crafted),
              kXmlParserBaseBytes + kXmlParserBytesPerInputByte * crafted.size());
    const std::string report = streamFailure(crafted);
    EXPECT_NE(report.find("file \"book.xlsx\": part \"xl/worksheets/sheet1.xml\" makes the XML "
                          "parser take more than "),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("over the safety limit"), std::string::npos) << report;
}

// Parts that are large, or hold one large token, stay within it: the budget stops amplification,
// not size.
TEST(XmlMemoryBudget, LargePartsAndLargeTokensParse) {
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    std::string rows = "<worksheet xmlns=\"" + main + "\"><sheetData>";
    for (int r = 1; r <= 40000; ++r) {
        const std::string n = std::to_string(r);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" + n + "</v></c><c r=\"B" +
                n + "\"><v>1.5</v></c></row>";
    }
    rows += "</sheetData></worksheet>";
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"many rows", rows},
        {"a long text",
         "<sst xmlns=\"" + main + "\"><si><t>" + std::string(4'000'000, 'x') + "</t></si></sst>"},
        {"a long attribute value",
         "<sst xmlns=\"" + main + "\"><si a=\"" + std::string(4'000'000, 'x') + "\"/></sst>"},
        {"a few prefixed attributes of a long URI", expandedNamesPart(20, 100000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(streamFailure(c.xml), "");
    }
}

}  // namespace
}  // namespace cs
