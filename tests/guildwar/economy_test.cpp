#include <cmath>

#include "core/json.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "drive/shake.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/text_markup.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/progress_bars.h"
#include "platform/audio/audio.h"
#include "rules/guild_economy.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr double kMinuteMs = 60'000;
constexpr double kDayMs = 24 * 60 * kMinuteMs;

// The arithmetic

TEST(GuildEconomyRules, VitalityStillNeededIsTheLevelsOwnFigureAtTheTopAndADistanceBelow) {
    struct Case {
        int level;
        double flourishing, vitality, needed;
    };
    for (const Case c :
         {Case{10, 150000, 200000, 150000}, Case{3, 6000, 2500, 3500}, Case{3, 6000, 9000, 3000}, Case{1, 0, 0, 0}}) {
        EXPECT_EQ(Rules::vitalityNeeded(c.level, c.flourishing, c.vitality), c.needed) << c.level << " " << c.vitality;
    }
    const Value levels = Json::parse(R"({"level_1": {"flourishing": 0}, "level_2": {"flourishing": 2000},
                                         "level_3": {"flourishing": 6000}})");
    EXPECT_EQ(Rules::guildLevelFor(levels, 1999, 1), 1);
    EXPECT_EQ(Rules::guildLevelFor(levels, 2000, 1), 2);
    // Levels are not lost, and a missing level stops the climb.
    EXPECT_EQ(Rules::guildLevelFor(levels, 100, 2), 2);
    EXPECT_EQ(Rules::guildLevelFor(levels, 99999, 1), 3);
}

TEST(GuildEconomyRules, TheWorshipThresholdLeavesOutTheLevelAndAMissingTradeLimitAllowsNone) {
    const Value energy = Json::parse("[60, 0.5, 6, 150]");
    EXPECT_EQ(Rules::worshipEnergyThreshold(energy, Json::parse(R"({"energy_limit_add": 10})"), 0), 60);
    EXPECT_EQ(Rules::worshipEnergyThreshold(energy, Json::parse(R"({"energy_limit_add": 10})"), 2), 70);
    EXPECT_EQ(Rules::worshipEnergyThreshold(energy, Value(), 2), 60);
    const Value counts = Json::parse(R"([{"normal": 1, "expert": 0}, {"normal": 2, "expert": 1}])");
    EXPECT_EQ(Rules::tradeLimit(counts, 1, false), 2);
    EXPECT_EQ(Rules::tradeLimit(counts, 1, true), 1);
    EXPECT_EQ(Rules::tradeLimit(counts, 5, false), 0);
}

std::string looks(bool open, std::optional<int> learned, int guildLevel, bool leads) {
    std::string shown;
    for (int index = 0; index < 10; ++index) {
        const Rules::SkillLevelIcon icon = Rules::skillLevelIcon(open, learned, guildLevel, index, leads);
        shown += icon.lit ? 'L' : icon.suspended ? 'S' : icon.badge ? '+' : icon.active ? 'A' : '.';
    }
    return shown;
}

