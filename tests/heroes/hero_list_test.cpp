#include "game/global/global_data.h"
#include "game/module/avatar.h"
#include "game/ui/router.h"
#include "platform/controls/list.h"
#include "screens/heroes/hero_lists.h"
#include "support/journey.h"

namespace {

using GlobalData::$userData;

/// What the list showed for each hero before it kept their standing: worked out from a hero made afresh.
void expectRowsAsAFreshHeroHasThem(const std::string& change) {
    router()->reopen("center_social_main_avatar");
    const std::vector<Value> rows = HeroLists::heroScreenList()->items();
    ASSERT_FALSE(rows.empty());
    for (const Value& row : rows) {
        const std::string key = row["id"].text();
        const Avatar hero(key, HeroLists::rowOf(key));
        EXPECT_EQ(row["power"].number(), hero.getPower(hero.getIndex() == 0)) << change << ": " << key;
        EXPECT_EQ(row["star"].integer(), hero.getStar()) << change << ": " << key;
        EXPECT_EQ(row["starType"].truthy(), hero.getPhaseType() != Hero::kNoAdvance) << change << ": " << key;
        EXPECT_EQ(row["sort_1"].truthy(), hero.avatarData().isStand() || hero.getLvMax() <= 1) << change << ": " << key;
    }
}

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
        if (team.indexOf(key) < 0 && Avatar(key).getType() == Rules::kHeroKind && Avatar(key).getLvMax() > 1)
            weakest = key;
    }
    ASSERT_FALSE(weakest.empty());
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
             record.set("talent", Value::object({{"id", "T_1010_3"}}));
         }},
        {"that talent changed in place", [&] { record["talent"].set("id", "T_1010_5"); }},
        {"the record replaced",
         [&] {
             heroes.set(weakest, Value::object({{"lv", 1}, {"slv", 1}}));
         }},
        {"made the leader", [&] { team.set(0, weakest); }},
        {"a hero gone", [&] { heroes.erase(heroes.keys().front()); }},
    };
    expectRowsAsAFreshHeroHasThem("before any change");
    for (const auto& [name, change] : changes) {
        change();
        expectRowsAsAFreshHeroHasThem(name);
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
    EXPECT_GT(HeroLists::heroScreenList()->items()[positionOf(last)]["power"].number(), rows.back()["power"].number());
}

}  // namespace
