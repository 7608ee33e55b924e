#include "support/cell_text.h"

#include <cstdio>

namespace cs::test {

std::string describeCell(const CellValue& value) {
    switch (value.kind) {
        case CellValue::Kind::Empty:
            return "empty";
        case CellValue::Kind::Number: {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "n:%.17g", value.number);
            return buffer;
        }
        case CellValue::Kind::Text:
            return "t:" + textToUtf8(value.text);
        case CellValue::Kind::Boolean:
            return value.boolean ? "b:1" : "b:0";
        case CellValue::Kind::Error:
            return "e:" + textToUtf8(value.text);
    }
    return "?";
}

}  // namespace cs::test
