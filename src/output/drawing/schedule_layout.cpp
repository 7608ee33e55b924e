#include "output/drawing/schedule_layout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "output/drawing/cell_content.h"
#include "output/drawing/drawing_scale.h"
#include "output/drawing/page_boxes.h"
#include "output/drawing/text_metrics.h"

namespace cs {
namespace {

constexpr double kFigureGapMm = 3;     // between a section and its texts
constexpr double kNoteWidthMm = 32;    // notes are wrapped to this
constexpr double kTitleBlockMm = 120;  // the title block's width
constexpr double kLeastColumnMm = 30;
constexpr const char* kStoreyHeading = "STOREY";

// A cell of a type's column: grid rows `top` to `bottom` (0 the top storey), inclusive.
struct Cell {
    std::size_t top = 0;
    std::size_t bottom = 0;
    CellContent content;
    std::vector<std::string> lines;  // texts then notes, as drawn
    double width = 0;                // the figure and lines across, as measured
};

struct TypeColumn {
    std::string mark;
    std::string labels;
    std::vector<Cell> cells;  // from the top row down, covering every row
};

// A section's extent across and up, in mm: a circle's diameter both ways.
double acrossMm(const ColumnShape& s) {
    return s.kind == ColumnShape::Kind::Circle ? s.d : s.b;
}

double upMm(const ColumnShape& s) {
    return s.kind == ColumnShape::Kind::Circle ? s.d : s.h;
}

double figureWidth(const SectionFigure& figure, int scale) {
    return acrossMm(figure.shape) / scale;
}

double figureHeight(const SectionFigure& figure, int scale) {
    return upMm(figure.shape) / scale;
}

double largestSection(const ColumnSchedule& schedule) {
    double largest = 0;
    for (const LabelSchedule& label : schedule.labels) {
        for (const StoreyBars& storey : label.storeys)
            largest = std::max({largest, acrossMm(storey.shape), upMm(storey.shape)});
    }
    return largest;
}

class Layout {
  public:
    Layout(const ColumnSchedule& schedule, const std::vector<ColumnType>& types,
           const DrawingTitle& title)
        : schedule_(schedule), title_(title) {
        scale_ = drawingScale(largestSection(schedule), kSectionBoxMm);
        findStoreys();
        for (const ColumnType& type : types) columns_.push_back(typeColumn(type));
        measure();
    }

