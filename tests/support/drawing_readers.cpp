#include "support/drawing_readers.h"

#include <sstream>
#include <stdexcept>

#include "support/program_run.h"

namespace cs::test {
namespace {

std::string run(const std::string& tool, const std::vector<std::string>& arguments) {
    const RunResult result = runExecutable(tool, arguments);
    if (!result.exited || result.status != 0)
        throw std::runtime_error(tool + " failed: " + describeRun(result));
    return result.standardOutput;
}

}  // namespace

PdfInfo readPdfInfo(const std::string& path) {
    std::istringstream lines(run("/usr/bin/pdfinfo", {path}));
    PdfInfo info;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("Pages:", 0) == 0) info.pages = std::stoi(line.substr(6));
        if (line.rfind("Page size:", 0) == 0) {
            double w = 0, h = 0;
            if (std::sscanf(line.c_str(), "Page size: %lf x %lf", &w, &h) == 2) {
                info.widthMm = w * 25.4 / 72;
                info.heightMm = h * 25.4 / 72;
            }
        }
    }
    return info;
}

std::string readPdfText(const std::string& path) {
    return run("/usr/bin/pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
}

std::string qpdfProblems(const std::string& path) {
    const RunResult result = runExecutable("/usr/bin/qpdf", {"--check", path});
    if (result.exited && result.status == 0) return std::string();
    return describeRun(result);
}

DxfAccount readDxfWithEzdxf(const std::string& path) {
    std::istringstream lines(
        run("/usr/bin/python3", {COLUMN_SUMMARY_SOURCE_DIR "/tests/support/read_dxf.py", path}));
    DxfAccount account;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream item(line);
        std::string kind;
        item >> kind;
        if (kind == "audit") {
            item >> account.auditErrors;
        } else if (kind == "layer") {
            account.layers.emplace_back();
            item >> account.layers.back();
        } else if (kind == "circle") {
            DxfCircle c;
            item >> c.layer >> c.x >> c.y >> c.radius;
            account.circles.push_back(c);
        } else if (kind == "line") {
            account.lineLayers.emplace_back();
            item >> account.lineLayers.back();
        } else if (kind == "text") {
            DxfText t;
            item >> t.layer >> t.x >> t.y >> t.height;
            std::getline(item >> std::ws, t.text);
            account.texts.push_back(t);
        } else if (kind == "rect") {
            DxfRect r;
            item >> r.x0 >> r.y0 >> r.x1 >> r.y1;
            account.outlines.push_back(r);
        }
    }
    return account;
}

}  // namespace cs::test