TEST(GuildEconomyRules, LevelIconsShowWhatIsLitSuspendedAndNext) {
    EXPECT_EQ(looks(true, 10, 10, false), "LLLLLLLLLL");
    EXPECT_EQ(looks(true, 5, 3, false), "LLLSS+....");
    EXPECT_EQ(looks(true, 3, 3, false), "LLL+......");
    EXPECT_EQ(looks(true, 0, 5, false), "+.........");
    EXPECT_EQ(looks(false, 4, 5, false), "..........");
    EXPECT_EQ(looks(true, std::nullopt, 5, true), "A.........");
    EXPECT_EQ(looks(true, std::nullopt, 5, false), "+.........");
    using enum Rules::SkillTap;
    EXPECT_EQ(Rules::skillLevelTap(false, 2, 5, 0, 1, 3), learnedButClosed);
    EXPECT_EQ(Rules::skillLevelTap(false, std::nullopt, 5, 0, 1, 3), closed);
    EXPECT_EQ(Rules::skillLevelTap(true, 5, 3, 3, 1, 3), suspended);
    EXPECT_EQ(Rules::skillLevelTap(true, 5, 3, 2, 1, 3), levelInfo);
    EXPECT_EQ(Rules::skillLevelTap(true, 5, 3, 5, 1, 3), raise);
    EXPECT_EQ(Rules::skillLevelTap(true, 0, 3, 0, 1, 3), raise);
    EXPECT_EQ(Rules::skillLevelTap(true, 2, 3, 4, 1, 3), notYet);
    EXPECT_EQ(Rules::skillLevelTap(true, std::nullopt, 3, 1, 1, 3), firstOnly);
    EXPECT_EQ(Rules::skillLevelTap(true, std::nullopt, 3, 0, 3, 3), replace);
    EXPECT_EQ(Rules::skillLevelTap(true, std::nullopt, 3, 0, 2, 3), study);
}

TEST(GuildEconomyRules, AFreshBossShowsBothBarsFullAndTheTintTurnsEveryFiveKills) {
    struct Case {
        double current, max, lower, upper;
    };
    for (const Case c : {Case{100, 100, 1, 1}, Case{120, 100, 1, 1}, Case{75, 100, 1, 0.5}, Case{50, 100, 1, 0},
                         Case{25, 100, 0.5, 0}, Case{0, 100, 0, 0}, Case{-5, 100, 0, 0}}) {
        const Rules::GuildBossBars bars = Rules::guildBossBars(c.current, c.max);
        EXPECT_EQ(bars.lower, c.lower) << c.current;
        EXPECT_EQ(bars.upper, c.upper) << c.current;
    }
    for (const int kills : {0, 5, 10}) EXPECT_EQ(Rules::guildBossTint(kills), (std::array<double, 3>{1, 1, 1}));
    for (const int kills : {1, 6, 11}) EXPECT_EQ(Rules::guildBossTint(kills), (std::array<double, 3>{1, 1, 1.8}));
}

// The journeys

void closeMessage(Journey& game) {
    game.tapAt({5, 5});
    game.settle();
}

/// An award card takes touches once it has come in.
void closeCard(Journey& game) {
    game.wait(1);
    closeMessage(game);
}

/// The player joins the open guild 3 and looks at it.
void joinAndOpen(Journey& game) {
    game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
    game.tap("center_guild");
    closeMessage(game);
}

void expectSameRecord(Journey& game, std::initializer_list<const char*> keys,
                      std::initializer_list<const char*> attrs = {}) {
    const Value client = game.player();
    const Value server = game.server().player();
    for (const char* key : keys) EXPECT_EQ(client[key], server[key]) << key;
    for (const char* key : attrs) EXPECT_EQ(client["attrs"][key], server["attrs"][key]) << key;
}

/// An energy that starts to fill only in years, so that any worship is welcome.
Value withoutEnergy() {
    return Value::object({{"energy", Value::date(4e12)}});
}

