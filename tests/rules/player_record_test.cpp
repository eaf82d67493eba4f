/*
 * Checks the list of a player record's fields and the guards that decide which values may enter a
 * record. The field list drives the rest: it names each field's holder, its starting value, its
 * award kinds and the kind of value that fits. The first tests check the list and a new record
 * built from it. The later ones run tables of good and damaged JSON through the guards, from a
 * single value up to a whole record, and then through the checks of hero and piece ids against the
 * game's tables.
 */
#include "rules/player_record.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "core/json.h"
#include "rules/tables.h"

namespace {

TEST(PlayerRecord, EachFieldAndAwardKindIsListedOnce) {
    std::set<std::string> keys;
    std::set<std::string> kinds;
    bool mergedSoFar = true;
    for (const PlayerRecord::Field& field : PlayerRecord::fields()) {
        EXPECT_TRUE(keys.insert(std::string(field.key)).second) << field.key;
        for (const std::string_view kind : field.awardKinds) {
            // An empty kind is an unused place in the field's list of kinds, and would otherwise
            // count as a duplicate.
            if (kind.empty()) continue;
            EXPECT_TRUE(kinds.insert(std::string(kind)).second) << kind;
            // Addresses are compared, so the lookup must return the list's own entry and not a
            // copy.
            EXPECT_EQ(PlayerRecord::fieldForAward(kind), &field) << kind;
            EXPECT_NE(field.grant, PlayerRecord::Grant::none) << kind;
        }
        // The merge goes in the list's order, and the merged fields lead it.
        EXPECT_TRUE(mergedSoFar || !field.merged) << field.key;
        // This turns false at the first field that is not merged and stays so, which makes any
        // merged field after it fail the check above.
        mergedSoFar = mergedSoFar && field.merged;
    }
    // An award's kind may differ from the key of the field that it goes to.
    EXPECT_EQ(PlayerRecord::fieldForAward("guild_currency")->key, PlayerRecord::association_gold);
    EXPECT_EQ(PlayerRecord::fieldForAward("nonsense"), nullptr);
}

TEST(PlayerRecord, ANewRecordHasEveryFieldInItsHolder) {
    const Rules::Tables tables(Json::parse(R"({"system_simple": {"avatar_len": [20, 5, 10, 100, 2],
        "friend_len": [10, 5, 10, 50, 2], "talent_config": [1, 2, 3]}})"));
    const Value record = PlayerRecord::newRecord(tables);
    // The starting size is the first figure of the table's "avatar_len".
    EXPECT_EQ(record["attrs"]["avatar_len"], 20);
    EXPECT_EQ(record["attrs"]["sp"], Json::parse("[0, 0, 0]"));
    EXPECT_EQ(record["records"]["exploration_times"]["mode_buy"], 0);
    EXPECT_EQ(record["team"][3].size(), 5);
    EXPECT_TRUE(record["energy"].isDate());
    EXPECT_FALSE(record.has("exploration"));
    for (const PlayerRecord::Field& field : PlayerRecord::fields()) {
        // Such fields appear only later in a record's life, as "exploration" above does, so a new
        // record must not be asked for them.
        if (field.start == PlayerRecord::Start::absent) continue;
        // A field may lie in a nested object, so it is looked for in its own holder and not at the
        // top of the record.
        EXPECT_TRUE(PlayerRecord::holderOf(record, field.within).has(field.key)) << field.key;
    }
}

}  // namespace

