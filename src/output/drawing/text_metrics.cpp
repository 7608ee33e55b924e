#include "output/drawing/text_metrics.h"

#include "output/drawing/win_ansi.h"

namespace cs {
namespace {

// Helvetica's widths in thousandths of its size, for the WinAnsi bytes 32 to 255 (the font's
// metrics as the PDF library gives them).
constexpr short kWidths[224] = {
    278,  278, 355, 556, 556,  889, 667, 191, 333, 333, 389, 584,  278, 333,  278,  278,  556, 556,
    556,  556, 556, 556, 556,  556, 556, 556, 278, 278, 584, 584,  584, 556,  1015, 667,  667, 722,
    722,  667, 611, 778, 722,  278, 500, 667, 556, 833, 722, 778,  667, 778,  722,  667,  611, 722,
    667,  944, 667, 667, 611,  278, 278, 278, 469, 556, 333, 556,  556, 500,  556,  556,  278, 556,
    556,  222, 222, 500, 222,  833, 556, 556, 556, 556, 333, 500,  278, 556,  500,  722,  500, 500,
    500,  334, 260, 334, 584,  278, 556, 278, 222, 556, 333, 1000, 556, 556,  333,  1000, 667, 333,
    1000, 278, 611, 278, 278,  222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500,  333,  944, 278,
    500,  667, 278, 333, 556,  556, 556, 556, 260, 556, 333, 737,  370, 556,  584,  278,  737, 333,
    400,  584, 333, 333, 333,  556, 537, 278, 333, 333, 365, 556,  834, 834,  834,  611,  667, 667,
    667,  667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278,  278, 278,  722,  722,  778, 778,
    778,  778, 778, 584, 778,  722, 722, 722, 722, 667, 667, 611,  556, 556,  556,  556,  556, 556,
    889,  500, 556, 556, 556,  556, 278, 278, 278, 278, 556, 556,  556, 556,  556,  556,  556, 584,
    611,  556, 556, 556, 556,  500, 556, 500};

// Helvetica's capitals are 0.718 of its size.
constexpr double kCapHeight = 0.718;

double byteWidth(unsigned char byte) {
    return byte < 32 ? 0 : kWidths[byte - 32] / 1000.0;
}

// The UTF-8 characters of a text, each as its bytes.
std::vector<std::string> characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

double fontSizeMm(double capHeightMm) {
    return capHeightMm / kCapHeight;
}

double textWidthMm(const std::string& utf8, double capHeightMm) {
    double width = 0;
    for (char byte : winAnsiText(utf8)) width += byteWidth(static_cast<unsigned char>(byte));
    return width * fontSizeMm(capHeightMm);
}

std::vector<std::string> wrapText(const std::string& utf8, double capHeightMm, double widthMm) {
    std::vector<std::string> lines;
    std::string line;
    auto fits = [&](const std::string& text) { return textWidthMm(text, capHeightMm) <= widthMm; };
    std::size_t start = 0;
    while (start <= utf8.size()) {
        std::size_t blank = utf8.find(' ', start);
        if (blank == std::string::npos) blank = utf8.size();
        std::string word = utf8.substr(start, blank - start);
        start = blank + 1;
        if (word.empty()) continue;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // A word wider than a line is broken between its characters.
        for (const std::string& character : characters(word)) {
            if (!line.empty() && !fits(line + character)) {
                lines.push_back(line);
                line.clear();
            }
            line += character;
        }
    }
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

std::string fittedText(const std::string& utf8, double capHeightMm, double widthMm) {
    if (textWidthMm(utf8, capHeightMm) <= widthMm) return utf8;
    std::string cut;
    for (const std::string& character : characters(utf8)) {
        if (textWidthMm(cut + character + "...", capHeightMm) > widthMm) break;
        cut += character;
    }
    return cut + "...";
}

}  // namespace cs