    Drawing pages(const std::optional<Paper>& paper) const {
        Drawing drawing;
        drawing.scale = scale_;
        // The foot of the sheet: the notes box beside the title block.
        const std::vector<std::string> legend = legendLines(schedule_.rules);
        const double paperWidth =
            paper ? paper->widthMm
                  : std::max(2 * kSheetMarginMm + storeyWidth_ +
                                 static_cast<double>(columns_.size()) * columnWidth_,
                             2 * kSheetMarginMm + kTitleBlockMm + 160);
        const double footWidth = paperWidth - 2 * kSheetMarginMm;
        const double titleWidth = std::min(kTitleBlockMm, footWidth / 2);
        const std::size_t footLines =
            std::max<std::size_t>(linesInBox(legend, footWidth - titleWidth, true), 8);
        const double footHeight =
            2 * kPadMm + kMarkTextMm + static_cast<double>(footLines - 1) * kLinePitchMm + 1;

        const std::size_t rows = storeys_.size();
        const std::size_t perSheet =
            paper ? std::max<std::size_t>(
                        1, static_cast<std::size_t>((footWidth - storeyWidth_) / columnWidth_))
                  : std::max<std::size_t>(columns_.size(), 1);
        // The sheets' column groups, each with its heading's lines of labels and height.
        struct Group {
            std::size_t first, last;
            std::size_t labelLines;
            double headingHeight;
            std::size_t rowsPerSheet;
        };
        std::vector<Group> groups;
        std::size_t sheetCount = 0;
        for (std::size_t first = 0; first < std::max<std::size_t>(columns_.size(), 1);
             first += perSheet) {
            Group group{first, std::min(first + perSheet, columns_.size()), 1, 0, rows};
            const double gridHeight =
                paper ? paper->heightMm - 2 * kSheetMarginMm - footHeight - kPadMm : 0;
            // Lines of labels that leave room for one row below the heading on the paper.
            const std::size_t labelRoom =
                paper ? static_cast<std::size_t>(std::max(
                            1.0, std::floor((gridHeight - rowHeight_ - kMarkTextMm - 3 * kPadMm) /
                                            kLinePitchMm)))
                      : SIZE_MAX;
            for (std::size_t t = group.first; t < group.last; ++t)
                group.labelLines =
                    std::max(group.labelLines, std::min(labelRoom, labelLinesOf(t).size()));
            group.headingHeight = headingHeight(group.labelLines);
            if (paper) {
                group.rowsPerSheet = std::max<std::size_t>(
                    1, static_cast<std::size_t>((gridHeight - group.headingHeight) / rowHeight_));
            }
            groups.push_back(group);
            sheetCount +=
                (rows + group.rowsPerSheet - 1) / std::max<std::size_t>(group.rowsPerSheet, 1);
            if (columns_.empty()) break;
        }
        sheetCount = std::max<std::size_t>(sheetCount, 1);

        for (const Group& group : groups) {
            for (std::size_t top = 0; top < std::max<std::size_t>(rows, 1);
                 top += group.rowsPerSheet) {
                const std::size_t bottom = std::min(top + group.rowsPerSheet, rows);
                DrawingPage page;
                page.widthMm = paperWidth;
                page.heightMm = paper ? paper->heightMm
                                      : 2 * kSheetMarginMm + footHeight + kPadMm +
                                            group.headingHeight +
                                            static_cast<double>(rows) * rowHeight_;
                const double footTop = kSheetMarginMm + footHeight;
                const double gridTop = page.heightMm - kSheetMarginMm;
                drawBox(page,
                        {kSheetMarginMm / 2, kSheetMarginMm / 2, page.widthMm - kSheetMarginMm / 2,
                         page.heightMm - kSheetMarginMm / 2},
                        DrawingLayer::Grid);
                drawGrid(page, group.first, group.last, top, bottom, group.labelLines,
                         group.headingHeight, gridTop);
                const double titleLeft = page.widthMm - kSheetMarginMm - titleWidth;
                drawLinesInBox(page, {kSheetMarginMm, kSheetMarginMm, titleLeft, footTop}, "NOTES",
                               legend, true);
                drawLinesInBox(page,
                               {titleLeft, kSheetMarginMm, page.widthMm - kSheetMarginMm, footTop},
                               "COLUMN SCHEDULE",
                               titleBlockLines(title_, schedule_.rules, scale_,
                                               drawing.pages.size() + 1, sheetCount),
                               false);
                drawing.pages.push_back(std::move(page));
                if (rows == 0) break;
            }
            if (columns_.empty()) break;
        }
        return drawing;
    }

  private:
    // The storeys, top first: every storey column any label has, the highest column the top.
    void findStoreys() {
        std::map<std::int32_t, Text> names;
        for (const LabelSchedule& label : schedule_.labels) {
            for (const StoreyBars& storey : label.storeys)
                names.emplace(storey.column, storey.storey);
        }
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            rowOfColumn_[it->first] = storeys_.size();
            storeys_.push_back(textToUtf8(it->second));
        }
    }

    TypeColumn typeColumn(const ColumnType& type) {
        const LabelSchedule& label = schedule_.labels[type.labels.front()];
        TypeColumn column{type.mark, typeLabelsText(type, schedule_), {}};
        std::vector<bool> covered(label.storeys.size(), false);
        auto addCell = [&](std::size_t first, std::size_t last) {
            Cell cell;
            cell.top = rowOfColumn_.at(label.storeys[last].column);
            cell.bottom = rowOfColumn_.at(label.storeys[first].column);
            if (cell.top > cell.bottom) std::swap(cell.top, cell.bottom);
            cell.content = cellContent(label, first, last, schedule_.rules);
            for (std::size_t i = first; i <= last; ++i) covered[i] = true;
            column.cells.push_back(std::move(cell));
        };
        for (const Band& band : label.bands) {
            if (band.first <= band.last && band.last < label.storeys.size())
                addCell(band.first, band.last);
        }
        // A storey outside every band is a cell of its own: none is left empty.
        for (std::size_t i = 0; i < label.storeys.size(); ++i) {
            if (!covered[i]) addCell(i, i);
        }
        std::sort(column.cells.begin(), column.cells.end(),
                  [](const Cell& a, const Cell& b) { return a.top < b.top; });
        // The rows where the label has no storey.
        std::vector<Cell> cells;
        std::size_t next = 0;
        for (Cell& cell : column.cells) {
            if (cell.top < next) continue;  // overlapping bands: the first is drawn
            for (; next < cell.top; ++next) cells.push_back({next, next, absentCell(), {}});
            next = cell.bottom + 1;
            cells.push_back(std::move(cell));
        }
        for (; next < storeys_.size(); ++next) cells.push_back({next, next, absentCell(), {}});
        for (Cell& cell : cells) {
            cell.lines = cell.content.texts;
            for (const std::string& note : cell.content.notes) {
                for (std::string& part : wrapText(note, kTextMm, kNoteWidthMm))
                    cell.lines.push_back(std::move(part));
            }
        }
        column.cells = std::move(cells);
        return column;
    }

