#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/remedy.h"

namespace cs {

// The error numbers a run can end with; each has one fixed description.
enum class ErrorNumber : int {
    Overflow = 6,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    FileNotFound = 53,
    PermissionDenied = 70,
    WorkbookCannotBeOpened = 1004,
};

// The description that stands after the number in every report.
const char* describe(ErrorNumber number);

// The one failure type: thrown where the fault is found, reported once in main.
class Failure : public std::exception {
  public:
    Failure(ErrorNumber number, std::string context);

    ErrorNumber number() const { return number_; }
    const char* description() const { return describe(number_); }
    // Where the fault is and what was there: file, part or sheet, cell, value; on one line,
    // whatever workbook text it quotes (one_line.h), as are the hints.
    const std::string& context() const { return context_; }
    // "error N: Description: context"
    const std::string& report() const { return report_; }
    const char* what() const noexcept override { return report_.c_str(); }

    // The same failure with its place put in front of the context ("sheet "X" cell K7").
    Failure at(const std::string& place) const;

    // Lines that follow the report, each naming what might serve ("try --sheet 3").
    const std::vector<std::string>& hints() const { return hints_; }
    // The same failure with one more hint line ("hint: " is put in front), and the option it
    // names as the way out when there is one.
    Failure withHint(const std::string& hint, std::optional<Remedy> remedy = std::nullopt) const;
    // The same failure with a remedy its report names already (a warning made a failure by
    // --strict), which adds no line.
    Failure withRemedy(Remedy remedy) const;
    // The options the hints name, in their order: what a desktop window offers to run again with.
    const std::vector<Remedy>& remedies() const { return remedies_; }

    // Whether the failure is a limit of the run's tables or number range being reached (error
    // 9 from a capacity, error 6 from a range), which a wider configuration would lift.
    bool isLimit() const { return limit_; }
    // The same failure, marked as one of a limit.
    Failure ofLimit() const;

  private:
    ErrorNumber number_;
    std::string context_;
    std::string report_;
    std::vector<std::string> hints_;
    std::vector<Remedy> remedies_;
    bool limit_ = false;
};

}  // namespace cs
