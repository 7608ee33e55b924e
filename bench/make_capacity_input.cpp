// Writes a column design export at the program's capacity, the way a real export looks:
// three heading rows, then three station rows per element, storeys listed top-down with each
// storey's elements together. 400 labels on 25 storeys give exactly 10000 elements, each label
// 25 times (a group holds 30) and 25 storey runs (the level list holds 30).
//
//   make-capacity-input OUTPUT.xlsx 15|25|wide
//
// Variant 15 has the 15 columns of a plain design export. Variant 25 adds ten more and a block
// of format-only cells far below and right of the data, as a sheet that was once formatted
// further than it was filled. Variant wide is variant 15 with 4000 labels: 100000 elements in
// 300003 rows, ten times the capacity, which only --wide-limits takes. The output is the same
// on every run (fixed seed, fixed dates).
#include <xlsxwriter.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kStoreys = 25;
constexpr int kLabels = 400;
constexpr int kWideLabels = 4000;
constexpr int kStationsPerElement = 3;
constexpr int kHeadingRows = 3;
constexpr double kStoreyHeight = 3000.0;  // mm

// splitmix64: fully specified, so every platform and library writes the same file (the
// standard distributions are not specified bit for bit).
struct Random {
    std::uint64_t state;

    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // An integer in [low, high].
    int between(int low, int high) {
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    // A number in [low, high) with `decimals` decimal places.
    double decimal(double low, double high, int decimals) {
        double scale = 1.0;
        for (int i = 0; i < decimals; ++i) scale *= 10.0;
        // Whole steps divided once, so that the cell holds 12.5 and not 12.499999999999998.
        const auto first = static_cast<std::int64_t>(std::llround(low * scale));
        const auto steps = static_cast<std::uint64_t>(std::llround((high - low) * scale));
        return static_cast<double>(first + static_cast<std::int64_t>(next() % steps)) / scale;
    }
};

struct Section {
    const char* name;
    int width;
    int depth;
};

// Ordered by area; lower storeys carry heavier sections.
constexpr Section kSections[] = {
    {"300X600", 300, 600}, {"400X400", 400, 400}, {"450X450", 450, 450},
    {"300X900", 300, 900}, {"500X500", 500, 500}, {"600X600", 600, 600},
};
constexpr int kSectionCount = static_cast<int>(sizeof kSections / sizeof kSections[0]);

struct Column {
    const char* name;
    const char* unit;
};

constexpr Column kColumns[] = {
    {"Story", ""},
    {"Label", ""},
    {"Unique Name", ""},
    {"Design Section", ""},
    {"Station", "mm"},
    {"Design Type", ""},
    {"Status", ""},
    {"Combo", ""},
    {"Ratio", ""},
    {"Min Area", "mm\xC2\xB2"},
    {"As", "mm\xC2\xB2"},  // column K: the value the summary reads, named as the summary expects
    {"V2", "kN"},
    {"V3", "kN"},
    {"T", "kN-m"},
    {"M", "kN-m"},
    // The wider variant's extra columns.
    {"P", "kN"},
    {"M2", "kN-m"},
    {"M3", "kN-m"},
    {"Shear Combo", ""},
    {"Shear Rebar V2", "mm\xC2\xB2/m"},
    {"Shear Rebar V3", "mm\xC2\xB2/m"},
    {"Joint Ratio Major", ""},
    {"Joint Ratio Minor", ""},
    {"B/C Ratio Major", ""},
    {"B/C Ratio Minor", ""},
};

// The format-only block of the wide variant: rows 30004 to 31000, columns A to Z.
constexpr lxw_row_t kStyledFirstRow = 30003;
constexpr lxw_row_t kStyledLastRow = 30999;
constexpr lxw_col_t kStyledLastColumn = 25;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "make-capacity-input: %s\n", what.c_str());
    std::exit(1);
}

void check(lxw_error error, const char* what) {
    if (error != LXW_NO_ERROR) fail(std::string(what) + ": " + lxw_strerror(error));
}

// Which section a label has on a storey: each label has a base section, and the storeys
// below 9 and below 17 step up to heavier ones, as a real design does.
const Section& section_of(int label, int storey) {
    const int base = (label * 7) % 4;
    const int step = storey <= 8 ? 2 : storey <= 16 ? 1 : 0;
    return kSections[(base + step) % kSectionCount];
}

// Required reinforcement area: mostly whole numbers, some with a decimal, some zero (a
// lightly loaded column at the top), within 0 to 3000.
double area_value(Random& random, int storey) {
    const int roll = random.between(0, 99);
    if (roll < 4) return 0.0;
    const int low = 200 + (kStoreys - storey) * 40;
    const int high = low + 1800;
    if (roll < 24) return random.decimal(low, high, 1);
    return random.between(low, high > 3000 ? 3000 : high);
}

struct Sheet {
    lxw_worksheet* sheet;
    int columns;
};

void write_headings(const Sheet& out, lxw_format* bold) {
    check(worksheet_write_string(out.sheet, 0, 0, "Concrete Column Design Summary", bold), "title");
    for (int c = 0; c < out.columns; ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        check(worksheet_write_string(out.sheet, 1, column, kColumns[c].name, bold), "field name");
        if (kColumns[c].unit[0] != '\0')
            check(worksheet_write_string(out.sheet, 2, column, kColumns[c].unit, nullptr), "unit");
    }
}