// A damaged reply from the server must not reach the record: a count that is not a number, a map that is not one, a
// team that is not a list of slots.
TEST(PlayerRecord, OnlyValuesOfTheFieldsKindFitIt) {
    // The rows go by the field's kind, and containers are checked inside as well: one bad entry
    // spoils a whole map or list. Null fits an instant such as "energy" but not "pay_first", which
    // takes a text or a number. An empty map fits a map field, yet an empty list does not.
    const struct {
        std::string_view key;
        const char* value;
        bool fits;
    } cases[] = {
        {"coin", "12", true},
        {"coin", "\"<b>&x\"", false},
        {"coin", "{}", false},
        {"energy", "null", true},
        {"energy", "[]", false},
        {"avatars", "{\"a\": {\"lv\": 1}}", true},
        {"avatars", "{}", true},
        {"avatars", "{\"a\": 1}", false},
        {"avatars", "[{\"lv\": 1}]", false},
        {"avatars", "4e9", false},
        {"my_equips", "{\"e\": {\"lv\": 1}, \"f\": []}", false},
        {"avatar_soul", "{\"A_1\": 3}", true},
        {"avatar_soul", "{\"A_1\": \"3\"}", false},
        {"equip_soul", "[3]", false},
        {"fragment", "{\"equips\": {\"E_1\": [1, 0]}}", true},
        {"fragment", "{}", true},
        {"fragment", "{\"equips\": {\"E_1\": 4e9}}", false},
        {"fragment", "{\"equips\": []}", false},
        {"dust", "[1, 2]", true},
        {"dust", "true", false},
        {"team", "[[null], []]", true},
        {"team", "[[null], 7]", false},
        {"team", "\"\"", false},
        {"avatar_len", "20", true},
        {"avatar_len", "{}", false},
        {"avatar_talent", "\"any\"", true},
        {"stage_mode", R"(["hit", "3", 15, 0])", true},
        {"stage_mode", R"(["hit", "3", null, 0])", false},
        {"stage_mode", "{}", false},
        // A map is an object even when it is empty; a list is a list.
        {"expedition", "{}", true},
        {"expedition", "[]", false},
        {"box_key", R"({"box": {"num": 1}})", true},
        {"combat_score", R"({"normal": {"M_001": [0, [3]]}, "ploy": {}})", true},
        {"combat_score", R"({"x": 1})", false},
        {"dn", R"({"1": [1, "A_1012_4|32"], "6": [1, null]})", true},
        {"dn", R"({"1": {"x": 1}})", false},
        {"box_key", "[{\"num\": 1}]", false},
        {"sign_in", "[1, 0]", false},
        {"guide", "[]", false},
        {"chat_black", "[]", true},
        {"sp", "[0, 1]", true},
        {"sp", "{\"0\": 1}", false},
        {"chat_black", "{}", false},
        {"cid", "\"M_001_2\"", true},
        {"cid", "{}", false},
        {"server_pvp_cd", "null", true},
        {"server_pvp_cd", "1700000000000", true},
        {"server_pvp_cd", "\"soon\"", false},
        {"server_pvp_cd", "[]", false},
        // What the top-ups leave, missing until the first.
        {"mon_card", R"({"coin99": 1700000000000})", true},
        {"mon_card", "1700000000000", true},
        {"mon_card", "\"<b>&x\"", false},
        {"mon_card", "[]", false},
        {"pay_first", "\"first\"", true},
        {"pay_first", "6", true},
        {"pay_first", "{}", false},
        {"pay_first", "null", false},
        {"pay_first_gift", "1", true},
        {"pay_first_gift", "\"1\"", false},
        {"activity_score", "70", true},
        {"activity_score", "[70]", false},
    };
    for (const auto& [key, value, fits] : cases) {
        // The result of the lookup is dereferenced at once, so a row may name only a listed field.
        EXPECT_EQ(PlayerRecord::fits(*PlayerRecord::find(key), Json::parse(value)), fits) << key << ' ' << value;
    }
    // A figure of no finite number is no count, no instant and no stage.
    for (const double figure : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        // JSON has no way to write these figures, so they are passed as doubles and not parsed.
        // The keys cover counts, instants, a stage and the fields that accept more than one kind.
        for (const std::string_view key : {"coin", "lv", "energy", "cid", "avatar_len", "pvp_rank", "activity_score",
                                           "pay_first", "pay_first_gift", "mon_card"}) {
            EXPECT_FALSE(PlayerRecord::fits(*PlayerRecord::find(key), figure)) << key << ' ' << figure;
        }
        // Wrapping the figure in a date does not make it an instant.
        EXPECT_FALSE(PlayerRecord::fits(*PlayerRecord::find("energy"), Value::date(figure))) << figure;
    }
}

