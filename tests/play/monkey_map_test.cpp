#include "drive/monkey_map.h"

#include <gtest/gtest.h>

#include "core/json.h"
#include "drive/monkey_kinds.h"

namespace {

// hub -> list -> detail, and hub -> shop; the shop still holds an untried button, the detail two of one family.
MonkeyMap aSmallWorld() {
    MonkeyMap map;
    const auto go = [&](const std::string& from, const std::string& kind, const std::string& to) {
        map.saw(from, kind);
        map.tried(kind);
        map.arrived(from, kind, to);
    };
    go("hub/", "Hub/list", "list/");
    go("list/", "List/row", "list/detail");
    go("list/detail", "Detail/close", "list/");
    go("list/", "List/back", "hub/");
    go("hub/", "Hub/shop", "shop/");
    map.saw("shop/", "Shop/buy");
    go("shop/", "Shop/back", "hub/");
    map.saw("list/detail", "Detail/skill1");
    map.saw("list/detail", "Detail/skill2");
    return map;
}

TEST(MonkeyMap, LeadsAlongTheShortestKnownWayToTheNearestPlaceWithSomethingNew) {
    MonkeyMap map = aSmallWorld();
    EXPECT_EQ(map.untriedAt("list/detail"), 1) << "the two skills are one family";
    // From the list the detail is one step away, the shop two.
    EXPECT_EQ(map.wayOn("list/"), "List/row");
    EXPECT_EQ(map.wayOn("shop/"), "Shop/back");
    // Once a skill has been tried, its brother is nothing new, and the shop is the nearest.
    map.tried("Detail/skill1");
    EXPECT_FALSE(map.holdsSomethingNew("list/detail"));
    EXPECT_EQ(map.wayOn("list/"), "List/back");
    EXPECT_EQ(map.wayOn("hub/"), "Hub/shop");
    // A way that was not there any more is not taken again.
    map.forgetWay("hub/", "Hub/shop");
    EXPECT_EQ(map.wayOn("hub/"), std::nullopt);
}

TEST(MonkeyMap, OfThePlacesWithSomethingNewTheOneSeenLeastComesFirst) {
    MonkeyMap map = aSmallWorld();
    // The detail is nearer, but once it has been seen often the shop, seen once, is what the way leads to.
    for (int visit = 0; visit < 5; ++visit) map.arrived("list/", "List/row", "list/detail");
    EXPECT_EQ(map.wayOn("list/"), "List/back");
    EXPECT_EQ(map.wayOn("hub/"), "Hub/shop");
}

TEST(MonkeyMap, APlaceWhereNothingNewIsFoundWearsOutUntilItIsLookedAtAgain) {
    MonkeyMap map = aSmallWorld();
    // The shop's button may be covered for good: acts there that try nothing new wear the shop out.
    ASSERT_TRUE(map.holdsSomethingNew("shop/"));
    for (int act = 0; map.holdsSomethingNew("shop/"); ++act) {
        ASSERT_LE(act, MonkeyMap::kActsUntilWorn);
        map.arrived("shop/", {}, "shop/");
    }
    EXPECT_EQ(map.wayOn("shop/"), "Shop/back") << "to the detail's skills";
    // What led nowhere is new again after hours away, and the shop is worth a look again.
    map.lookAgain();
    EXPECT_TRUE(map.holdsSomethingNew("shop/"));
    EXPECT_EQ(map.experienceOf("Detail/close").tries, 1) << "it led somewhere";
}

TEST(MonkeyMap, AfterHoursAwayWhatTheServerShowedIsWorthALookAgainUntilItIsSeen) {
    MonkeyMap map = aSmallWorld();
    map.experienceOf("Hub/list").callsServer = true;
    map.lookAgain();
    // The list's rows come from the server and may be others now; the hub, come back to without asking, is as it was.
    EXPECT_TRUE(map.holdsSomethingNew("list/"));
    EXPECT_FALSE(map.holdsSomethingNew("hub/"));
    map.arrived("hub/", "Hub/list", "list/");
    EXPECT_FALSE(map.holdsSomethingNew("list/"));
}

TEST(MonkeyMap, TheTabsOfABarAreFamiliesOfTheirOwn) {
    MonkeyMap map;
    for (const char* kind : {"Heroes/tab0#", "Heroes/tab4#", "Heroes/skill1", "Heroes/skill2"})
        map.saw("heroes/", kind);
    map.tried("Heroes/tab0#");
    map.tried("Heroes/skill1");
    EXPECT_EQ(map.untriedAt("heroes/"), 1) << "the sale's tab is still to be tried, and no skill";
    EXPECT_FALSE(map.familyTried("Heroes/tab4#"));
    EXPECT_TRUE(map.familyTried("Heroes/skill2"));
}

}  // namespace

// A walk whose client is killed goes on in another process, as the same player: what he remembers through the JSON
// that carries it leads him on as before, and a place that he had worn out holds something new again.
TEST(MonkeyMap, WhatItRemembersLeadsAnotherProcessOnTheSameWays) {
    MonkeyMap map = aSmallWorld();
    map.experienceOf("Hub/list").callsServer = true;
    for (int act = 0; act <= MonkeyMap::kActsUntilWorn; ++act) map.arrived("shop/", {}, "shop/");
    ASSERT_FALSE(map.holdsSomethingNew("shop/"));
    MonkeyMap next;
    next.recall(Json::parse(Json::stringify(map.remembered())));
    for (const char* from : {"hub/", "list/", "shop/", "list/detail"}) {
        SCOPED_TRACE(from);
        EXPECT_EQ(next.visits(from), map.visits(from));
        EXPECT_EQ(next.untriedAt(from), map.untriedAt(from));
    }
    EXPECT_EQ(next.wayOn("list/"), "List/row");
    EXPECT_TRUE(next.familyTried("Detail/close"));
    EXPECT_TRUE(next.experienceOf("Hub/list").callsServer);
    EXPECT_EQ(next.experienceOf("List/row").leadsTo, "list/detail");
    // The shop's button may show now: from the detail the known way leads there again.
    EXPECT_TRUE(next.holdsSomethingNew("shop/"));
    EXPECT_EQ(map.wayOn("list/detail"), std::nullopt);
    EXPECT_EQ(next.wayOn("list/detail"), "Detail/close");
}

TEST(MonkeyKinds, AConfirmationIsKnownByTheLastWordOfItsName) {
    const std::pair<const char*, bool> cases[] = {
        {"PanelActivityPVPBattleOfThePeak/save", true},
        {"PanelPVEembattle/btn_name_sure", true},
        {"PanelDefenseTeam/keep", true},
        {"PanelDefenseTeam/confirm/glowing", true},
        {"GuildNotice/guild_notice_ok", true},
        {"/dialog/ok", true},
        // A box that keeps a skill's level only chooses how the replacement is paid for.
        {"PanelGuildSkillReplace/keep_level_box", false},
        {"PanelGuildSkillReplace/replace_btn", false},
        {"PanelBag/look", false},
        {"PanelLogbook/book", false},
        {"PanelActivityPVPBattleOfThePeak/reset", false},
    };
    for (const auto& [kind, confirms] : cases) EXPECT_EQ(MonkeyKinds::confirms(kind), confirms) << kind;
}
