#include "workbook/shared_strings.h"

#include "base/failure.h"
#include "workbook/escaped_text.h"
#include "workbook/limits.h"
#include "workbook/namespaces.h"
#include "workbook/package.h"
#include "workbook/xml_stream.h"

namespace cs {

bool SharedStrings::append(std::u16string_view text) {
    if (text.size() > UINT32_MAX - units_.size()) return false;
    units_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(units_.size()));
    return true;
}

namespace {

bool isSpreadsheetNs(std::string_view uri) {
    return namespacesFor(uri) != nullptr;
}

// <sst> <si> [<t>] [<r> <t>] [<rPh> <t>] ...: the depth of each element tells where it is.
class SharedStringsHandler : public XmlStreamHandler {
  public:
    SharedStringsHandler(SharedStrings& table, const std::string& packagePath,
                         const std::string& partName)
        : table_(table), place_("file \"" + packagePath + "\": part \"" + partName + "\"") {}

    void startElement(const XmlName& name, const char**) override {
        ++depth_;
        if (!isSpreadsheetNs(name.uri)) return;
        if (depth_ == 2 && name.local == "si") {
            inItem_ = true;
            utf8_.clear();
        } else if (inItem_ && depth_ == 3 && name.local == "r") {
            inRun_ = true;
        } else if (inItem_ && name.local == "t" && (depth_ == 3 || (inRun_ && depth_ == 4))) {
            capturing_ = true;
            captureDepth_ = depth_;
        }
    }

    void endElement(const XmlName&) override {
        if (capturing_ && depth_ == captureDepth_) {
            capturing_ = false;
        } else if (inRun_ && depth_ == 3) {
            inRun_ = false;
        } else if (inItem_ && depth_ == 2) {
            inItem_ = false;
            commit();
        }
        --depth_;
    }

    void characters(const char* data, std::size_t size) override {
        if (capturing_) utf8_.append(data, size);
    }

  private:
    void commit() {
        if (!utf8ToText(utf8_, text_)) {
            throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                          place_ + " shared string " + std::to_string(table_.size()) +
                              " holds text that is not valid UTF-8");
        }
        decodeEscapedText(text_);
        if (!table_.append(text_)) {
            throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                          place_ + " holds more shared-string text than the reader can keep");
        }
    }

    SharedStrings& table_;
    std::string place_;
    int depth_ = 0;
    bool inItem_ = false;
    bool inRun_ = false;
    bool capturing_ = false;
    int captureDepth_ = 0;
    std::string utf8_;  // the entry being read, reused
    Text text_;
};

}  // namespace

SharedStrings readSharedStrings(const Package& package, const std::string& partName) {
    SharedStrings table;
    SharedStringsHandler handler(table, package.path(), partName);
    streamXmlPart(package, partName, kMaxSharedStringsBytes, handler);
    return table;
}

}  // namespace cs