void write_station(const Sheet& out, Random& random, lxw_row_t row, int storey, int label,
                   int unique_name, int station) {
    lxw_worksheet* sheet = out.sheet;
    const Section& section = section_of(label, storey);
    const std::string storey_name = "Story" + std::to_string(storey);
    const std::string label_name = "C" + std::to_string(label);
    const std::string unique = std::to_string(unique_name);
    const std::string combo = "DCon" + std::to_string(random.between(1, 14));
    const double min_area = 0.01 * section.width * section.depth;

    check(worksheet_write_string(sheet, row, 0, storey_name.c_str(), nullptr), "story");
    check(worksheet_write_string(sheet, row, 1, label_name.c_str(), nullptr), "label");
    check(worksheet_write_string(sheet, row, 2, unique.c_str(), nullptr), "unique name");
    check(worksheet_write_string(sheet, row, 3, section.name, nullptr), "section");
    check(worksheet_write_number(sheet, row, 4, kStoreyHeight * station / 2.0, nullptr), "station");
    check(worksheet_write_string(sheet, row, 5, "Column", nullptr), "design type");
    check(worksheet_write_string(sheet, row, 6, "No Messages", nullptr), "status");
    check(worksheet_write_string(sheet, row, 7, combo.c_str(), nullptr), "combo");
    check(worksheet_write_number(sheet, row, 8, random.decimal(0.05, 0.95, 3), nullptr), "ratio");
    check(worksheet_write_number(sheet, row, 9, min_area, nullptr), "min area");
    check(worksheet_write_number(sheet, row, 10, area_value(random, storey), nullptr), "area");
    check(worksheet_write_number(sheet, row, 11, random.decimal(-180, 180, 3), nullptr), "v2");
    check(worksheet_write_number(sheet, row, 12, random.decimal(-180, 180, 3), nullptr), "v3");
    check(worksheet_write_number(sheet, row, 13, random.decimal(-15, 15, 4), nullptr), "t");
    check(worksheet_write_number(sheet, row, 14, random.decimal(-450, 450, 3), nullptr), "m");
    if (out.columns == 15) return;

    const std::string shear_combo = "DConS" + std::to_string(random.between(1, 8));
    check(worksheet_write_number(sheet, row, 15, random.decimal(-9000, -50, 2), nullptr), "p");
    check(worksheet_write_number(sheet, row, 16, random.decimal(-400, 400, 3), nullptr), "m2");
    check(worksheet_write_number(sheet, row, 17, random.decimal(-400, 400, 3), nullptr), "m3");
    check(worksheet_write_string(sheet, row, 18, shear_combo.c_str(), nullptr), "shear combo");
    check(worksheet_write_number(sheet, row, 19, random.between(0, 900), nullptr), "rebar v2");
    check(worksheet_write_number(sheet, row, 20, random.between(0, 900), nullptr), "rebar v3");
    for (lxw_col_t c = 21; c < 25; ++c)
        check(worksheet_write_number(sheet, row, c, random.decimal(0.1, 1.2, 3), nullptr), "ratio");
}

void write_styled_blanks(lxw_worksheet* sheet, lxw_format* fill) {
    for (lxw_row_t row = kStyledFirstRow; row <= kStyledLastRow; ++row)
        for (lxw_col_t c = 0; c <= kStyledLastColumn; ++c)
            check(worksheet_write_blank(sheet, row, c, fill), "styled blank");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-capacity-input OUTPUT.xlsx 15|25|wide\n");
        return 2;
    }
    const std::string variant = argv[2];
    if (variant != "15" && variant != "25" && variant != "wide") {
        std::fprintf(stderr, "make-capacity-input: the variant is 15, 25 or wide, not \"%s\"\n",
                     argv[2]);
        return 2;
    }
    const int labels = variant == "wide" ? kWideLabels : kLabels;

    lxw_workbook* workbook = workbook_new(argv[1]);
    if (workbook == nullptr) fail(std::string("cannot create \"") + argv[1] + "\"");

    // A fixed creation date keeps the file the same from run to run.
    char title[] = "Concrete Column Design Summary";
    lxw_doc_properties properties = {};
    properties.title = title;
    properties.created = 1704067200;  // 2024-01-01 00:00:00 UTC
    check(workbook_set_properties(workbook, &properties), "properties");

    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Concrete Column Summary");
    if (sheet == nullptr) fail("cannot add the worksheet");
    const Sheet out{sheet, variant == "25" ? 25 : 15};

    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    write_headings(out, bold);

    Random random{20240101};
    lxw_row_t row = kHeadingRows;
    int unique_name = 1;
    for (int storey = kStoreys; storey >= 1; --storey) {
        for (int label = 1; label <= labels; ++label, ++unique_name) {
            for (int station = 0; station < kStationsPerElement; ++station, ++row)
                write_station(out, random, row, storey, label, unique_name, station);
        }
    }

    if (out.columns == 25) {
        lxw_format* fill = workbook_add_format(workbook);
        format_set_bg_color(fill, 0xFFF2CC);
        write_styled_blanks(sheet, fill);
    }

    check(workbook_close(workbook), "saving the workbook");
    return 0;
}