TEST(PlayerRecord, AWholeRecordHoldsItsShapeOnlyWithObjectsForHoldersAndFittingFields) {
    // A holder or field that is missing does no harm, but a holder that is present must be an
    // object, even one nested in another. Only the shape of a team is judged here: {"x": 1} passes
    // as a team, and it takes the check against the hero tables to refuse it.
    const struct {
        const char* record;
        bool holds;
    } cases[] = {
        {R"({"coin": 1, "attrs": {"dn": {}}, "records": {"exploration_times": {"mode_buy": 0}}})", true},
        {R"({"uid": "7"})", true},
        {R"([])", false},
        {R"({"attrs": 0.5})", false},
        {R"({"records": {"exploration_times": []}})", false},
        {R"({"attrs": {"lottery_activity": -1}})", false},
        {R"({"team": [[], {"x": 1}, null]})", true},
        {R"({"team": [[], 0]})", false},
    };
    for (const auto& [record, holds] : cases) {
        EXPECT_EQ(PlayerRecord::holdsItsShape(Json::parse(record)), holds) << record;
    }
}

TEST(PlayerRecord, OnlyAFittingValueIsStored) {
    // The rows that must be refused reuse this text as their expected result.
    const char* const before = R"({"coin": 5, "attrs": {"dust": [1]}, "records": {}})";
    const struct {
        std::string_view key;
        const char* value;
        const char* after;
    } cases[] = {
        {"coin", "7", R"({"coin": 7, "attrs": {"dust": [1]}, "records": {}})"},
        {"coin", "\"x\"", before},
        {"attrs", "{\"dust\": [2]}", R"({"coin": 5, "attrs": {"dust": [2]}, "records": {}})"},
        {"attrs", "0", before},
        {"attrs", "{\"dust\": null}", before},
        {"records", "{\"exploration_times\": 1}", before},
        {"name", "0", R"({"coin": 5, "attrs": {"dust": [1]}, "records": {}, "name": 0})"},
    };
    for (const auto& [key, value, after] : cases) {
        // The record is parsed anew for each row because a successful store changes it in place.
        const Value record = Json::parse(before);
        // Whether a store is expected follows from the texts: a row whose "after" differs from
        // "before" must return true. A row that stores the value already there could not be
        // expressed this way.
        EXPECT_EQ(PlayerRecord::storeIfFits(record, key, Json::parse(value)), std::string_view(after) != before)
            << key << ' ' << value;
        EXPECT_EQ(record, Json::parse(after)) << key << ' ' << value;
    }
    const Value record = Json::parse(before);
    // An empty value means that the reply had no such field, and it must not wipe the coin already
    // held.
    EXPECT_FALSE(PlayerRecord::storeIfFits(record, "coin", {}));
    EXPECT_EQ(record, Json::parse(before));
}

// A reader that reckons with a reply's figure before storing it takes it as the store would.
TEST(PlayerRecord, AFieldIsGivenByAValueThatIsThereAndFitsIt) {
    // An empty value counts as not given even for "name", although that field takes any text. A
    // number written as a text is not taken for a number either, so "7" does not give "coin".
    const struct {
        std::string_view key;
        Value value;
        bool given;
    } cases[] = {
        {"coin", 7, true},    {"coin", {}, false},          {"coin", std::nan(""), false},
        {"coin", "7", false}, {"vip_lv", HUGE_VAL, false},  {"name", "<b>&x", true},
        {"name", {}, false},  {"pay_first", "first", true},
    };
    for (const auto& [key, value, given] : cases) {
        EXPECT_EQ(PlayerRecord::fitsField(key, value), given) << key << ' ' << value.text();
    }
}

