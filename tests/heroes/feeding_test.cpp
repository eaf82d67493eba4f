/*
 * Feeds heroes to another hero and follows the whole course: food is picked by hand or
 * automatically, a call goes to the server, orbs fly, the bar climbs, and the records change. The
 * chosen food is kept in a global list that the feeding sheet and the picker share, and several
 * tests read or empty it directly. Replies are held back, or replaced by prepared ones, to reach
 * moments and contents that ordinary play does not give. A recurring check is that the stage takes
 * touches again, since it is blocked while orbs fly.
 */
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/main_event.h"
#include "game/ui/game.h"
#include "heroes/hero_journey.h"
#include "screens/heroes/feeding/feed_sheet.h"
#include "screens/heroes/hero_lists.h"
#include "support/canned_replies.h"

namespace {

using GlobalData::$tempAvatarBetterArr;
using testing::Contains;
using testing::Not;

constexpr char kFeed[] = "user.swallow_avatar";

TEST(Feeding, OrbsFlyTheBarClimbsAndFoodAndGoldAreGone) {
    HeroJourney game(R"({"avatars": {"A_1095_4|900": {"lv": 1, "slv": 1, "exp": 0, "hp": 60}}})");
    const std::string key = game.keyOf("A_1095_5");
    game.openTask(HeroJourney::kLevelUp, key);
    game.tap("select");
    ASSERT_EQ($tempAvatarBetterArr.size(), 5);

    game.tap("food");
    // All five places are taken, so a tap on the last one chosen frees its place, the hero with hp
    // 60 takes it, and the next tap finds no room.
    game.tapHero($tempAvatarBetterArr.ids().back());
    game.tapHero("A_1095_4|900");
    game.tapHero(game.keyOf("A_6001_5"));
    const std::vector<std::string> food = $tempAvatarBetterArr.ids();
    EXPECT_EQ(food.back(), "A_1095_4|900") << "a sixth hero is ignored";
    game.tap("btn_name_sell");
    EXPECT_TRUE(game.tells(90662, 300) && game.tells(90676, 100) && game.tells(90666));
    game.tap("ok");

    const double gold = game.player()["gold"].number();
    const std::string before = game.textOf("center_better_start/level");
    // The flight itself has to be observed, so the test taps without waiting for the end and then
    // looks for the first orb.
    game.quickTap("feed");
    game.waitFor("orb");
    EXPECT_FALSE(::game().touchable());
    // The bar must not run ahead: until the orbs arrive, the level reads as it did before the
    // feeding.
    EXPECT_EQ(game.textOf("center_better_start/level"), before);
    // Level 3 is a stage on the way, which shows that the bar climbs through the levels before the
    // final one is checked.
    game.waitFor("center_better_start/等级 3（");
    game.waitUntil([] { return ::game().touchable(); });

    EXPECT_TRUE(game.shows(concat("center_better_start/等级 ", game.hero(key)["lv"], "（")));
    // The food brought hp 60, and the fed hero ends with 30.
    EXPECT_EQ(game.hero(key)["hp"], 30);
    EXPECT_EQ(game.hero(key)["pith_max"], 10);
    // The cost is taken from the parameters of the first call, so the gold lost must match what
    // the game told the server.
    EXPECT_EQ(game.player()["gold"], gold - game.server().calls(kFeed).at(0).params["gold"].number());
    for (const std::string& eaten : food) EXPECT_FALSE(game.hero(eaten));
    game.tap("close");
    // The row in the list behind the sheet must have taken over the new level by the time the
    // sheet is closed.
    EXPECT_EQ(game.row(key).data()["lv"], game.hero(key)["lv"]);
}

TEST(Feeding, TheAutomaticPickTakesHeroesFromTheBoardAndFromAnUndecidedFostering) {
    // Hero 900 stands on place 3 of the board and hero 901 has a fostering result that is neither
    // saved nor cancelled.
    HeroJourney game(concat(R"({"avatars": {"A_6201_4|900": {"lv": 1}, "A_6201_4|901": {"lv": 1}},
        "attrs": {"dn": {"3": [1, "A_6201_4|900"]}, )",
                            fosteringOf("A_6201_4|901"), "}}"));
    game.openTask(HeroJourney::kLevelUp, game.keyOf("A_1095_5"));
    game.tap("select");
    EXPECT_THAT($tempAvatarBetterArr.ids(), testing::IsSupersetOf({"A_6201_4|900", "A_6201_4|901"}));
    game.tap("select");
    game.tap("food");
    // The automatic pick may take a hero from the board that the picker refuses to a finger, so
    // the two follow different rules.
    EXPECT_TRUE(game.row("A_6201_4|900").isMasked()) << "a tap cannot choose it";
    game.tap("close");

    game.tap("select");
    game.tap("feed");
    game.waitUntil([] { return ::game().touchable(); });
    // The game keeps its own copy of the player, so the removal must show in it as well as in the
    // server's. Place 3 keeps its 1 and loses just the name of its hero.
    for (const Value& player : {game.player(), game.server().player()}) {
        EXPECT_EQ(player["attrs"]["dn"]["3"], Json::parse("[1, null]"));
        EXPECT_FALSE(player["avatars"].has("A_6201_4|900") || player["avatars"].has("A_6201_4|901"));
        // Its result can still be cancelled on the foster screen.
        EXPECT_TRUE(player["attrs"]["avatar_culture"]);
    }
}

TEST(Feeding, SaysWhyNothingIsPickedOrSent) {
    HeroJourney game(R"({"gold": 10, "avatars": {"@A_1029_4": {"lv": 40}}})");
    game.openTask(HeroJourney::kLevelUp, game.keyOf("A_1029_4"));
    game.tap("select");
    EXPECT_TRUE(game.tells(90198));
    game.dismiss();
    game.tap("feed");
    EXPECT_TRUE(game.tells(90034));
    game.dismiss();
    game.tap("close");

    game.tapHero(game.keyOf("A_1095_5"));
    game.tap("select");
    EXPECT_TRUE(game.tells(10023));
    // Three refusals, for a hero already at level 40, for empty places and for another hero with
    // 10 gold in hand, end in the game without a single call.
    EXPECT_EQ(game.sent(kFeed), 0);
}

TEST(Feeding, SurvivesTheScreenGoingBeforeTheReplyOrWhileOrbsFly) {
    HeroJourney game;
    for (const bool beforeReply : {true, false}) {
        const int heroes = game.player()["avatars"].size();
        game.openTask(HeroJourney::kLevelUp, game.keyOf("A_1060_6"));
        game.tap("select");
        // The held reply arrives after the panel has gone; in the second round the reply is
        // already in and the panel closes under the flying orbs.
        if (beforeReply) game.server().holdNext(kFeed);
        game.quickTap("feed");
        beforeReply ? game.wait(0.1) : game.waitFor("orb");
        ::game().closePopForPanel();
        game.settle();
        game.server().release();
        game.settle();
        EXPECT_TRUE(::game().touchable());
        // The feeding counts although nobody saw it finish: five heroes are gone in each round,
        // measured from a number taken anew at its start.
        EXPECT_EQ(game.player()["avatars"].size(), heroes - 5);
    }
}

TEST(Feeding, ClosingHandsTheTeamTheHerosPresentRecordWithItsSlot) {
    HeroJourney game;
    const std::string key = game.keyOf("A_1002_5");
    game.openTask(HeroJourney::kLevelUp, key);
    // This sets the scene as if the hero had been opened from slot 1 of the team; the slot number
    // is not part of the feeding reply and has to be carried over.
    GlobalData::$tempTeamSelect = HeroLists::rowOf(key);
    GlobalData::$tempTeamSelect.set("indexID_s", 1);
    Scope listening;
    std::vector<Value> heard;
    // Each record is cloned as it is heard, so that later changes to the hero cannot alter what is
    // checked.
    GlobalData::$mEventDispatcher->on(MainEvent::CHANGE_TEAM_MEMBER, &listening,
                                      [&](const Event& event) { heard.push_back(event.data.clone()); });
    game.tap("select");
    game.tap("feed");
    game.waitUntil([] { return ::game().touchable(); });
    game.tap("close");

    ASSERT_EQ(heard.size(), 2u);
    for (const Value& record : heard) {
        EXPECT_GT(record["lv"].integer(), 30);
        // Both announcements must carry the slot, or the team could not tell where the changed
        // hero belongs.
        EXPECT_EQ(record["indexID_s"], 1);
    }
}

TEST(Feeding, TouchesComeBackWhenNoOrbFliesOrNoneArrives) {
    HeroJourney game;
    game.openTask(HeroJourney::kLevelUp, game.keyOf("A_1060_6"));
    // Emptying the list and announcing it takes the food away from the sheet, and with it the
    // places that orbs start from.
    const auto emptySlots = [] {
        $tempAvatarBetterArr.clear();
        GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_AVATAR_BETTER_START);
    };
    game.tap("select");
    game.server().holdNext(kFeed);
    game.tap("feed");
    // Emptied before the reply comes, the places send out no orb at all, so nothing is left whose
    // arrival could free the stage; the bar must move on all the same.
    emptySlots();
    game.server().release();
    game.settle();
    EXPECT_TRUE(::game().touchable());
    EXPECT_FALSE(game.shows("center_better_start/等级 1（"));

