// The drawing's PDF and DXF as independent readers see them: poppler and qpdf for the PDF,
// ezdxf for the DXF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "output/drawing/dxf_writer.h"
#include "output/drawing/pdf_writer.h"
#include "output/drawing/schedule_layout.h"
#include "support/drawing_readers.h"
#include "support/paths.h"
#include "support/schedule_fixture.h"

namespace cs {
namespace {

using test::barsStorey;
using test::labelOf;

const DrawingTitle kTitle{"tower.xlsx", "Columns", "2027-01-02"};

// CT1 (C1, C3): 600X400 with 10 Ø20 and a crosstie each way at Story1, D500 with 6 Ø16 at
// Story2. CT2 (C2): no fit at Story1, 450X450 with 8 Ø16 and a note at Story2.
ColumnSchedule fixture() {
    ColumnSchedule schedule;
    schedule.rules = test::fixtureRules();
    auto first = [] {
        return labelOf("C1", {barsStorey("Story1", 4, 600, 400, 20, 2, 1, 200, 3, 3),
                              barsStorey("Story2", 5, 0, 500, 16, 6, 0, 250)});
    };
    StoreyBars noted = barsStorey("Story2", 5, 450, 450, 16, 1, 1, 175);
    noted.note = "dowels 5120 mm²";
    schedule.labels = {
        first(),
        labelOf("C2", {test::noFitStorey("Story1", 4, 300, 300, "above 4 % at the lap"), noted}),
        first()};
    schedule.labels[2].label = u"C3";
    return schedule;
}

TEST(DrawingFiles, PdfReadBackByPopplerAndQpdf) {
    const ColumnSchedule schedule = fixture();
    test::TempDir dir;
    struct Case {
        const char* paper;
        double width, height;
    };
    for (const Case& c :
         {Case{"A3", 420, 297}, Case{"A4", 297, 210}, Case{"tabloid", 431.8, 279.4}}) {
        SCOPED_TRACE(c.paper);
        const std::string path = dir.file(std::string(c.paper) + ".pdf");
        test::writeFileBytes(path, pdfBytes(layoutDrawing(schedule, columnTypes(schedule), kTitle,
                                                          findPaper(c.paper)),
                                            "tower-summary-schedule"));
        const test::PdfInfo info = test::readPdfInfo(path);
        EXPECT_EQ(info.pages, 1);
        EXPECT_NEAR(info.widthMm, c.width, 0.2);
        EXPECT_NEAR(info.heightMm, c.height, 0.2);
        EXPECT_EQ(test::qpdfProblems(path), "");
        // pdftotext keeps the blanks beside a narrow × or not as its spacing guess goes:
        // the texts are compared without blanks.
        auto squeezed = [](std::string text) {
            text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
            return text;
        };
        const std::string text = squeezed(test::readPdfText(path));
        for (const char* expected : {"CT1",
                                     "CT2",
                                     "C1, C3",
                                     "C2",
                                     "STOREY",
                                     "Story1",
                                     "Story2",
                                     "600X400",
                                     "10 Ø20",
                                     "4 × 3",
                                     "Ø10 @ 200, 3 × 3 legs",
                                     "D500",
                                     "6 Ø16",
                                     "Ø10 @ 250",
                                     "450X450",
                                     "8 Ø16",
                                     "3 × 3",
                                     "Ø10 @ 175, 2 × 2 legs",
                                     "dowels 5120 mm²",
                                     "300X300",
                                     "no fit",
                                     "above 4 % at the lap",
                                     "Workbook: tower.xlsx",
                                     "Table: sheet \"Columns\"",
                                     "Design code: ACI 318",
                                     "Cover 40 mm, aggregate 20 mm, lap 50 × bar",
                                     "Sections at 1:20",
                                     "Date of the run: 2027-01-02",
                                     "Sheet 1 of 1",
                                     "NOTES"}) {
            EXPECT_NE(text.find(squeezed(expected)), std::string::npos) << expected;
        }
    }
}

// As many pages as sheets, each the paper, each with its own "Sheet N of M" and the storey
// column; every type's mark and every storey somewhere.
TEST(DrawingFiles, PdfOfManySheets) {
    ColumnSchedule schedule;
    schedule.rules = test::fixtureRules();
    for (int t = 0; t < 8; ++t) {
        std::vector<StoreyBars> storeys;
        for (int s = 1; s <= 8; ++s)
            storeys.push_back(
                barsStorey(test::storeyName(s), 3 + s, 600, 600, 25, 1 + t % 4 + s % 2, 1 + t / 4));
        schedule.labels.push_back(labelOf("C" + std::to_string(t + 1), std::move(storeys)));
    }
    const Drawing drawing = layoutDrawing(schedule, columnTypes(schedule), kTitle, findPaper("A3"));
    ASSERT_EQ(drawing.pages.size(), 4u);  // 5 types and 6 storeys a sheet
    test::TempDir dir;
    const std::string path = dir.file("many.pdf");
    test::writeFileBytes(path, pdfBytes(drawing, "many"));
    const test::PdfInfo info = test::readPdfInfo(path);
    EXPECT_EQ(info.pages, 4);
    EXPECT_NEAR(info.widthMm, 420, 0.2);
    EXPECT_EQ(test::qpdfProblems(path), "");
    const std::string text = test::readPdfText(path);
    std::vector<std::string> pages;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t feed = std::min(text.find('\f', start), text.size());
        pages.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    ASSERT_GE(pages.size(), 4u);
    for (std::size_t p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_NE(pages[p].find("Sheet " + std::to_string(p + 1) + " of 4"), std::string::npos);
        EXPECT_NE(pages[p].find("STOREY"), std::string::npos);
    }
    for (int t = 1; t <= 8; ++t)
        EXPECT_NE(text.find("CT" + std::to_string(t)), std::string::npos) << t;
    for (int s = 1; s <= 8; ++s) EXPECT_NE(text.find(test::storeyName(s)), std::string::npos) << s;
}

// Every bar a CIRCLE of its diameter where the hand-worked section puts it, in model mm at
// full size; the audit finds nothing; the layers and texts are there.
TEST(DrawingFiles, DxfReadBackByEzdxf) {
    const ColumnSchedule schedule = fixture();
    test::TempDir dir;
    const std::string path = dir.file("schedule.dxf");
    const Drawing drawing = layoutDrawing(schedule, columnTypes(schedule), kTitle, std::nullopt);
    test::writeFileBytes(path, dxfBytes(drawing));
    const test::DxfAccount dxf = test::readDxfWithEzdxf(path);
    EXPECT_EQ(dxf.auditErrors, 0);
    for (const char* layer : {"OUTLINE", "BARS", "TIES", "TEXT", "GRID"}) {
        EXPECT_NE(std::find(dxf.layers.begin(), dxf.layers.end(), layer), dxf.layers.end())
            << layer;
    }
    for (const std::string& layer : dxf.lineLayers) EXPECT_NE(layer, "BARS");

    // The bars expected in each outline, from its lower left corner (or a circle's centre).
    struct Expected {
        double x, y, radius;
    };
    auto near = [](const test::DxfCircle& circle, const Expected& e) {
        return std::abs(circle.x - e.x) < 0.1 && std::abs(circle.y - e.y) < 0.1 &&
               std::abs(circle.radius - e.radius) < 0.1;
    };
    std::vector<Expected> expected;
    for (const test::DxfRect& rect : dxf.outlines) {
        const double w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
        if (std::abs(w - 600) < 0.1 && std::abs(h - 400) < 0.1) {
            // 60 mm in: 40 cover, 10 tie, half of Ø20; 4 along b, 3 along h.
            for (double x : {60.0, 220.0, 380.0, 540.0}) {
                expected.push_back({rect.x0 + x, rect.y0 + 60, 10});
                expected.push_back({rect.x0 + x, rect.y0 + 340, 10});
            }
            expected.push_back({rect.x0 + 60, rect.y0 + 200, 10});
            expected.push_back({rect.x0 + 540, rect.y0 + 200, 10});
        } else if (std::abs(w - 450) < 0.1 && std::abs(h - 450) < 0.1) {
            // 58 mm in, 3 along each face: 58, 225, 392.
            for (double x : {58.0, 225.0, 392.0}) {
                for (double y : {58.0, 225.0, 392.0}) {
                    if (x != 225 || y != 225) expected.push_back({rect.x0 + x, rect.y0 + y, 8});
                }
            }
        } else {
            EXPECT_NEAR(w, 300, 0.1);  // the no fit: an outline without bars
        }
    }
    std::size_t circles = 0;
    for (const test::DxfCircle& circle : dxf.circles) {
        if (circle.layer != "OUTLINE") continue;
        ++circles;
        EXPECT_NEAR(circle.radius, 250, 0.1);
        // 6 Ø16 on the circle of radius 250 − 58 = 192, from the top.
        for (int i = 0; i < 6; ++i) {
            const double angle = M_PI / 2 - i * M_PI / 3;
            expected.push_back(
                {circle.x + 192 * std::cos(angle), circle.y + 192 * std::sin(angle), 8});
        }
    }
    EXPECT_EQ(circles, 1u);  // CT1 drawn once, for C1 and C3
    ASSERT_EQ(dxf.outlines.size(), 3u);
    std::size_t bars = 0;
    for (const test::DxfCircle& circle : dxf.circles) {
        if (circle.layer != "BARS") continue;
        ++bars;
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                                [&](const Expected& e) { return near(circle, e); }))
            << circle.x << " " << circle.y << " r " << circle.radius;
    }
    EXPECT_EQ(bars, expected.size());
    std::vector<std::string> texts;
    for (const test::DxfText& text : dxf.texts) {
        EXPECT_EQ(text.layer, "TEXT");
        EXPECT_GE(text.height, 2.5 * drawing.scale - 1e-9);
        texts.push_back(text.text);
    }
    for (const char* text :
         {"CT1", "C1, C3", "10 Ø20", "4 × 3", "Ø10 @ 200, 3 × 3 legs", "no fit", "Sheet 1 of 1"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    }
}

}  // namespace
}  // namespace cs