    // The widest and tallest cell, the storey names' width.
    void measure() {
        columnWidth_ = kLeastColumnMm;
        rowHeight_ = kLinePitchMm + 2 * kPadMm;
        for (TypeColumn& column : columns_) {
            columnWidth_ =
                std::max(columnWidth_, textWidthMm(column.mark, kMarkTextMm) + 2 * kPadMm);
            for (Cell& cell : column.cells) {
                const auto [width, height] = contentSize(cell);
                cell.width = width;
                columnWidth_ = std::max(columnWidth_, width + 2 * kPadMm);
                rowHeight_ = std::max(rowHeight_, height + 2 * kPadMm);
            }
        }
        storeyWidth_ = textWidthMm(kStoreyHeading, kTextMm);
        for (const std::string& name : storeys_)
            storeyWidth_ = std::max(storeyWidth_, textWidthMm(name, kTextMm));
        storeyWidth_ += 2 * kPadMm;
    }

    std::pair<double, double> contentSize(const Cell& cell) const {
        double textWidth = 0;
        for (const std::string& line : cell.lines)
            textWidth = std::max(textWidth, textWidthMm(line, kTextMm));
        const double textHeight = static_cast<double>(cell.lines.size()) * kLinePitchMm;
        if (!cell.content.figure) return {textWidth, textHeight};
        const SectionFigure& figure = *cell.content.figure;
        return {figureWidth(figure, scale_) + kFigureGapMm + textWidth,
                std::max(figureHeight(figure, scale_), textHeight)};
    }

    std::vector<std::string> labelLinesOf(std::size_t t) const {
        return wrapText(columns_[t].labels, kTextMm, columnWidth_ - 2 * kPadMm);
    }

    static double headingHeight(std::size_t labelLines) {
        return 2 * kPadMm + kMarkTextMm + static_cast<double>(labelLines) * kLinePitchMm + 1;
    }

    void drawGrid(DrawingPage& page, std::size_t firstType, std::size_t lastType,
                  std::size_t topRow, std::size_t bottomRow, std::size_t room, double headingHeight,
                  double gridTop) const {
        const double left = kSheetMarginMm;
        const double typesLeft = left + storeyWidth_;
        const double right = typesLeft + static_cast<double>(lastType - firstType) * columnWidth_;
        const double rowsTop = gridTop - headingHeight;
        auto rowY = [&](std::size_t row) {
            return rowsTop - static_cast<double>(row - topRow) * rowHeight_;
        };
        const double gridBottom = rowY(bottomRow);
        // The frame, the heading's foot, and a line between each two columns.
        drawBox(page, {left, gridBottom, right, gridTop}, DrawingLayer::Grid);
        page.lines.push_back({{left, rowsTop}, {right, rowsTop}, DrawingLayer::Grid});
        for (std::size_t t = firstType; t <= lastType; ++t) {
            const double x = typesLeft + static_cast<double>(t - firstType) * columnWidth_;
            page.lines.push_back({{x, gridBottom}, {x, gridTop}, DrawingLayer::Grid});
        }
        // The storey column: its heading and each storey's name in its row.
        page.texts.push_back(
            {{left + kPadMm, rowsTop + kPadMm}, kTextMm, kStoreyHeading, TextAlign::Left});
        for (std::size_t row = topRow; row < bottomRow; ++row) {
            const double y = rowY(row);
            page.texts.push_back({{left + kPadMm, y - rowHeight_ / 2 - kTextMm / 2},
                                  kTextMm,
                                  storeys_[row],
                                  TextAlign::Left});
            if (row + 1 < bottomRow)
                page.lines.push_back(
                    {{left, y - rowHeight_}, {typesLeft, y - rowHeight_}, DrawingLayer::Grid});
        }
        for (std::size_t t = firstType; t < lastType; ++t) {
            const TypeColumn& column = columns_[t];
            const double x0 = typesLeft + static_cast<double>(t - firstType) * columnWidth_;
            const double x1 = x0 + columnWidth_;
            // The heading: the mark, the labels under it.
            double baseline = gridTop - kPadMm - kMarkTextMm;
            page.texts.push_back(
                {{(x0 + x1) / 2, baseline}, kMarkTextMm, column.mark, TextAlign::Centre});
            const std::vector<std::string> labels = labelLinesOf(t);
            for (std::size_t i = 0; i < labels.size() && i < room; ++i) {
                baseline -= kLinePitchMm;
                std::string line = labels[i];
                if (i + 1 == room && labels.size() > room)
                    line =
                        fittedText(line + " " + labels[i + 1], kTextMm, columnWidth_ - 2 * kPadMm);
                page.texts.push_back({{(x0 + x1) / 2, baseline}, kTextMm, line, TextAlign::Centre});
            }
            for (const Cell& cell : column.cells) {
                if (cell.bottom < topRow || cell.top >= bottomRow) continue;
                const double yTop = rowY(std::max(cell.top, topRow));
                const double yBottom = rowY(std::min(cell.bottom + 1, bottomRow));
                if (cell.bottom + 1 < bottomRow)
                    page.lines.push_back({{x0, yBottom}, {x1, yBottom}, DrawingLayer::Grid});
                drawCell(page, cell, x0, x1, (yTop + yBottom) / 2);
            }
        }
    }

