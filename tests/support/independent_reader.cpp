#include "support/independent_reader.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "base/text.h"
#include "support/program_run.h"

namespace cs::test {
namespace {

// Just enough JSON for the reader's account: objects, arrays, texts, numbers, true, false,
// null. Texts keep their \u escapes as UTF-16 code units until the end, so characters outside
// the basic plane (sent as surrogate pairs) come out whole.
struct Json {
    enum class Kind { Null, Boolean, Number, Text, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // UTF-8
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;

    const Json* member(const std::string& name) const {
        for (const auto& m : members) {
            if (m.first == name) return &m.second;
        }
        return nullptr;
    }
};

class JsonParser {
  public:
    explicit JsonParser(const std::string& input) : in_(input) {}

    Json document() {
        Json value = parseValue(0);
        skipBlanks();
        if (pos_ != in_.size()) fail("text after the document");
        return value;
    }

  private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("workbook account: " + what + " at offset " +
                                 std::to_string(pos_));
    }
    void skipBlanks() {
        while (pos_ < in_.size() &&
               (in_[pos_] == ' ' || in_[pos_] == '\n' || in_[pos_] == '\r' || in_[pos_] == '\t')) {
            ++pos_;
        }
    }
    bool take(char c) {
        skipBlanks();
        if (pos_ < in_.size() && in_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("expected '") + c + "'");
    }
    bool takeWord(const char* word) {
        std::string w(word);
        if (in_.compare(pos_, w.size(), w) != 0) return false;
        pos_ += w.size();
        return true;
    }

