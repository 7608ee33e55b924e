#pragma once

#include "base/text.h"

namespace cs {

// What a worksheet cell holds, as the spreadsheet reports it: a formula cell holds its cached
// result; a cell that carries only a format is Empty.
struct CellValue {
    enum class Kind { Empty, Number, Text, Boolean, Error };

    Kind kind = Kind::Empty;
    double number = 0;     // Number
    bool boolean = false;  // Boolean
    Text text;             // Text; for Error the error's own text, such as "#N/A"

    static CellValue makeNumber(double value) {
        CellValue v;
        v.kind = Kind::Number;
        v.number = value;
        return v;
    }
    static CellValue makeText(Text value) {
        CellValue v;
        v.kind = Kind::Text;
        v.text = std::move(value);
        return v;
    }
    static CellValue makeBoolean(bool value) {
        CellValue v;
        v.kind = Kind::Boolean;
        v.boolean = value;
        return v;
    }
    static CellValue makeError(Text code) {
        CellValue v;
        v.kind = Kind::Error;
        v.text = std::move(code);
        return v;
    }
};

}  // namespace cs