TEST(GuildWorship, AMemberWorshipsUntilTheButtonsGreyThenAHigherMemberAndCollectsWorshipGold) {
    Journey game{Player::veteran, {.record = withoutEnergy()}};
    joinAndOpen(game);
    game.tap("btn_name_guild_ather");
    game.tap("altar_guild_worship");
    // Gold buys the first worship and coin the second, which is the last of the day.
    for (const char* tier : {"worship_tier_0", "worship_tier_1"}) {
        game.tap(tier);
        game.tap("@20021");
        closeCard(game);
    }
    EXPECT_EQ(game.server().calls("user.guild_worship").size(), 2u);
    EXPECT_EQ(std::ranges::count(game.texts(), Tools::clearString(getLanguageStr(97810, 0, 2))), 1);
    game.tap("worship_tier_2");
    EXPECT_TRUE(game.shows("@97801"));
    closeMessage(game);
    EXPECT_EQ(game.server().calls("user.guild_worship").size(), 2u);
    expectSameRecord(game, {"gold", "coin", "vip_exp"}, {"association_gold"});
    EXPECT_EQ(game.player()["attrs"]["association_gold"], 50);
    game.closeTopScreen();
    // The altar, which stayed open, has its guild worship greyed by the same reply.
    game.tap("altar_guild_worship");
    EXPECT_TRUE(game.shows("@97801"));
    closeMessage(game);
    game.closeTopScreen();

    // A member above the player, for energy.
    game.tap("member_list/member_action");
    ASSERT_TRUE(game.shows("worshipped_name"));
    game.tap("member_worship_tier_0");
    closeCard(game);
    expectSameRecord(game, {"energy"}, {"energy_extra"});
    game.tap("member_worship_tier_1");
    EXPECT_TRUE(game.shows("@97938"));
    closeMessage(game);
    EXPECT_EQ(game.server().calls("user.member_worship").size(), 1u);
    game.closeTopScreen();

    // Someone below the player worships the player, which leaves gold to collect at the altar.
    const Value members = game.server().call("user.association_is")["data"]["member_list"];
    std::string worshipper;
    for (const Value& member : members.elements()) {
        if (member["uid"].text() != game.player()["uid"].text()) worshipper = member["uid"].text();
    }
    ASSERT_FALSE(worshipper.empty());
    Value lower = withoutEnergy();
    lower.set("lv", 1);
    game.server().editPlayer(lower, worshipper);
    game.server().act("worship_a_member", worshipper);
    game.tap("btn_name_guild_ather");
    game.tap("altar_member_worship");
    EXPECT_NE(game.textOf("worship_gold"), getLanguageStr(97811) + "0");
    const double before = game.player()["gold"].number();
    game.tap("collect_worship_gold");
    closeCard(game);
    EXPECT_EQ(game.player()["gold"].number(), before + 500);
    expectSameRecord(game, {"gold", "lv"});
    game.tap("collect_worship_gold");
    EXPECT_TRUE(game.shows("@97824"));
    EXPECT_EQ(Shake::recordDrift(game), "");
}

/// A worship that raises the guild says so first, and its card follows.
TEST(GuildWorship, AWorshipThatRaisesTheGuildSaysSoBeforeItsCard) {
    Journey game{Player::veteran};
    game.server().call("user.add_association", Json::parse(R"({"name": "Ledger", "icon": 1, "flag": 0})"));
    // Half of the second level's vitality; the coin worship in the client brings the other half.
    game.server().call("user.guild_worship", Json::parse(R"({"type": 2})"));
    game.restartClient();
    game.finishLoading();
    game.logInAgain();
    game.tap("center_guild");
    game.tap("btn_name_guild_ather");
    game.tap("altar_guild_worship");
    game.tap("worship_tier_2");
    game.tap("@20021");
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97919, 2))));
    EXPECT_FALSE(JourneySteps::showsAwardCard(game));
    closeMessage(game);
    game.wait(1);
    EXPECT_TRUE(JourneySteps::showsAwardCard(game));
    closeCard(game);
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97804, 2))));
    expectSameRecord(game, {"gold", "coin", "vip_exp"}, {"association_gold"});
}

/// A leader of VIP 1, who may hold one skill, of a guild of his own that six days of worships have raised to level 4,
/// where the research opens and two skills may be open.
void foundAndOpen(Journey& game) {
    game.server().call("user.add_association", Json::parse(R"({"name": "Ledger", "icon": 1, "flag": 0})"));
    for (int day = 0; day < 6; ++day) {
        for (int i = 0; i < 2; ++i) game.server().call("user.guild_worship", Json::parse(R"({"type": 2})"));
        game.server().advanceClock(kDayMs);
    }
    game.server().editPlayer(Json::parse(R"({"vip_lv": 1, "vip_exp": 0})"));
    game.restartClient();
    game.finishLoading();
    game.logInAgain();
    game.tap("center_guild");
    game.tap("tabBar/tab4");
}

