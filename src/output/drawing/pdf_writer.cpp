#include "output/drawing/pdf_writer.h"

#include <hpdf.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/failure.h"
#include "output/drawing/text_metrics.h"
#include "output/drawing/win_ansi.h"

namespace cs {
namespace {

constexpr double kPointsPerMm = 72 / 25.4;

// libharu reports its errors to a handler; the first is kept and reported once the call that
// met it returns, rather than thrown through the library's C code.
struct LibraryError {
    HPDF_STATUS number = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void keepError(HPDF_STATUS number, HPDF_STATUS detail, void* data) {
    auto* error = static_cast<LibraryError*>(data);
    if (error->number == HPDF_OK) *error = {number, detail};
}

struct DocumentFree {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};

// The line weight of each layer, in mm.
double lineWidth(DrawingLayer layer) {
    switch (layer) {
        case DrawingLayer::Outline:
            return 0.35;
        case DrawingLayer::Ties:
            return 0.25;
        case DrawingLayer::Grid:
            return 0.18;
        case DrawingLayer::Bars:
        case DrawingLayer::Text:
            break;
    }
    return 0.18;
}

class PdfPage {
  public:
    PdfPage(HPDF_Page page, HPDF_Font font, std::size_t* missing)
        : page_(page), font_(font), missing_(missing) {}

    void draw(const DrawingPage& sheet) {
        HPDF_Page_SetWidth(page_, pt(sheet.widthMm));
        HPDF_Page_SetHeight(page_, pt(sheet.heightMm));
        HPDF_Page_SetLineCap(page_, HPDF_ROUND_END);
        // Each layer's lines as one path, so that the file stays small.
        for (DrawingLayer layer : {DrawingLayer::Grid, DrawingLayer::Outline, DrawingLayer::Ties}) {
            HPDF_Page_SetLineWidth(page_, pt(lineWidth(layer)));
            bool any = false;
            for (const DrawnLine& line : sheet.lines) {
                if (line.layer != layer) continue;
                HPDF_Page_MoveTo(page_, pt(line.from.x), pt(line.from.y));
                HPDF_Page_LineTo(page_, pt(line.to.x), pt(line.to.y));
                any = true;
            }
            for (const DrawnCircle& circle : sheet.circles) {
                if (circle.layer != layer || circle.filled) continue;
                HPDF_Page_Circle(page_, pt(circle.centre.x), pt(circle.centre.y),
                                 pt(circle.radiusMm));
                any = true;
            }
            if (any) HPDF_Page_Stroke(page_);
        }
        // A disc is a stroke of no length with round caps as wide as the disc, which PDF paints
        // as a filled circle: a few bytes a bar where a path of four curves takes five times
        // more, which the compression would then spend most of the drawing's time on.
        std::vector<double> widths;
        for (const DrawnCircle& circle : sheet.circles) {
            if (circle.filled &&
                std::find(widths.begin(), widths.end(), circle.radiusMm) == widths.end())
                widths.push_back(circle.radiusMm);
        }
        for (double radius : widths) {
            HPDF_Page_SetLineWidth(page_, pt(2 * radius));
            for (const DrawnCircle& circle : sheet.circles) {
                if (!circle.filled || circle.radiusMm != radius) continue;
                HPDF_Page_MoveTo(page_, pt(circle.centre.x), pt(circle.centre.y));
                HPDF_Page_LineTo(page_, pt(circle.centre.x), pt(circle.centre.y));
            }
            HPDF_Page_Stroke(page_);
        }

        HPDF_Page_BeginText(page_);
        double size = -1;
        for (const DrawnText& text : sheet.texts) {
            const double fontSize = fontSizeMm(text.heightMm);
            if (fontSize != size) {
                HPDF_Page_SetFontAndSize(page_, font_, pt(fontSize));
                size = fontSize;
            }
            const std::string bytes = winAnsiText(text.text, missing_);
            double x = pt(text.at.x);
            if (text.align != TextAlign::Left) {
                const double width = HPDF_Page_TextWidth(page_, bytes.c_str());
                x -= text.align == TextAlign::Centre ? width / 2 : width;
            }
            HPDF_Page_TextOut(page_, static_cast<HPDF_REAL>(x), pt(text.at.y), bytes.c_str());
        }
        HPDF_Page_EndText(page_);
    }

  private:
    static HPDF_REAL pt(double mm) { return static_cast<HPDF_REAL>(mm * kPointsPerMm); }

    HPDF_Page page_;
    HPDF_Font font_;
    std::size_t* missing_;
};

}  // namespace

std::string pdfBytes(const Drawing& drawing, const std::string& title, std::size_t* missing) {
    LibraryError error;
    std::unique_ptr<HPDF_Doc_Rec, DocumentFree> doc(HPDF_New(keepError, &error));
    auto check = [&](const char* step) {
        if (doc == nullptr || error.number != HPDF_OK) {
            char code[64];
            std::snprintf(code, sizeof code, "0x%04X, detail %u",
                          static_cast<unsigned>(error.number), static_cast<unsigned>(error.detail));
            throw Failure(
                ErrorNumber::WorkbookCannotBeOpened,
                "the drawing's PDF: " + std::string(step) + " failed (libharu error " + code + ")");
        }
    };
    check("starting the document");
    HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
    HPDF_SetInfoAttr(doc.get(), HPDF_INFO_CREATOR, "column-summary");
    HPDF_SetInfoAttr(doc.get(), HPDF_INFO_TITLE, winAnsiText(title).c_str());
    HPDF_Font font = HPDF_GetFont(doc.get(), "Helvetica", "WinAnsiEncoding");
    check("loading the font");
    for (const DrawingPage& sheet : drawing.pages) {
        PdfPage(HPDF_AddPage(doc.get()), font, missing).draw(sheet);
        check("drawing a page");
    }
    HPDF_SaveToStream(doc.get());
    check("saving the document");
    std::string bytes(HPDF_GetStreamSize(doc.get()), '\0');
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ResetStream(doc.get());
    HPDF_ReadFromStream(doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    // Reading to the stream's end is reported as an error that is none.
    if (error.number == HPDF_STREAM_EOF) error.number = HPDF_OK;
    check("reading the document");
    bytes.resize(size);
    return bytes;
}

}  // namespace cs
