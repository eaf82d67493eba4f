/*
 * Checks that the hero list, however often it is opened, shows and sorts heroes by the data as it
 * stands at that moment. Two helpers reopen the hero screen, read its rows through
 * HeroLists::heroScreenList() and compare them with values worked out afresh: one takes power,
 * star and phase, the other team, board, lock and order. The tests change the client's own
 * $userData() through handles taken beforehand, then call a helper. Changes pile up within a test,
 * so the text handed to the helper tells which step a failure belongs to.
 */
#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/teams.h"
#include "game/module/avatar.h"
#include "game/ui/router.h"
#include "platform/controls/list.h"
#include "rules/ids.h"
#include "rules/teams.h"
#include "screens/heroes/hero_lists.h"
#include "support/journey.h"

namespace {

using GlobalData::$userData;

/// What the list showed for each hero before it kept their standing: worked out from a hero made afresh.
void expectRowsAsAFreshHeroHasThem(const std::string& change) {
    // The change was made behind the list's back, directly in the data, so the screen has to open
    // again before its rows can be judged.
    router()->reopen("center_social_main_avatar");
    const std::vector<Value> rows = HeroLists::heroScreenList()->items();
    // With no rows the loop below would compare nothing and pass. A failed ASSERT leaves this
    // helper only; the calling test goes on with its next change.
    ASSERT_FALSE(rows.empty());
    for (const Value& row : rows) {
        const std::string key = row["id"].text();
        const Avatar hero(key, HeroLists::rowOf(key));
        // The flag is true for the hero at index 0, the leader, whose power counts the leader
        // skill as well.
        EXPECT_EQ(row["power"].number(), hero.getPower(hero.getIndex() == 0)) << change << ": " << key;
        EXPECT_EQ(row["star"].integer(), hero.getStar()) << change << ": " << key;
        EXPECT_EQ(row["starType"].truthy(), hero.getPhaseType() != Hero::kNoAdvance) << change << ": " << key;
        EXPECT_EQ(row["sort_1"].truthy(), hero.avatarData().isStand() || hero.getLvMax() <= 1) << change << ": " << key;
    }
}

// Gives the zero-based place of a hero in the rows, or -1 when the list has no row for it. It does
// not reopen the screen, so a caller that has changed the data must do that first.
int positionOf(const std::string& key) {
    const std::vector<Value> rows = HeroLists::heroScreenList()->items();
    for (std::size_t position = 0; position < rows.size(); ++position) {
        if (rows[position]["id"] == key) return static_cast<int>(position);
    }
    return -1;
}

TEST(HeroList, ShowsAndSortsEachHeroAsItIsNowAfterEveryKindOfChange) {
    Journey game{Player::veteran};
    game.open("center_social_main_avatar");
    const Value heroes = $userData()["avatars"];
    const Value team = $userData()["team"][0];
    std::string weakest;
    for (const std::string& key : heroes.keys()) {
        // The hero must be outside the first team, or making it the leader later might change
        // nothing, and it must have levels to gain. When several fit, the last key is taken.
        if (team.indexOf(key) < 0 && Avatar(key).getType() == Rules::kHeroKind && Avatar(key).getLvMax() > 1)
            weakest = key;
    }
    ASSERT_FALSE(weakest.empty());
    // This is a handle and no copy: a field set through it changes the hero in $userData(), which
    // the list reads.
    const Value record = heroes[weakest];

    // Each change is made to the record the client holds, in place or by putting a new record there, the way the
    // replies and the screens change it.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a level in place", [&] { record.set("lv", 60); }},
        {"trained points in place", [&] { record.set("ap", 400); }},
        {"a skill level in place", [&] { record.set("slv", 8); }},
        {"a phase in place", [&] { record.set("phase", 2); }},
        {"a transformation", [&] { record.set("morph", 1); }},
        {"a talent by its id", [&] { record.set("talent", "T_1010_2"); }},
        {"a talent of its own",
         [&] {
             // A talent may be held as plain text or as an object with an id. The next change
             // needs the object, because it sets the id inside it.
             record.set("talent", Value::object({{"id", "T_1010_3"}}));
         }},
        {"that talent changed in place", [&] { record["talent"].set("id", "T_1010_5"); }},
        {"the record replaced",
         [&] {
             // From here on, record still points at the object that was replaced, so changes made
             // through it have to stand before this entry.
             heroes.set(weakest, Value::object({{"lv", 1}, {"slv", 1}}));
         }},
        {"made the leader", [&] { team.set(0, weakest); }},
        {"a hero gone", [&] { heroes.erase(heroes.keys().front()); }},
    };
    // This first opening gives the list rows to keep, so that even the first change below is tried
    // against rows made earlier.
    expectRowsAsAFreshHeroHasThem("before any change");
    // The order counts, since nothing is undone in between. When the hero becomes the leader, for
    // example, its record is the new one with lv 1 and slv 1, not the one with lv 60.
    for (const auto& [name, change] : changes) {
        change();
        expectRowsAsAFreshHeroHasThem(name);
    }
}

