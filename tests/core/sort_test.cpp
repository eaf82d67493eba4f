/*
 * Checks sorting rows by several keys, and sorting with a comparison that contradicts itself.
 */
#include "core/sort.h"

#include <gmock/gmock.h>

#include "core/json.h"

using testing::ElementsAre;

TEST(Sort, SeveralKeysAreStableAndPutNonNumbersLast) {
    std::vector<Value> rows = Json::parse(R"([{"id": 1, "name": "b"}, {"id": 2, "star": "9", "name": "B"},
        {"id": 3, "star": 10}, {"id": 4, "star": 9, "name": "a"}, {"id": 5, "star": 9, "name": "b"}])")
                                  .elements();
    sortOn(rows, {{"star", SortAs::number, SortOrder::descending}, {"name", SortAs::textIgnoringCase}});
    std::vector<int> ids;
    for (const Value& row : rows) ids.push_back(row["id"].integer());
    // Star descending puts 3 first with 10. Rows 2, 4 and 5 tie at 9, the text "9" counting as a
    // number; by name "a" leads, and "B" and "b" tie, so 2 stays before 5. Row 1 has no star and
    // ends last.
    EXPECT_THAT(ids, ElementsAre(3, 4, 2, 5, 1));
}

TEST(Sort, SortVectorFollowsEvenAnInconsistentComparison) {
    const std::vector<int> input{1, 2, 3};
    EXPECT_THAT(Tools::sortVector(input, [](int, int) { return 0; }), ElementsAre(1, 2, 3));
    // Answering -1 for both orders of a pair breaks the strict ordering std::sort demands, yet a
    // definite result, the full reversal, is expected here.
    EXPECT_THAT(Tools::sortVector(input, [](int, int) { return -1; }), ElementsAre(3, 2, 1));
}
