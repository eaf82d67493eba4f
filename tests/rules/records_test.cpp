/*
 * Checks that a copied or assigned record table keeps an index into its own records: the source is
 * destroyed before the copies are read. One copy is then reloaded and reset, and the other must
 * not notice.
 */
#include "rules/records.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/json.h"

namespace {

TEST(Records, ACopiedTableFindsItsOwnRecordsAfterTheOriginalIsGone) {
    auto original = std::make_unique<BaseManager<TalentData>>();
    original->loadData(Json::parse(R"({"T_1_2": {"pl": [1, 10, 0]}, "T_2_3": {"pl": [2, 20, 1]}})"));
    const BaseManager<TalentData> copied = *original;
    BaseManager<TalentData> assigned;
    assigned = *original;
    original.reset();

    const BaseManager<TalentData>* const copies[] = {&copied, &assigned};
    for (const BaseManager<TalentData>* table : copies) {
        // The assertion leaves the test here, before a missing record would be dereferenced on the
        // next line.
        ASSERT_NE(table->getData("T_2_3"), nullptr);
        EXPECT_EQ(table->getData("T_2_3")->plNum, 20);
        EXPECT_EQ(table->getData("T_3_3"), nullptr);
    }
    // An entry that is loaded again replaces the record under its id; a reset forgets them all.
    assigned.loadData(Json::parse(R"({"T_1_2": {"pl": [1, 15, 0]}})"));
    EXPECT_EQ(assigned.getData("T_1_2")->plNum, 15);
    assigned.reset();
    EXPECT_EQ(assigned.getData("T_1_2"), nullptr);
    EXPECT_EQ(copied.getData("T_1_2")->plNum, 10);
}

}  // namespace