// Heroes of one template that differ in a single number or their talent each stand as a hero made of their own record.
TEST(HeroList, HeroesAlikeButForOneThingStandEachAsTheirOwnRecordHasIt) {
    Journey game{Player::veteran};
    const Value heroes = $userData()["avatars"];
    // Of a template that rises no star, so that at its highest phase a hero no longer advances where the others do.
    std::string model;
    for (const std::string& key : heroes.keys()) {
        const Avatar hero(key);
        // A top phase above 2 makes the phases used below three different values: with a top phase
        // of 3, the heroes stand at 1, 2 and 3.
        if (hero.getType() == Rules::kHeroKind && hero.getLvMax() > 1 && !hero.tables().canStarUp(hero.avatarData()) &&
            Avatar::getPhaseMax(hero.avatarData().id) > 2)
            model = key;
    }
    ASSERT_FALSE(model.empty());
    const std::string templateId = Rules::heroTemplateOf(model);
    const int topPhase = Avatar::getPhaseMax(templateId);
    // A function, so that each call makes a new object. With one shared Value, a field set for one
    // hero would show in the others too.
    const auto base = [] { return Value::object({{"lv", 20}, {"slv", 2}, {"ap", 10}, {"phase", 1}}); };
    const Value atTop = base();
    atTop.set("phase", topPhase);
    // These two checks make sure that the phase alone turns the advance off; otherwise the hero at
    // the top phase would prove nothing about starType.
    ASSERT_NE(Avatar(model, base()).getPhaseType(), Hero::kNoAdvance);
    ASSERT_EQ(Avatar(model, atTop).getPhaseType(), Hero::kNoAdvance);
    const std::vector<std::pair<std::string, Value>> differences{
        {"phase", topPhase},
        {"lv", 21},
        {"slv", 3},
        {"hp", 40},
        {"ap", 11},
        {"de_ph", 30},
        {"de_ma", 30},
        {"phase", 2},
        {"morph", 1},
        {"exp", 500},
        {"talent", "T_1010_2"},
        {"talent", Value::object({{"id", "T_1010_3"}})},
    };
    // The number behind the bar keeps the keys apart while the template stays the same: the first
    // hero added ends in |90000, the next in |90001.
    int serial = 90'000;
    const auto add = [&](const Value& record) {
        const std::string key = concat(templateId, '|', serial++);
        heroes.set(key, record);
        return key;
    };
    // Two heroes with equal records differ in their key alone and must both show the plain values,
    // next to those with one difference.
    add(base());
    add(base());
    for (const auto& [field, value] : differences) {
        const Value record = base();
        record.set(field, value);
        add(record);
    }
    // The same record leading the team counts its leader skill.
    $userData()["team"][0].set(0, add(base()));
    // Fifteen heroes have been added by now, two plain, twelve with one difference and one
    // leading, so this opening has to tell them apart in a single pass.
    game.open("center_social_main_avatar");
    expectRowsAsAFreshHeroHasThem("heroes alike");
}

/// The members that the list sets on its rows, over whatever the record holds under those names.
constexpr std::string_view kDescribed[] = {"type", "teamNum",  "indn",   "lock",  "power",
                                           "star", "starType", "isHero", "sort_1"};