    game.tap("select");
    game.quickTap("feed");
    game.waitFor("orb");
    emptySlots();
    // Here the orbs lose their places in flight, and the touches must be back at once, without any
    // further waiting.
    EXPECT_TRUE(::game().touchable());
}

/// Its letters are objects of their own, in no set order.
bool showsBigWord(const HeroJourney& game, int message) {
    // This checks that every letter is present, not the order or the number: a letter that occurs
    // twice in a word is satisfied by one object.
    return std::ranges::all_of(toCodePoints(GlobalLanguageStr::getLanguageStr(message)), [&](char32_t letter) {
        return game.shows("bigWord/" + fromCodePoints({&letter, 1}));
    });
}

TEST(Feeding, AnnouncesWhatWentBeyondThePreview) {
    // Each case gives the gain as a multiple of the previewed experience, further changes to the
    // hero, and the words expected. A gain exactly as previewed announces nothing.
    const struct {
        int multiple;
        const char* changes;
        std::vector<int> words;
    } cases[] = {
        {1, "{}", {}},
        {2, R"({"slv": 2})", {50004, 50010}},
        {4, R"({"love_exp": 5})", {50003, 50012}},
    };
    HeroJourney game;
    const std::string key = game.keyOf("A_1002_5");
    for (const auto& [multiple, changes, words] : cases) {
        game.openTask(HeroJourney::kLevelUp, key);
        game.tap("food");
        game.tapHero(game.keyOf("A_3001_1"));
        game.tap("btn_name_sell");
        const Value fed = game.hero(key).clone();
        // With a preview of 100, say, the third case would add 400. It goes onto a clone, so that
        // the game's own record still holds the old state when the reply arrives.
        fed.add("exp", multiple * GlobalFunction::getBetterGive().exp);
        const Value more = Json::parse(changes);
        for (const auto& [field, value] : more.members()) fed.set(field, value);
        game.answerWith(Value::object({{"gold", 1}, {"avatar", fed}}));

        game.quickTap("feed");
        std::vector<int> shown;
        // The words pass by, so the stage is looked at 60 times, 0.1 seconds apart. A word is
        // noted when first seen, and words that were not expected are watched for too.
        for (int look = 0; look < 60; ++look) {
            game.wait(0.1);
            for (const int word : {50003, 50004, 50005, 50010, 50011, 50012, 50013}) {
                if (showsBigWord(game, word) && !std::ranges::count(shown, word)) shown.push_back(word);
            }
        }
        EXPECT_EQ(shown, words) << multiple;
        game.logInAfresh();
    }
}

