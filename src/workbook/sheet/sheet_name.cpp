#include "workbook/sheet/sheet_name.h"

#include "base/failure.h"

namespace cs {
namespace {

// Upper case to lower case for the scripts sheet names are written in; the spreadsheet's own
// comparison folds more, but a workbook whose names differ only in rarer letters is not worth a
// table of its own.
char16_t foldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    if (c < 0x80) return c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F)) {
        return static_cast<char16_t>(c + 0x20);
    }
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
    if (c >= 0x100 && c <= 0x137 && c % 2 == 0 && c != 0x130) return static_cast<char16_t>(c + 1);
    return c;
}

void checkSheetName(const Text& name, const std::string& place) {
    auto refuse = [&](const std::string& why) {
        return Failure(ErrorNumber::WorkbookCannotBeOpened,
                       place + ": the sheet name \"" + textToUtf8(name) + "\" " + why);
    };
    if (name.empty()) throw refuse("is empty");
    if (name.size() > kMaxSheetNameLength) {
        throw refuse("is longer than " + std::to_string(kMaxSheetNameLength) + " characters");
    }
    for (char16_t c : name) {
        if (c < 0x20 || c == u':' || c == u'\\' || c == u'/' || c == u'?' || c == u'*' ||
            c == u'[' || c == u']') {
            throw refuse("holds a character that sheet names cannot hold");
        }
    }
    if (name.front() == u'\'' || name.back() == u'\'') throw refuse("begins or ends with '");
    if (sameSheetName(name, u"History")) throw refuse("is reserved by the spreadsheet");
}

bool taken(const Text& name, const std::vector<Text>& existing) {
    for (const Text& other : existing) {
        if (sameSheetName(name, other)) return true;
    }
    return false;
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

bool sameSheetName(const Text& a, const Text& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    }
    return true;
}

Text uniqueSheetName(const Text& wanted, const std::vector<Text>& existing,
                     const std::string& place) {
    checkSheetName(wanted, place);
    if (!taken(wanted, existing)) return wanted;
    // Each existing name can block one candidate, so one of the first size() + 1 is free.
    for (std::size_t n = 2; n <= existing.size() + 2; ++n) {
        Text suffix = asciiText(" (" + std::to_string(n) + ")");
        Text base = wanted;
        if (base.size() + suffix.size() > kMaxSheetNameLength) {
            base.resize(kMaxSheetNameLength - suffix.size());
            if (isHighSurrogate(base.back())) base.pop_back();  // never split a character
        }
        Text candidate = base + suffix;
        if (!taken(candidate, existing)) return candidate;
    }
    throw Failure(ErrorNumber::WorkbookCannotBeOpened, place + ": no free sheet name");
}

}  // namespace cs