TEST(GuildResearch, ALeaderTradesResearchesLearnsRaisesAndReplacesKeepingTheLevel) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"vip_lv": 1})")}};
    foundAndOpen(game);
    ASSERT_TRUE(game.shows("guild_research"));
    for (const char* trade : {"usual_trade_btn", "senior_trade_btn"}) {
        game.tap(trade);
        game.tap("trade_btn");
        closeCard(game);
        game.closeTopScreen();
    }
    expectSameRecord(game, {"gold", "coin", "vip_lv"}, {"guild_contribute"});
    EXPECT_EQ(game.player()["attrs"]["guild_contribute"], 150);

    game.tap("research_btn");
    for (const char* skill : {"research_gs_1001", "research_gs_1002"}) {
        game.tap(std::string(skill) + "/research_skill_btn");
        EXPECT_TRUE(game.shows("@90764"));
        closeMessage(game);
    }
    // The guild's two places are taken.
    game.tap("research_gs_1003/research_skill_btn");
    EXPECT_TRUE(game.shows("@90751"));
    closeMessage(game);
    game.closeTopScreen();
    EXPECT_EQ(game.server().calls("user.guild_graduate_skill_append").size(), 2u);
    // A leader sees the first level of an open skill that he has not learned as active, without the badge.
    EXPECT_TRUE(game.shows("skill_gs_1001/level_1"));
    EXPECT_TRUE(game.shows("skill_gs_1003/level_1_inactive"));

    game.tap("skill_gs_1001/level_1");
    game.tap("study_btn");
    closeCard(game);
    EXPECT_TRUE(game.shows("skill_gs_1001/level_1_lit"));
    EXPECT_TRUE(game.shows("skill_gs_1001/level_2_badge_inactive"));
    game.tap("skill_gs_1001/level_2_badge_inactive");
    game.tap("skill_up_btn");
    closeCard(game);
    EXPECT_TRUE(game.shows("skill_gs_1001/level_2_lit"));
    EXPECT_EQ(game.player()["attrs"]["guild_contribute"], 50);
    EXPECT_TRUE(game.shows("contribution/50"));

    // One skill is all that VIP 1 holds: the other open skill takes its place, at its level, for the coin price.
    game.tap("skill_gs_1002/level_1");
    ASSERT_TRUE(game.shows("keep_level_box"));
    game.tap("keep_level_box");
    game.tap("replace_btn");
    closeCard(game);
    EXPECT_EQ(game.server().calls("user.guild_graduate_skill_change").at(0).params["type"], 1);
    EXPECT_EQ(game.player()["attrs"]["guild_graduate_skill"], Json::parse(R"({"gs_1002": 2})"));
    EXPECT_TRUE(game.shows("skill_gs_1002/level_2_lit"));
    EXPECT_TRUE(game.shows("skill_gs_1001/level_1"));
    expectSameRecord(game, {"gold", "coin", "vip_exp", "vip_lv"}, {"guild_contribute", "guild_graduate_skill"});
    EXPECT_EQ(Shake::recordDrift(game), "");
}

/// Ten minutes into the day's boss window, at 20:00 UTC.
Journey::Options inTheBossWindow() {
    return {.prepare = [](ServerProcess& server) {
        server.setClock(std::floor(server.clockMs() / kDayMs) * kDayMs + 20 * 60 * kMinuteMs + 10 * kMinuteMs);
    }};
}

Value bossNow(Journey& game) {
    return game.server().call("user.get_associationboss")["data"];
}

double barRatio(std::string_view name) {
    const auto found = SceneSearch::findAll(name);
    const auto* bar = found.empty() ? nullptr : dynamic_cast<const display::ProgressBar*>(found.front());
    return bar ? bar->ratio() : -1;
}

void openBossFight(Journey& game) {
    joinAndOpen(game);
    game.tap("tabBar/tab2");
    game.tap("allfight");
    // The boss rises from the water first.
    game.wait(2.5);
}

