#include "run/plain_failure.h"

#include <algorithm>

#include "run/options/option_table.h"

namespace cs {

std::string failureHeading(const Failure& failure, const std::string& workbook) {
    if (failure.isLimit()) return workbook + " is larger than a summary takes at first";
    switch (failure.number()) {
        case ErrorNumber::Overflow:
            return "A number in " + workbook + " is too large to summarise";
        case ErrorNumber::SubscriptOutOfRange:
            return "A part of " + workbook + " that the summary reads is missing";
        case ErrorNumber::DivisionByZero:
            return "A section in " + workbook + " has no area to work a percentage from";
        case ErrorNumber::TypeMismatch:
            return "A cell in " + workbook + " does not hold what the summary reads there";
        case ErrorNumber::FileNotFound:
            return workbook + ", or a file it needs, cannot be found";
        case ErrorNumber::PermissionDenied:
            return "A file of " + workbook + " cannot be read or written";
        case ErrorNumber::WorkbookCannotBeOpened:
            return workbook + " cannot be read as a workbook";
    }
    return workbook + " could not be summarised";
}

std::vector<std::string> failureProblems(const Failure& failure) {
    std::vector<std::string> problems;
    std::string where = failure.context();
    if (!where.empty()) {
        if (where[0] >= 'a' && where[0] <= 'z') where[0] = static_cast<char>(where[0] - 'a' + 'A');
        if (where.back() != '.') where += '.';
        problems.push_back(where);
    }
    for (const Remedy& remedy : failure.remedies()) {
        const std::optional<std::string> problem = plainProblemOf(remedy);
        if (problem && std::find(problems.begin(), problems.end(), *problem) == problems.end())
            problems.push_back(*problem);
    }
    return problems;
}

}  // namespace cs
