#include "workbook/shared_strings_walk.h"

#include "base/failure.h"
#include "workbook/escaped_text.h"
#include "workbook/shared_strings.h"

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

}  // namespace cs
