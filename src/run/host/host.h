#pragma once

#include <cstdint>
#include <string>

#include "base/text.h"
#include "run/host/host_reading.h"
#include "run/host/host_writing.h"

namespace cs {

// A sheet the user chose (--sheet): by its position from 1, or by its name.
struct ChosenSheet {
    std::int32_t number = 0;  // 0 when chosen by name
    // The name; with a number, the digits as given, which name the sheet when no sheet stands
    // at that position (a sheet may be called "2024").
    Text name;
};

// The spreadsheet host: every operation the run performs on a workbook, its reading face for
// the stages that read the input and its writing face for the writers, and the opening of the
// input that both follow.
class Host : public HostReading, public HostWriting {
  public:
    // Opens the workbook at `path`; it becomes the active workbook.
    virtual void openWorkbook(const std::string& path) = 0;
    // Takes sheet 1 of the workbook as the input worksheet (error 13 if it is not a worksheet).
    virtual void takeFirstWorksheet() = 0;
    // Takes the chosen sheet as the input worksheet. No such sheet is error 9 naming the sheets
    // there are; a sheet that is not a worksheet is error 13, as for sheet 1.
    virtual void takeWorksheet(const ChosenSheet& sheet) = 0;
};

}  // namespace cs