/// Others of the guild strike until one more blow of the player's kills the boss.
void weakenTheBoss(Journey& game, double blow) {
    const Value members = game.server().call("user.association_is")["data"]["member_list"];
    for (const Value& member : members.elements()) {
        const double left = bossNow(game)["boss"]["current_hp"].number();
        if (left <= blow) return;
        if (member["uid"].text() == game.player()["uid"].text()) continue;
        // Someone's blow that would end the boss is left for the player to strike.
        game.server().act("strike_the_guild_boss", member["uid"].text());
    }
}

TEST(GuildBoss, AMemberAttacksClearsTheCooldownKillsTheBossAndMeetsATintedSuccessor) {
    Journey game{Player::veteran, inTheBossWindow()};
    openBossFight(game);
    ASSERT_TRUE(game.shows("guild_boss_view"));
    EXPECT_EQ(barRatio("boss_hp_lower"), 1);
    EXPECT_EQ(barRatio("boss_hp_upper"), 1);
    const int kills = bossNow(game)["boss"]["kill_num"].integer();
    EXPECT_TRUE(game.shows(concat("boss_tint_", kills % 5)));

    game.tap("boss_attack");
    game.wait(5);
    const Value after = bossNow(game);
    EXPECT_EQ(after["attack_log"]["attack_num"], 1);
    EXPECT_EQ($userGuild["bossData"]["data"]["boss"]["current_hp"], after["boss"]["current_hp"]);
    EXPECT_EQ(game.textOf("boss_attack"), getLanguageStr(97917));

    // In the cool-down a press offers to clear it for coin.
    game.tap("boss_attack");
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97841, 10))));
    game.tap("@20021");
    game.settle();
    EXPECT_EQ(game.textOf("boss_attack"), getLanguageStr(97906));
    expectSameRecord(game, {"coin", "vip_exp", "vip_lv"});

    const double blow = $userGuild["bossData"]["data"]["attack_hp"].number();
    weakenTheBoss(game, blow * 0.85);
    const Value weakened = bossNow(game);
    ASSERT_LE(weakened["boss"]["current_hp"].number(), blow * 0.85);
    game.tap("boss_attack");
    game.settle();
    const Value killed = bossNow(game);
    EXPECT_EQ(killed["boss"]["kill_num"].integer(), weakened["boss"]["kill_num"].integer() + 1);
    // The death, and the next boss in the tint of the new count, with its bars practically full.
    game.wait(7);
    EXPECT_TRUE(game.shows(concat("boss_tint_", killed["boss"]["kill_num"].integer() % 5)));
    EXPECT_GT(barRatio("boss_hp_upper"), 0.99);
    expectSameRecord(game, {"coin"});
    // The damage ranking counts the same blows, the others' among them.
    const Value ranks = game.server().call("user.get_association_boss_ranks")["data"];
    EXPECT_EQ(ranks["kill_num"], killed["boss"]["kill_num"]);
    int struck = 0;
    for (const Value& rank : ranks["ranks"].elements()) {
        if (rank["uid"].text() == game.player()["uid"].text()) {
            EXPECT_EQ(rank["attack_hp"], killed["attack_log"]["attack_hp"]);
        }
        if (rank["attack_hp"].number() > 0) ++struck;
    }
    EXPECT_GT(struck, 1);

    game.tap("boss_close");
    game.tap("rewardpreview");
    EXPECT_TRUE(game.shows("boss_rewards"));
    EXPECT_TRUE(game.shows(getLanguageStr(97910, "11-20")));
    EXPECT_EQ(Shake::recordDrift(game), "");
}

/// A member of guild 3, of level 7, with guild money, on the shop tab.
void openShop(Journey& game, int guildMoney) {
    game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
    game.server().editPlayer(Value::object({{"attrs", Value::object({{"association_gold", guildMoney}})}}));
    game.tap("center_guild");
    closeMessage(game);
    game.tap("tabBar/tab3");
}

