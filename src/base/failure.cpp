#include "base/failure.h"

#include "base/one_line.h"

namespace cs {

const char* describe(ErrorNumber number) {
    switch (number) {
        case ErrorNumber::Overflow:
            return "Overflow";
        case ErrorNumber::SubscriptOutOfRange:
            return "Subscript out of range";
        case ErrorNumber::DivisionByZero:
            return "Division by zero";
        case ErrorNumber::TypeMismatch:
            return "Type mismatch";
        case ErrorNumber::FileNotFound:
            return "File not found";
        case ErrorNumber::PermissionDenied:
            return "Permission denied";
        case ErrorNumber::WorkbookCannotBeOpened:
            return "Workbook cannot be opened";
    }
    return "Unknown error";
}

Failure::Failure(ErrorNumber number, std::string context)
    : number_(number), context_(onOneLine(context)) {
    report_ = "error " + std::to_string(static_cast<int>(number_)) + ": " + describe(number_);
    if (!context_.empty()) report_ += ": " + context_;
}

Failure Failure::at(const std::string& place) const {
    Failure placed(number_, context_.empty() ? place : place + " " + context_);
    placed.hints_ = hints_;
    placed.remedies_ = remedies_;
    placed.limit_ = limit_;
    return placed;
}

Failure Failure::withHint(const std::string& hint, std::optional<Remedy> remedy) const {
    Failure hinted = *this;
    hinted.hints_.push_back("hint: " + onOneLine(hint));
    if (remedy) hinted.remedies_.push_back(std::move(*remedy));
    return hinted;
}

Failure Failure::withRemedy(Remedy remedy) const {
    Failure remedied = *this;
    remedied.remedies_.push_back(std::move(remedy));
    return remedied;
}

Failure Failure::ofLimit() const {
    Failure marked = *this;
    marked.limit_ = true;
    return marked;
}

}  // namespace cs