// A reply names a hero by a text of its id: a template's, an owned hero's with its serial, a transformed hero's with
// its "." and a fighter's with its number. Whatever else a spoilt reply gives there names none.
TEST(PlayerRecord, ReadsAHeroIdOnlyAsATextThatNamesAHeroOfTheTables) {
    // The second entry is a number and not a record, so its id is a key of the table and still
    // names no hero.
    const Rules::Tables tables(Json::parse(R"({"avatar": {"A_1001_3": {"name": "a"}, "A_1002_3": 7}})"));
    // The id is reduced to its template before the lookup. Only one "." is dropped: "A_1001_3.."
    // leaves "A_1001_3.", which the table does not have. Spaces are not trimmed, and a list or an
    // object that holds a good id is not searched for it.
    const struct {
        Value id;
        bool names;
    } cases[] = {
        {"A_1001_3", true},
        {"A_1001_3|17", true},
        {"A_1001_3.", true},
        {"A_1001_3-7", true},
        {"A_1001_3..", false},
        {"A_1001_3 ", false},
        {"A_1001_4|17", false},
        {"A_1002_3", false},
        {"A_0000_0", false},
        {"|17", false},
        {"", false},
        {"0", false},
        {"<b>&x", false},
        {1001, false},
        {std::nan(""), false},
        {true, false},
        {nullptr, false},
        {{}, false},
        {Value::array({"A_1001_3"}), false},
        {Value::object({{"aid", "A_1001_3"}}), false},
    };
    for (const auto& [id, names] : cases) {
        const std::optional<std::string> read = PlayerRecord::heroIdOf(id, tables);
        // A good id comes back whole, with its serial or number, and not cut down to the template
        // that was looked up.
        EXPECT_EQ(read, names ? std::optional(id.text()) : std::nullopt) << id.text();
        // The second function takes a view of a text, so it can be asked only about ids that are
        // texts. Both must then agree.
        if (id.isText()) {
            EXPECT_EQ(PlayerRecord::namesKnownHero(id.view(), tables), names) << id.text();
        }
    }
    // A map of heroes takes records and one of souls counts, under such keys alone.
    EXPECT_TRUE(PlayerRecord::heroEntryFits("avatars", "A_1001_3|2", Value::object(), tables));
    // Key and value are judged separately: here the key is good and the value is no record, while
    // in the next line an acceptable record stands under an id whose table entry is no hero.
    EXPECT_FALSE(PlayerRecord::heroEntryFits("avatars", "A_1001_3|2", 7, tables));
    EXPECT_FALSE(PlayerRecord::heroEntryFits("avatars", "A_1002_3|2", Value::object(), tables));
    EXPECT_TRUE(PlayerRecord::heroEntryFits("avatar_soul", "A_1001_3", 4, tables));
    EXPECT_FALSE(PlayerRecord::heroEntryFits("avatar_soul", "A_1001_3", std::nan(""), tables));
}

// A piece's record names its piece by a text of the table's id.
TEST(PlayerRecord, TakesAPieceOnlyAsARecordThatNamesAPieceOfTheTables) {
    const Rules::Tables tables(Json::parse(R"({"equip": {"E_3002_4": {"name": "e"}}})"));
    // Only "eid" decides once the piece is an object: it must be a text and a key of the equipment
    // table. A bare id, a list around a good record, or an "eid" given as a list or a number is
    // refused.
    const struct {
        const char* piece;
        bool fits;
    } cases[] = {
        {R"({"eid": "E_3002_4", "lv": 3})", true},
        {R"({"eid": "E_3002_5"})", false},
        {R"({"eid": ["E_3002_4"]})", false},
        {R"({"eid": 3002})", false},
        {R"({"eid": ""})", false},
        {R"({"lv": 3})", false},
        {R"("E_3002_4")", false},
        {R"([{"eid": "E_3002_4"}])", false},
    };
    for (const auto& [piece, fits] : cases)
        EXPECT_EQ(PlayerRecord::pieceEntryFits(Json::parse(piece), tables), fits) << piece;
}

// A team names its heroes by their keys: a slot that names no hero of the tables comes of a damaged reply.
TEST(PlayerRecord, TeamsHoldOnlyEmptySlotsAndHeroesOfTheTables) {
    // A_2 is present in the table but is no record, so a slot that names it counts as unknown.
    const Rules::Tables tables(Json::parse(R"({"avatar": {"A_1": {"name": "a"}, "A_2": 7}})"));
    // Null, an empty text, 0 and false all stand for an empty slot, while -1 does not. A team may
    // also be an object keyed by slot number, or null. The serial after "|" is not looked up,
    // since only the template is in the table.
    const struct {
        const char* team;
        bool holds;
    } cases[] = {
        {R"([["A_1|1", null, "", 0, false], []])", true},
        {R"([{"0": "A_1|9", "1": null}, null])", true},
        {R"([["A_2|1"]])", false},
        {R"([[{"x": 1}]])", false},
        {R"([[-1]])", false},
        {R"([[["A_1|1"]]])", false},
        {R"([["<b>&x"]])", false},
    };
    for (const auto& [team, holds] : cases) {
        // The record holds nothing but its teams, so the result cannot depend on which heroes the
        // player owns.
        EXPECT_EQ(PlayerRecord::teamsHoldKnownHeroes(Value::object({{"team", Json::parse(team)}}), tables), holds)
            << team;
    }
}