TEST(GuildShopRows, AMemberBuysASoulAndARealmSlotUntilItShowsTheBoughtMark) {
    Journey game{Player::veteran};
    openShop(game, 1000);
    // The guild shop's soul names the souls owned and the souls a hero of that star needs.
    game.tap("radioBar/tab1");
    game.scrollTo("item_301");
    game.tap("item_301/buy");
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(90592, "120", "公会币", 10, "", 60, 0)).substr(0, 6)));
    game.tap("@20021");
    game.settle();
    EXPECT_TRUE(game.shows("买到了"));
    closeCard(game);
    EXPECT_EQ(game.player()["avatar_soul"]["A_1019_4"], 70);
    expectSameRecord(game, {"avatar_soul", "gold"}, {"association_gold"});
    EXPECT_EQ(game.player()["attrs"]["association_gold"], 880);

    // A member buys a realm slot twice, and then it is sold out to him.
    game.tap("radioBar/tab0");
    for (int time = 0; time < 2; ++time) {
        game.tap("slot_0/buy");
        game.tap("@20021");
        game.settle();
        closeCard(game);
    }
    EXPECT_TRUE(game.shows("slot_0/bought"));
    EXPECT_FALSE(game.shows("slot_0/buy"));
    EXPECT_EQ(game.server().calls("user.assocication_sever_shop_buy").size(), 2u);
    expectSameRecord(game, {"gold", "coin", "score", "dn_stone", "culture_book"}, {"association_gold"});
    EXPECT_EQ(Shake::recordDrift(game), "");
}

TEST(GuildShopRows, ChecksComeBeforeTheConfirmationAndAGoneOfferReloadsTheShop) {
    Journey game{Player::veteran};
    openShop(game, 5);
    // Too little guild money is said before anything is asked.
    game.tap("slot_0/buy");
    EXPECT_TRUE(game.shows("@97921"));
    closeMessage(game);
    EXPECT_TRUE(game.server().calls("user.assocication_sever_shop_buy").empty());
    // The realm shop restocks meanwhile: the slot that the player saw is gone.
    game.server().editPlayer(Value::object({{"attrs", Value::object({{"association_gold", 1000}})}}));
    game.restartClient();
    game.finishLoading();
    game.logInAgain();
    game.tap("center_guild");
    game.tap("tabBar/tab3");
    const auto slotShown = [&] {
        return game.server().call("user.assocication_sever_shop_info")["data"]["sever_shop_info"][0]["index"];
    };
    const Value seen = slotShown();
    for (int time = 0; time < 20 && slotShown() == seen; ++time) {
        game.server().call("user.assocication_sever_shop_refresh");
    }
    ASSERT_NE(slotShown(), seen);
    game.server().editPlayer(Value::object({{"attrs", Value::object({{"association_gold", 1000}})}}));
    const int shopLooks = game.server().calls("user.assocication_sever_shop_info").size();
    game.tap("slot_0/buy");
    game.tap("@20021");
    game.settle();
    EXPECT_TRUE(game.shows("@97084"));
    closeMessage(game);
    EXPECT_GT(game.server().calls("user.assocication_sever_shop_info").size(), shopLooks);
    EXPECT_EQ(game.server().player()["attrs"]["association_gold"], 1000);
    expectSameRecord(game, {"gold"}, {"association_gold"});
}

bool celebrates() {
    for (const auto& [name, gain, position] : Audio::playing()) {
        if (name.find("combatWin") != std::string::npos) return true;
    }
    return false;
}

TEST(GuildEconomyFaults, OnlyAWorshipThatWentThroughIsCelebrated) {
    Journey game{Player::veteran, {.record = withoutEnergy()}};
    joinAndOpen(game);
    // The player has risen above the member meanwhile: the server refuses.
    game.tap("member_list/member_action");
    game.server().editPlayer(Value::object({{"lv", 300}}));
    game.tap("member_worship_tier_0");
    EXPECT_TRUE(game.shows("@97939"));
    EXPECT_FALSE(celebrates());
    closeMessage(game);
    game.tap("btn_name_guild_ather");
    game.tap("altar_guild_worship");
    game.tap("worship_tier_0");
    game.tap("@20021");
    game.settle();
    EXPECT_TRUE(celebrates());
}