TEST(Feeding, ADamagedReplyLosesNeitherHeroNorGold) {
    HeroJourney game;
    const std::string key = game.keyOf("A_1060_6");
    const Value before = game.player().clone();
    // Gold left out, or given as no figure: a figure of no number or an infinite one among them.
    std::vector<Value> golds = spoiltFigures();
    // The empty value stands for a reply without gold and joins the spoilt figures as the first
    // case.
    golds.insert(golds.begin(), Value());
    for (const Value& gold : golds) {
        SCOPED_TRACE(gold.text());
        game.openTask(HeroJourney::kLevelUp, key);
        game.tap("select");
        {
            // The prepared reply has a bare string in place of the hero as well. The block ends it
            // before the fresh login, which then no longer depends on it.
            const CannedReplies server(
                Value::object({{"user.swallow_avatar", Value::object({{"avatar", "?"}, {"gold", gold}})}}));
            game.tap("feed");
            game.waitUntil([] { return ::game().touchable(); });
        }
        EXPECT_EQ(game.hero(key), before["avatars"][key]);
        EXPECT_EQ(game.player()["gold"], before["gold"]);
        game.logInAfresh();
    }
}

}  // namespace

TEST(Feeding, TheExperienceBarStopsGrowingAtAShareThatIsNoNumber) {
    Journey game{Player::veteran};
    // Comparisons with NaN are false, so growth that stops upon reaching its goal might never
    // stop. The cap of 100 steps turns an endless loop into a failed test.
    const double none = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [present, goal] : {std::pair(none, 0.5), std::pair(0.2, none)}) {
        const auto bar = make<FeedBar>();
        bar->show(present, 1);
        int steps = 0;
        while (bar->growToward(goal) && steps < 100) ++steps;
        EXPECT_LT(steps, 100) << present << " toward " << goal;
    }
}
