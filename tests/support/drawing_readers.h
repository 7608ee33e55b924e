#pragma once

#include <string>
#include <vector>

namespace cs::test {

// The drawing's files as independent readers see them: poppler's pdfinfo and pdftotext, qpdf,
// and ezdxf (tests/support/read_dxf.py). Each throws std::runtime_error when its tool cannot
// read the file.

struct PdfInfo {
    int pages = 0;
    double widthMm = 0;  // of the first page
    double heightMm = 0;
};

PdfInfo readPdfInfo(const std::string& path);

// pdftotext -layout of the whole file, pages separated by form feeds.
std::string readPdfText(const std::string& path);

// qpdf --check's verdict: empty when the file is sound, else its report.
std::string qpdfProblems(const std::string& path);

struct DxfCircle {
    std::string layer;
    double x = 0, y = 0, radius = 0;
};

struct DxfText {
    std::string layer;
    double x = 0, y = 0, height = 0;
    std::string text;
};

struct DxfRect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct DxfAccount {
    int auditErrors = -1;
    std::vector<std::string> layers;
    std::vector<DxfCircle> circles;
    std::vector<std::string> lineLayers;  // each LINE's layer
    std::vector<DxfText> texts;
    std::vector<DxfRect> outlines;  // closed loops of OUTLINE lines
};

DxfAccount readDxfWithEzdxf(const std::string& path);

}  // namespace cs::test