    void drawCell(DrawingPage& page, const Cell& cell, double x0, double x1, double middle) const {
        double textLeft = (x0 + x1 - cell.width) / 2;
        if (cell.content.figure) {
            const SectionFigure& figure = *cell.content.figure;
            const double figWidth = figureWidth(figure, scale_);
            drawFigure(page, figure, {textLeft + figWidth / 2, middle});
            textLeft += figWidth + kFigureGapMm;
        }
        const bool alone = !cell.content.figure;
        double baseline = middle + static_cast<double>(cell.lines.size()) * kLinePitchMm / 2 -
                          (kLinePitchMm + kTextMm) / 2;
        for (const std::string& line : cell.lines) {
            page.texts.push_back({{alone ? (x0 + x1) / 2 : textLeft, baseline},
                                  kTextMm,
                                  line,
                                  alone ? TextAlign::Centre : TextAlign::Left});
            baseline -= kLinePitchMm;
        }
    }

    void drawFigure(DrawingPage& page, const SectionFigure& figure, PaperPoint centre) const {
        const double s = scale_;
        auto at = [&](double x, double y) {
            return PaperPoint{centre.x + x / s, centre.y + y / s};
        };
        const ColumnShape& shape = figure.shape;
        if (shape.kind == ColumnShape::Kind::Circle) {
            page.circles.push_back({centre, shape.d / 2 / s, DrawingLayer::Outline, false});
            page.circles.push_back(
                {centre, (shape.d / 2 - figure.tieInsetMm) / s, DrawingLayer::Ties, false});
        } else {
            const double b = shape.b / 2, h = shape.h / 2;
            const PaperPoint a = at(-b, -h);
            const PaperPoint c = at(b, h);
            drawBox(page, {a.x, a.y, c.x, c.y}, DrawingLayer::Outline);
            const double tb = b - figure.tieInsetMm, th = h - figure.tieInsetMm;
            const PaperPoint ta = at(-tb, -th);
            const PaperPoint tc = at(tb, th);
            drawBox(page, {ta.x, ta.y, tc.x, tc.y}, DrawingLayer::Ties);
        }
        for (const SectionFigure::Leg& leg : figure.legs)
            page.lines.push_back(
                {at(leg.from.x, leg.from.y), at(leg.to.x, leg.to.y), DrawingLayer::Ties});
        for (const SectionPoint& bar : figure.bars)
            page.circles.push_back(
                {at(bar.x, bar.y), figure.barDiameterMm / 2 / s, DrawingLayer::Bars, true});
    }

    const ColumnSchedule& schedule_;
    const DrawingTitle& title_;
    int scale_ = 1;
    std::vector<std::string> storeys_;  // top first
    std::map<std::int32_t, std::size_t> rowOfColumn_;
    std::vector<TypeColumn> columns_;
    double columnWidth_ = 0;
    double rowHeight_ = 0;
    double storeyWidth_ = 0;
};

}  // namespace

struct ScheduleLayout::Grid : Layout {
    using Layout::Layout;
};

ScheduleLayout::ScheduleLayout(const ColumnSchedule& schedule, const std::vector<ColumnType>& types,
                               const DrawingTitle& title)
    : grid_(std::make_unique<const Grid>(schedule, types, title)) {}

ScheduleLayout::~ScheduleLayout() = default;

Drawing ScheduleLayout::pages(const std::optional<Paper>& paper) const {
    return grid_->pages(paper);
}

Drawing layoutDrawing(const ColumnSchedule& schedule, const std::vector<ColumnType>& types,
                      const DrawingTitle& title, const std::optional<Paper>& paper) {
    return ScheduleLayout(schedule, types, title).pages(paper);
}

}  // namespace cs
