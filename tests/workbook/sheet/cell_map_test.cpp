#include "workbook/sheet/cell_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace cs {
namespace {

using Place = std::pair<std::int32_t, std::int32_t>;

std::vector<std::pair<Place, int>> entriesOf(const CellMap<int>& cells) {
    return std::vector<std::pair<Place, int>>(cells.begin(), cells.end());
}

// Writes as the writers make them (row by row, some cells of a row after later ones, some
// written twice) and at random, each checked against std::map doing the same: the same entries
// in the same order, the same lookups.
TEST(CellMap, HoldsWhatAnOrderedMapHolds) {
    struct Case {
        const char* name;
        bool random;
    };
    for (const Case& c : {Case{"row by row", false}, Case{"random", true}}) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        CellMap<int> cells;
        std::map<Place, int> want;
        for (int i = 0; i < 4000; ++i) {
            Place place;
            if (c.random) {
                place = {static_cast<std::int32_t>(random() % 60) + 1,
                         static_cast<std::int32_t>(random() % 20) + 1};
            } else {
                // Row i / 20; columns 5 to 20 first, then 1 to 4, and every seventh again.
                const std::int32_t k = i % 20;
                place = {i / 20 + 1, k < 16 ? k + 5 : k - 15};
                if (i % 7 == 0) place.second = 5;
            }
            switch (i % 3) {
                case 0:
                    cells[place] = i;
                    want[place] = i;
                    break;
                case 1:
                    cells.insert_or_assign(place, i);
                    want.insert_or_assign(place, i);
                    break;
                case 2:
                    // As the host puts a cell: past the last with the end as its hint.
                    if (cells.empty() || std::prev(cells.end())->first < place) {
                        cells.emplace_hint(cells.end(), place, i);
                        want.emplace_hint(want.end(), place, i);
                    } else {
                        cells[place] = i;
                        want[place] = i;
                    }
                    break;
            }
        }
        const std::vector<std::pair<Place, int>> wantEntries(want.begin(), want.end());
        EXPECT_EQ(entriesOf(cells), wantEntries);
        for (std::int32_t row = 0; row <= 61; ++row) {
            for (std::int32_t column = 0; column <= 21; ++column) {
                const Place place{row, column};
                ASSERT_EQ(cells.count(place), want.count(place));
                auto at = cells.lower_bound(place);
                auto wanted = want.lower_bound(place);
                ASSERT_EQ(at == cells.end(), wanted == want.end());
                if (at != cells.end()) {
                    EXPECT_EQ(at->first, wanted->first);
                }
                if (want.count(place) != 0) {
                    EXPECT_EQ(cells.find(place)->second, want.at(place));
                    EXPECT_EQ(cells.at(place), want.at(place));
                } else {
                    EXPECT_TRUE(cells.find(place) == cells.end());
                    EXPECT_THROW(cells.at(place), std::out_of_range);
                }
            }
        }
    }
}

TEST(CellMap, EmplaceKeepsAnEntryAndEraseRemovesOne) {
    CellMap<std::string> cells;
    cells.emplace_hint(cells.end(), {2, 3}, "first");
    cells.emplace_hint(cells.end(), {1, 1}, "before");  // a wrong hint: put in its place
    cells.emplace_hint(cells.end(), {2, 3}, "second");  // std::map keeps the one there
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells.begin()->second, "before");
    EXPECT_EQ(cells.at({2, 3}), "first");
    EXPECT_EQ(cells.erase({2, 3}), 1u);
    EXPECT_EQ(cells.erase({2, 3}), 0u);
    EXPECT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells.count({1, 1}), 1u);
}

}  // namespace
}  // namespace cs
