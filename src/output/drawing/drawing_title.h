#pragma once

#include <string>

namespace cs {

// What the title block says of the run besides the schedule's own rules.
struct DrawingTitle {
    std::string workbook;  // the input workbook's file name
    std::string sheet;     // the sheet the table was read from
    std::string date;      // the date of the run, "2027-01-02"
};

}  // namespace cs
