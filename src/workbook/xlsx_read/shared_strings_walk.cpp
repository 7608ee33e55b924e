#include "workbook/xlsx_read/shared_strings_walk.h"

#include "base/failure.h"
#include "workbook/xlsx_read/shared_strings.h"
#include "workbook/xml/escaped_text.h"
#include "workbook/xml/sheet_scanner_impl.h"

namespace cs {

void SharedStringsWalk::commit() {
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

// The scanner for this walk is compiled here, beside the walk it calls at every cell.
template class XmlScanner<SharedStringsWalk>;

}  // namespace cs