    Json parseValue(int depth) {
        if (depth > 32) fail("nesting too deep");
        skipBlanks();
        if (pos_ >= in_.size()) fail("unexpected end");
        Json value;
        char c = in_[pos_];
        if (c == '{') {
            ++pos_;
            value.kind = Json::Kind::Object;
            if (take('}')) return value;
            do {
                skipBlanks();
                std::string name = parseText();
                expect(':');
                value.members.emplace_back(std::move(name), parseValue(depth + 1));
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            ++pos_;
            value.kind = Json::Kind::Array;
            if (take(']')) return value;
            do {
                value.items.push_back(parseValue(depth + 1));
            } while (take(','));
            expect(']');
        } else if (c == '"') {
            value.kind = Json::Kind::Text;
            value.text = parseText();
        } else if (takeWord("true")) {
            value.kind = Json::Kind::Boolean;
            value.boolean = true;
        } else if (takeWord("false")) {
            value.kind = Json::Kind::Boolean;
        } else if (takeWord("null")) {
            value.kind = Json::Kind::Null;
        } else if (takeWord("NaN") || takeWord("Infinity") || takeWord("-Infinity")) {
            fail("a number that is not finite");
        } else {
            value.kind = Json::Kind::Number;
            const char* start = in_.c_str() + pos_;
            char* end = nullptr;
            value.number = std::strtod(start, &end);
            if (end == start) fail("unexpected character");
            pos_ += static_cast<std::size_t>(end - start);
        }
        return value;
    }

    unsigned hexDigits() {
        if (pos_ + 4 > in_.size()) fail("short \\u escape");
        unsigned unit = 0;
        for (int i = 0; i < 4; ++i) {
            char h = in_[pos_++];
            unit <<= 4;
            if (h >= '0' && h <= '9') {
                unit |= static_cast<unsigned>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                unit |= static_cast<unsigned>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                unit |= static_cast<unsigned>(h - 'A' + 10);
            } else {
                fail("bad \\u escape");
            }
        }
        return unit;
    }

    std::string parseText() {
        if (pos_ >= in_.size() || in_[pos_] != '"') fail("expected a text");
        ++pos_;
        std::string out;
        Text units;  // a run of \u escapes, converted together
        auto flush = [&] {
            if (!units.empty()) appendUtf8(units, out);
            units.clear();
        };
        while (true) {
            if (pos_ >= in_.size()) fail("unterminated text");
            char c = in_[pos_++];
            if (c == '"') break;
            if (c != '\\') {
                flush();
                out.push_back(c);
                continue;
            }
            if (pos_ >= in_.size()) fail("unterminated escape");
            char e = in_[pos_++];
            if (e == 'u') {
                units.push_back(static_cast<char16_t>(hexDigits()));
                continue;
            }
            flush();
            switch (e) {
                case '"':
                    out.push_back('"');
                    break;
                case '\\':
                    out.push_back('\\');
                    break;
                case '/':
                    out.push_back('/');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                default:
                    fail("bad escape");
            }
        }
        flush();
        return out;
    }

    const std::string& in_;
    std::size_t pos_ = 0;
};

const Json& required(const Json& object, const char* name, Json::Kind kind) {
    const Json* m = object.member(name);
    if (m == nullptr || m->kind != kind) {
        throw std::runtime_error(std::string("workbook account: missing or mistyped \"") + name +
                                 "\"");
    }
    return *m;
}

std::optional<std::string> optionalText(const Json& object, const char* name) {
    const Json* m = object.member(name);
    if (m == nullptr || m->kind != Json::Kind::Text) return std::nullopt;
    return m->text;
}

IndependentCell cellFrom(const Json& json) {
    IndependentCell cell;
    cell.ref = required(json, "ref", Json::Kind::Text).text;
    const std::string& type = required(json, "type", Json::Kind::Text).text;
    if (type.size() != 1) throw std::runtime_error("workbook account: cell type " + type);
    cell.type = type[0];
    switch (cell.type) {
        case 'n':
            cell.number = required(json, "value", Json::Kind::Number).number;
            break;
        case 'b':
            cell.boolean = required(json, "value", Json::Kind::Boolean).boolean;
            break;
        case 's':
        case 'e':
        case 'd':
            cell.text = required(json, "value", Json::Kind::Text).text;
            break;
        default:
            throw std::runtime_error("workbook account: cell type " + type);
    }
    cell.horizontalAlignment = optionalText(json, "halign");
    cell.bold = required(json, "bold", Json::Kind::Boolean).boolean;
    cell.fill = optionalText(json, "fill");
    cell.numberFormat = optionalText(json, "number_format").value_or("");
    return cell;
}

std::optional<int> optionalInteger(const Json& object, const char* name) {
    const Json* m = object.member(name);
    if (m == nullptr || m->kind != Json::Kind::Number) return std::nullopt;
    return static_cast<int>(m->number);
}

IndependentLayout layoutFrom(const Json& json) {
    IndependentLayout layout;
    layout.frozen = optionalText(json, "frozen");
    layout.orientation = optionalText(json, "orientation");
    layout.fitToPage = required(json, "fit_to_page", Json::Kind::Boolean).boolean;
    layout.fitToWidth = optionalInteger(json, "fit_to_width");
    layout.fitToHeight = optionalInteger(json, "fit_to_height");
    layout.printTitleRows = optionalText(json, "print_title_rows");
    layout.printTitleColumns = optionalText(json, "print_title_cols");
    const char* sections[] = {"left", "center", "right"};
    for (int i = 0; i < 3; ++i) {
        layout.header[i] = optionalText(json, ("header_" + std::string(sections[i])).c_str());
        layout.footer[i] = optionalText(json, ("footer_" + std::string(sections[i])).c_str());
    }
    layout.gridLines = required(json, "grid_lines", Json::Kind::Boolean).boolean;
    for (const auto& [letters, width] : required(json, "widths", Json::Kind::Object).members) {
        if (width.kind != Json::Kind::Number) throw std::runtime_error("workbook account: width");
        layout.widths[letters] = width.number;
    }
    return layout;
}

}  // namespace

const IndependentCell* IndependentSheet::find(const std::string& ref) const {
    for (const IndependentCell& cell : cells) {
        if (cell.ref == ref) return &cell;
    }
    return nullptr;
}

std::vector<std::string> IndependentWorkbook::sheetTitles() const {
    std::vector<std::string> titles;
    for (const IndependentSheet& s : sheets) titles.push_back(s.title);
    return titles;
}

const IndependentSheet* IndependentWorkbook::sheet(const std::string& title) const {
    for (const IndependentSheet& s : sheets) {
        if (s.title == title) return &s;
    }
    return nullptr;
}

IndependentWorkbook parseWorkbookAccount(const std::string& json) {
    Json root = JsonParser(json).document();
    if (root.kind != Json::Kind::Object)
        throw std::runtime_error("workbook account: not an object");
    IndependentWorkbook book;
    book.activeSheet = optionalText(root, "active").value_or("");
    for (const Json& s : required(root, "sheets", Json::Kind::Array).items) {
        IndependentSheet sheet;
        sheet.title = required(s, "title", Json::Kind::Text).text;
        sheet.worksheet = required(s, "kind", Json::Kind::Text).text == "worksheet";
        sheet.selected = required(s, "selected", Json::Kind::Boolean).boolean;
        sheet.columnAAlignment = optionalText(s, "column_a_halign");
        for (const Json& c : required(s, "cells", Json::Kind::Array).items) {
            sheet.cells.push_back(cellFrom(c));
        }
        sheet.layout = layoutFrom(required(s, "layout", Json::Kind::Object));
        if (const Json* merged = s.member("merged")) {
            for (const Json& range : merged->items) sheet.merged.push_back(range.text);
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

IndependentWorkbook readWithOpenpyxl(const std::string& path) {
    RunOptions options;
    // openpyxl writes its account in ASCII; keep Python from tripping over a C locale anyway.
    options.environment = {{"PYTHONIOENCODING", "utf-8"}, {"PYTHONDONTWRITEBYTECODE", "1"}};
    options.timeLimit = std::chrono::seconds(120);
    RunResult run =
        runExecutable("/usr/bin/python3",
                      {COLUMN_SUMMARY_SOURCE_DIR "/tests/support/read_workbook.py", path}, options);
    if (!run.exited || run.status != 0) {
        throw std::runtime_error("openpyxl cannot read " + path + ": " + describeRun(run));
    }
    return parseWorkbookAccount(run.standardOutput);
}

}  // namespace cs::test
