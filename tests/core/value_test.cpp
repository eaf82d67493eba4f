#include "core/value.h"

#include <gtest/gtest.h>

#include "core/json.h"
#include "core/log.h"
#include "core/numbers.h"

TEST(Value, ReadingThroughWhatIsMissingNeitherFailsNorInserts) {
    const Value record = Json::parse(R"({"attrs": {"lv": "7"}, "teams": [["A_1"]], "3": null})");
    EXPECT_TRUE(record["x"]["y"][4].isAbsent());
    EXPECT_EQ(record.size(), 3);
    EXPECT_EQ(record["attrs"]["lv"].integer(), 7);
    EXPECT_EQ(record["teams"]["0"][0.0], "A_1");
    EXPECT_TRUE(record["teams"][-1].isAbsent());
    EXPECT_TRUE(record[3].isNull());
}

TEST(Value, ContainersAreSharedUntilCloned) {
    const Value record = Value::object({{"attrs", Value::object()}});
    const Value copy = record.clone();
    record["attrs"].add("gold", 5);
    EXPECT_EQ(record["attrs"]["gold"], 5);
    EXPECT_FALSE(copy["attrs"].has("gold"));

    record["missing"].set("gold", 1);
    EXPECT_EQ(Log::takeFaults().size(), 1u);
}

TEST(Value, ATreeTooDeepToWalkIsLetGoAndWhatIsSharedOutOfItLives) {
    const std::string longText(40, 'x');
    const Value kept = Value::object({{"name", longText}, {"bytes", Value::bytes(longText)}});
    {
        const Value root = Value::array();
        Value level = root;
        for (int i = 0; i < 1'000'000; ++i) {
            const Value inner = i % 2 ? Value::array() : Value::object();
            level.set(level.isArray() ? Value::Key(level.size()) : Value::Key("next"), inner);
            level = inner;
        }
        level.set("kept", kept);
        level.set("text", longText);
    }
    EXPECT_EQ(kept["name"], longText);
    EXPECT_EQ(kept["bytes"].text(), longText);
}

TEST(Value, LargeObjectsKeepOrderAndMembersThroughErasure) {
    const Value heroes = Value::object();
    for (int i = 99; i >= 0; --i) heroes.set(i, i * 2);
    for (const auto& [key, value] : heroes.members()) {
        if (value.integer() % 8 != 0) heroes.erase(key);
    }
    heroes.set("new", 1);
    EXPECT_EQ(heroes.size(), 26);
    EXPECT_EQ(heroes.keys().front(), "96");
    EXPECT_EQ(heroes.keys().back(), "new");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(heroes.has(i), i % 4 == 0) << i;
}

TEST(Value, AFarPositionDoesNotGrowAnArray) {
    const Value list = Value::array({1});
    list.set(2'000'000'000, "far");
    EXPECT_EQ(list.size(), 1);
    EXPECT_EQ(list[2'000'000'000], "far");
}

TEST(Value, TruthAndLooseEquality) {
    for (const Value& no : {Value(), Value(nullptr), Value(false), Value(0), Value(kNaN), Value("")}) EXPECT_FALSE(no);
    for (const Value& yes : {Value("0"), Value(-1), Value::array(), Value::date(0)}) EXPECT_TRUE(yes);

    const struct {
        Value a, b;
        bool equal;
    } cases[] = {{1, "1", true},
                 {true, "1", true},
                 {0, "", true},
                 {Value(), nullptr, true},
                 {nullptr, 0, false},
                 {"1", "1.0", false},
                 {kNaN, kNaN, false},
                 {Value::array({1, 2}), "1,2", true},
                 {Value::object(), Value::object(), false}};
    for (const auto& [a, b, equal] : cases) {
        EXPECT_EQ(a.looseEquals(b), equal) << a << " and " << b;
        EXPECT_EQ(b.looseEquals(a), equal) << b << " and " << a;
    }
}