const QOZ_ButtonBase* button(std::string_view name) {
    const auto found = SceneSearch::findAll(name);
    return found.empty() ? nullptr : dynamic_cast<const QOZ_ButtonBase*>(found.front());
}

Value skillRow(const char* id) {
    const Value skill = $mGuild_simple["guild_graduate"]["guild_graduate_skill"][id];
    return Value::object({{"id", id},
                          {"name", skill["name_cn"]},
                          {"description", skill["description_cn"]},
                          {"icon", skill["icon"]},
                          {"level", skill["level"]}});
}

TEST(GuildEconomyFaults, RepliesOfAPlayerNoLongerInTheGuildChangeNothingAndShowNoAward) {
    struct Case {
        const char* screen;
        std::function<Value()> data;
        std::vector<const char*> taps;
        const char* method;
    };
    const std::vector<Case> cases{
        {"panel_guild_usual_trade", [] { return Value(); }, {"trade_btn"}, "user.guild_contribute_exchange"},
        {"panel_guild_study_skill",
         [] {
             return Value::object({{"data", skillRow("gs_1002")}, {"index", 0}});
         },
         {"study_btn"},
         "user.guild_graduate_skill_up"},
        {"panel_guild_skill_up", [] { return skillRow("gs_1001"); }, {"skill_up_btn"}, "user.guild_graduate_skill_up"},
        {"panel_guild_skill_replace",
         [] { return skillRow("gs_1002"); },
         {"replace_btn", "@20021"},
         "user.guild_graduate_skill_change"},
        {"panel_guild_research_skill",
         [] { return Value(); },
         {"research_gs_1003/research_skill_btn"},
         "user.guild_graduate_skill_append"},
    };
    for (const Case& c : cases) {
        // One learned skill, and no guild.
        Journey game{
            Player::veteran,
            {.record = Json::parse(R"({"attrs": {"guild_graduate_skill": {"gs_1001": 1}, "guild_contribute": 500}})")}};
        const Value before = game.player()["attrs"].clone();
        // The guild as a look at it left it before the player was put out of it.
        $userGuild.set(
            "GuildList",
            Json::parse(
                R"({"flag": 1, "data": {"association_info": {"level": 5, "guild_graduate_skill_list": ["gs_1001"]}}})"));
        game.open(c.screen, c.data());
        for (const char* tap : c.taps) game.tap(tap);
        game.settle();
        EXPECT_EQ(game.server().calls(c.method).size(), 1u) << c.screen;
        EXPECT_TRUE(game.shows("@97835")) << c.screen;
        closeMessage(game);
        EXPECT_FALSE(game.shows("@90791")) << c.screen;
        EXPECT_EQ(game.player()["attrs"]["guild_graduate_skill"], before["guild_graduate_skill"]) << c.screen;
        EXPECT_EQ(game.player()["attrs"]["guild_contribute"], before["guild_contribute"]) << c.screen;
        expectSameRecord(game, {"gold", "coin"}, {"guild_contribute", "guild_graduate_skill"});
        EXPECT_EQ($userGuild["GuildList"]["data"]["association_info"]["guild_graduate_skill_list"],
                  Json::parse(R"(["gs_1001"])"))
            << c.screen << ": the guild's open skills stay as the last look gave them";
    }
}

