#include <gmock/gmock.h>

#include "app/configuration.h"
#include "core/json.h"
#include "game/global/named_texts.h"

// Tables that a spoilt reply brings are not taken when they break what the game reads in them.

namespace {

/// A message table that holds every text that the code names, and then the given entries.
Value withTheNamedTexts(const Value& entries) {
    const Value texts = Value::object();
    for (const int id : GlobalLanguageStr::namedTexts()) texts.set(id, "words");
    for (const auto& [id, text] : entries.members()) texts.set(id, text);
    return texts;
}

// A skill's row that a spoilt reply took out of the tables left a book whose card asked for it.
TEST(Shake, TablesThatLostASkillThatAHeroOrABookNamesAreNotTaken) {
    const Value cached = Json::parse(R"({"skill": {"K_1": {}}, "bookskill": {"K_9": {}},
        "avatar": {"A_1": {"pl": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "K_1", "", 0, "K_9"]}},
        "equip": {"E_1": {"pl": [0, 0, 0, 0, 0, 0, "", "", "K_9", 5]}, "E_2": {"pl": [1]}}})");
    const struct {
        const char* tables;
        bool usable;
    } cases[] = {
        {R"({"skill": {"K_1": {}, "K_2": {}}})", true},
        {R"({"equip": {"E_3": {"pl": [0, 0, 0, 0, 0, 0, "", "", null]}}, "avatar": {"A_2": 7}})", true},
        {R"({"bookskill": {}})", false},
        {R"({"bookskill": {"K_9": 4e9}})", false},
        {R"({"skill": {"K_2": {}}})", false},
        {R"({"equip": {"E_3": {"pl": [0, 0, 0, 0, 0, 0, "", "", 4e9]}}})", false},
        {R"({"avatar": {"A_2": {"pl": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "K_1", "<b>&x"]}}})", false},
        {R"({"avatar": {"A_2": {"pl": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true]}}})", false},
    };
    for (const auto& [tables, usable] : cases) {
        EXPECT_EQ(Configuration::isUsable(Value::object({{"cfg", Json::parse(tables)}}), cached), usable) << tables;
    }
}

// A text that a spoilt reply of the tables gave as no words left the points exchange asking for a text it lacked.
TEST(Shake, TablesWhoseMessageTableHoldsOtherThanWordsAreNotTaken) {
    const Value cached = Json::parse(R"({"return_msg_config": {"97085": "My points: ", "1": "a"}})");
    const struct {
        const char* texts;
        bool usable;
    } cases[] = {
        {R"({"97085": "Points: ", "1": ""})", true}, {R"({"97085": 0})", false},
        {R"({"97085": null, "1": "a"})", false},     {R"({"97085": ["x"]})", false},
        {R"({"97085": {"x": 1}})", false},
    };
    for (const auto& [texts, usable] : cases) {
        const Value tables = Value::object({{"return_msg_config", withTheNamedTexts(Json::parse(texts))}});
        EXPECT_EQ(Configuration::isUsable(Value::object({{"cfg", tables}}), cached), usable) << texts;
    }
}

// A text that the code names, taken out of the message table, was logged as missing where it was shown.
TEST(Shake, TablesThatLostATextThatTheCodeNamesAreNotTaken) {
    const Value complete = withTheNamedTexts(Value::object());
    const auto without = [&](std::string_view id) {
        const Value texts = complete.shallowCopy();
        texts.erase(id);
        return texts;
    };
    const struct {
        Value texts;
        bool usable;
    } cases[] = {
        {complete, true},
        // A text that no code names may go, as a new version of the tables may drop it.
        {without("1"), true},
        {without("20027"), false},
        // The client holds this one itself.
        {without("20183"), true},
        {Value::object({{"20027", "Ward @0"}}), false},
    };
    for (const auto& [texts, usable] : cases) {
        const Value data = Value::object({{"cfg", Value::object({{"return_msg_config", texts}})}});
        // The same with tables cached and on a new device.
        EXPECT_EQ(Configuration::isUsable(data, Value::object({{"return_msg_config", complete}})), usable);
        EXPECT_EQ(Configuration::isUsable(data, Value()), usable);
    }
}

// A hero's template that a spoilt reply took out of the hero table was still won at the gamble, whose pool names it.
TEST(Shake, TablesThatLostAHeroThatAnotherTableOrTheRecordNamesAreNotTaken) {
    const Value cached = Json::parse(R"({"avatar": {"A_1001_2": {}, "A_2001_2": {}, "A_3001_1": {}},
        "shop": {"pool": {"2": ["A_2001_2", "E_3002_4"]}}, "souls": {"A_1001_2": 4}})");
    const Value record = Json::parse(R"({"avatars": {"A_1001_2|7": {"lv": 3}}, "team": [["A_1001_2|7", ""]]})");
    const struct {
        const char* tables;
        bool usable;
    } cases[] = {
        {R"({"avatar": {"A_1001_2": {}, "A_2001_2": {}}})", true},
        // A new shop that no longer names the hero, with the hero gone.
        {R"({"avatar": {"A_1001_2": {}}, "shop": {"pool": {"2": ["E_3002_4"]}}})", true},
        {R"({"avatar": {"A_1001_2": {}, "A_3001_1": {}}})", false},
        {R"({"avatar": {"A_1001_2": {}, "A_2001_2": 7}})", false},
        {R"({"avatar": {"A_2001_2": {}}, "souls": {}})", false},
        {R"({"shop": {"pool": {"2": ["A_2002_2"]}}})", false},
        {R"({"souls": {"A_1001_2": 4, "A_9001_1": 1}})", false},
    };
    for (const auto& [tables, usable] : cases) {
        EXPECT_EQ(Configuration::isUsable(Value::object({{"cfg", Json::parse(tables)}}), cached, record), usable)
            << tables;
    }
    // On a new device there is no record yet, and the tables answer for themselves.
    EXPECT_TRUE(Configuration::isUsable(Value::object({{"cfg", cached}}), Value()));
    EXPECT_FALSE(Configuration::isUsable(
        Value::object({{"cfg", Json::parse(R"({"avatar": {"A_1001_2": {}}, "souls": {"A_2001_2": 1}})")}}), Value()));
}

}  // namespace