/// What the list shows of where each hero stands, and in what order, as worked out afresh for every row.
void expectRowsAsTheRecordAndTheTeamsHaveThem(const std::string& change) {
    router()->reopen("center_social_main_avatar");
    const std::vector<Value> rows = HeroLists::heroScreenList()->items();
    ASSERT_FALSE(rows.empty());
    for (const Value& row : rows) {
        const std::string key = row["id"].text();
        EXPECT_EQ(row["teamNum"].integer(), GlobalFunction::getTeamMemberNum(key)) << change << ": " << key;
        EXPECT_EQ(row["indn"].truthy(), HeroLists::isOnBoard(key)) << change << ": " << key;
        EXPECT_EQ(row["lock"].truthy(), GlobalFunction::checkLock(key)) << change << ": " << key;
        // The remaining fields have to match the record itself. A row that kept a stale or
        // overwritten field, such as an lv of 999, fails here.
        for (const auto& [field, value] : $userData()["avatars"][key].members()) {
            if (std::ranges::find(kDescribed, field) != std::end(kDescribed)) continue;
            EXPECT_EQ(row[field], value) << change << ": " << key << " " << field;
        }
    }
    std::vector<Value> sorted = rows;
    // The key comes last and settles ties, so there is one right order and the rows can be
    // compared place by place.
    sortOn(sorted, {HeroLists::highestFirst("teamNum"), HeroLists::highestFirst("indn"),
                    HeroLists::highestFirst("lock"), HeroLists::highestFirst("power"), HeroLists::byKey()});
    for (std::size_t position = 0; position < rows.size(); ++position)
        ASSERT_EQ(rows[position]["id"], sorted[position]["id"]) << change << ": at " << position;
}

TEST(HeroList, FollowsTheTeamTheBoardAndTheLocksAndNeverShowsARowChangedSince) {
    Journey game{Player::veteran};
    game.open("center_social_main_avatar");
    const Value heroes = $userData()["avatars"];
    const Value team = $userData()["team"][0];
    const Value board = $userData()["attrs"]["dn"];
    // A later change puts a hero on the first entry of the board, which must therefore exist.
    ASSERT_FALSE(board.empty());
    std::vector<std::string> outsiders;
    for (const std::string& key : heroes.keys()) {
        if (!HeroLists::isHeld(key)) outsiders.push_back(key);
    }
    // One hero is locked and unlocked, one joins the team and one goes onto the board. Three
    // different ones keep these changes from covering each other.
    ASSERT_GE(outsiders.size(), 3u);

    // None of these changes a hero's record, so each row would still be the one made for the opening before.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a shown row changed in place",
         [&] {
             // This writes into a row that the list handed out. As teamNum sorts highest first, a
             // surviving 99999 would also carry the row to the top.
             const Value row = HeroLists::heroScreenList()->items().back();
             row.set("lv", 999);
             row.set("teamNum", 99'999);
         }},
        {"a hero locked", [&] { GlobalFunction::changeLock(outsiders[0], true); }},
        {"a hero into the team", [&] { team.set(1, outsiders[1]); }},
        {"a hero onto the board", [&] { board.members().front().second.set(Rules::kBoardHero, outsiders[2]); }},
        {"a hero unlocked", [&] { GlobalFunction::changeLock(outsiders[0], false); }},
    };
    expectRowsAsTheRecordAndTheTeamsHaveThem("before any change");
    for (const auto& [name, change] : changes) {
        change();
        expectRowsAsTheRecordAndTheTeamsHaveThem(name);
    }
}

TEST(HeroList, AHeroRaisedInPlaceMovesUpAtOnce) {
    Journey game{Player::veteran};
    game.open("center_social_main_avatar");
    const std::vector<Value> rows = HeroLists::heroScreenList()->items();
    const std::string last = rows.back()["id"].text();
    const int before = positionOf(last);
    $userData()["avatars"][last].set("lv", 120);
    $userData()["avatars"][last].set("ap", 5000);
    router()->reopen("center_social_main_avatar");
    EXPECT_LT(positionOf(last), before);
    // The old rows must still hold the power from before the reopening, or there would be nothing
    // to compare the new power with.
    EXPECT_GT(HeroLists::heroScreenList()->items()[positionOf(last)]["power"].number(), rows.back()["power"].number());
}

// A spoilt reply may leave a hero whose record is no record: the lists leave him out.
TEST(HeroList, AHeroWhoseRecordIsNoObjectIsLeftOut) {
    Journey game{Player::veteran};
    const std::string key = game.player()["avatars"].keys().front();
    const Value record = game.player()["avatars"][key];
    for (const Value& spoilt : {Value(7), Value("<b>&x"), Value(true), Value::array({nullptr, 7, "x"})}) {
        game.player()["avatars"].set(key, spoilt);
        router()->reopen("center_social_main_avatar");
        EXPECT_EQ(positionOf(key), -1) << spoilt;
        game.open("panel_avatartalent_select");
        EXPECT_FALSE(game.shows(key)) << spoilt;
        game.closeTopScreen();
    }
    // The hero gets its own record back, so that nothing after the loop works on a spoilt one.
    game.player()["avatars"].set(key, record);
}

}  // namespace