TEST(GuildEconomyFaults, OnlyAnAltarReplyThatSaysSoTellsThePlayerTheyHaveLeftTheGuild) {
    struct Case {
        const char* reply;
        bool opens, saysLeft;
    };
    for (const Case c : {Case{R"({"data": {"flag": 1, "user": {}}})", true, false},
                         Case{R"({"data": {"flag": 0}})", false, true}, Case{R"({"data": {}})", true, false}}) {
        Journey game{Player::veteran};
        game.open("panel_guild_ather", Json::parse(c.reply));
        game.settle();
        EXPECT_EQ(game.popUp() == "panel_guild_ather", c.opens) << c.reply;
        EXPECT_EQ(game.shows("@97835"), c.saysLeft) << c.reply;
    }
}

TEST(GuildEconomyFaults, OnlyAStatedRefusalKeepsTheAltarsGuildWorshipShut) {
    struct Case {
        const char* user;
        bool opens;
    };
    for (const Case c : {Case{"{}", true}, Case{R"({"can_guild_worship": true})", true},
                         Case{R"({"can_guild_worship": false})", false}}) {
        Journey game{Player::veteran};
        const Value data = Json::parse(R"({"flag": 1, "association_info": {"level": 1, "total_alive": 0}})");
        data.set("user", Json::parse(c.user));
        $userGuild.set("GuildList", Value::object({{"flag", 1}, {"data", data}}));
        game.open("panel_guild_ather", Value::object({{"data", data}}));
        game.tap("altar_guild_worship");
        game.settle();
        EXPECT_EQ(game.popUp() == "panel_guild_worship", c.opens) << c.user;
        EXPECT_EQ(game.shows("@97801"), !c.opens) << c.user;
    }
}

TEST(GuildEconomyFaults, TheUsualTradesGreyingFollowsEverySelection) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"gold": 30000})")}};
    game.open("panel_guild_usual_trade");
    EXPECT_TRUE(button("trade_btn")->enabled());
    game.tap("trade_2");
    EXPECT_FALSE(button("trade_btn")->enabled());
    game.tap("trade_1");
    EXPECT_TRUE(button("trade_btn")->enabled());
}

TEST(GuildEconomyFaults, ChoosingALevelOneSkillClearsTheKeepLevelBoxThatItCannotTouch) {
    Journey game{Player::veteran,
                 {.record = Json::parse(R"({"attrs": {"guild_graduate_skill": {"gs_1001": 3, "gs_1002": 1}}})")}};
    game.open("panel_guild_skill_replace", skillRow("gs_1003"));
    game.tap("replace_btn");
    EXPECT_TRUE(game.shows("@90796"));
    closeMessage(game);
    const auto choose = [&](const char* id) {
        game.tap("give_up_slot");
        game.tap(std::string("give_up_") + id + "/choose_btn");
    };
    choose("gs_1001");
    game.tap("keep_level_box");
    choose("gs_1002");
    // The box is clear again: the replacement asks first, and is the free one.
    game.tap("replace_btn");
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(90782, 10))));
    game.tap("@20104");
    EXPECT_TRUE(game.server().calls("user.guild_graduate_skill_change").empty());
}

TEST(GuildEconomyFaults, AFailedAttackLeavesTheButtonTouchableAndUngreyed) {
    Journey game{Player::veteran, inTheBossWindow()};
    joinAndOpen(game);
    // The last free attack, which greys the button as it is pressed.
    game.open("panel_boss_all_fight", Json::parse(R"({"data": {"res_code": 1, "free_num": 1, "vip_free_num": 1,
        "boss": {"current_hp": 500, "max_hp": 1000, "kill_num": 0},
        "attack_log": {"attack_num": 0, "attack_hp": 0, "next_attack_time": 0}}})"));
    game.wait(2.5);
    game.server().refuseNext("user.attack_associationboss", 72001);
    game.tap("boss_attack");
    game.settle();
    closeMessage(game);
    ASSERT_NE(button("boss_attack"), nullptr);
    EXPECT_TRUE(button("boss_attack")->touchable());
    EXPECT_TRUE(button("boss_attack")->enabled());
    game.tap("boss_attack");
    EXPECT_EQ(game.server().calls("user.attack_associationboss").size(), 2u);
}

}  // namespace
