/*
 * Checks when money topped up during the time-pay event reaches a tier, first on the bare rule and
 * then through the tab. Money counts for the window whose begin time is stored beside it as
 * `time_key`, and the tab shows amounts as ten times the money. Tests of the tab write the same
 * money, key and number of claimed tiers to the server and to the game, then open the tab, which
 * judges the tiers as it is built. Those that expect a refusal also check that no "user.task_done"
 * went out.
 */
#include "events/events_journey.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "game/ui/widgets/buttons.h"
#include "rules/top_up_events.h"
#include "support/journey_steps.h"
#include "support/words.h"

namespace {

// A window from 1000 to 5000, small enough to put the cases' clock at either edge.
Value timePay() {
    return Value::object({{"begin_time", Value::date(1000)}, {"end_time", Value::date(5000)}});
}

// `key` names the window that the money was paid in; it counts in `timePay()` when it is 1000,
// that window's begin.
Value attrsOf(double money, double key) {
    return Value::object({{"time_pay", Value::object({{"money", money}, {"time_key", Value::date(key)}})}});
}

}  // namespace

// Within the window, money equal to the need is enough. Once it is over `ok` is false, yet the tab
// still judges what was paid: a tab being built wants more than the need, while a top-up is
// content with the need itself. Hence 6 of 6 gives false and then true, and 100 of 6 gives true
// both times.
TEST(TimePayRules, OnlyTheWindowsOwnMoneyReachesATier) {
    struct Case {
        const char* what;
        Value attrs;
        double need;
        double now;
        bool ok;
        // Ten times the money that counts: 5.9 gives 59, and money with the key 999 gives 0
        // because it belongs to another window.
        double curr;
        /// The tab's judgement when it is built, and after a top-up.
        bool reachedWhenBuilt;
        bool reachedAfterTopUp;
    };
    for (const Case& c : {Case{"reached", attrsOf(6, 1000), 6, 1000, true, 60, true, true},
                          Case{"short", attrsOf(5.9, 1000), 6, 2000, false, 59, false, false},
                          Case{"another window", attrsOf(100, 999), 6, 2000, false, 0, false, false},
                          Case{"window over", attrsOf(100, 1000), 6, 5000, false, 1000, true, true},
                          Case{"window over at the need", attrsOf(6, 1000), 6, 5000, false, 60, false, true},
                          Case{"nothing yet", Value::object(), 6, 2000, false, 0, false, false}}) {
        // The time is passed in, so no clock has to be set. A time of 5000, the end itself, is
        // already outside the window.
        const Rules::TimePayProgress progress = Rules::timePayProgress(timePay(), c.need, c.attrs, c.now);
        EXPECT_EQ(progress.ok, c.ok) << c.what;
        EXPECT_EQ(progress.curr, c.curr) << c.what;
        EXPECT_EQ(progress.reachedWhenBuilt(), c.reachedWhenBuilt) << c.what;
        EXPECT_EQ(progress.reachedAfterTopUp(), c.reachedAfterTopUp) << c.what;
    }
}

TEST(TimePay, MoneyOfAnotherWindowReachesNoTierAndTheGreyButtonSaysWhatIsShort) {
    EventsJourney game{Player::beginner};
    // The sum is far above the first tier's need of 6, so the key alone, which is not this
    // window's begin, can make it fall short.
    const Value attrs =
        Value::object({{"time_pay", Value::object({{"money", 1000}, {"time_key", Value::date(12345)}})}});
    game.server().editPlayer(Value::object({{"attrs", attrs}}));
    game.player()["attrs"].set("time_pay", attrs["time_pay"].clone());
    game.openTab("time_pay");
    game.wait(2);
    // The line of what is short stands inside the band that opened for it, above the strip of the other tiers.
    const Rect band = game.find("band")->boundsIn(nullptr), line = game.find("progress")->boundsIn(nullptr);
    EXPECT_GE(line.y, band.y);
    EXPECT_LE(line.bottom(), band.bottom());
    EXPECT_LE(band.bottom(), game.find("strip/entry1")->boundsIn(nullptr).y);
    game.tap("claim");
    const std::string first = "钻石×30";
    // The whole need is still missing, 6 x 10 = 60, as nothing of the 1,000 was counted.
    EXPECT_TRUE(game.says(97009, 60, first));
    EXPECT_TRUE(game.server().calls("user.task_done").empty());
}

TEST(TimePay, AfterTheWindowATierMetExactlyWaitsForATopUpAndEveryClaimSaysTheEventIsOver) {
    EventsJourney game{Player::beginner};
    // The begin is read from the configuration so that the money belongs to the event's own
    // window, and lateness is the sole reason for a refusal.
    const Value begin = GlobalData::$mConfig["task"]["time_pay"]["begin_time"];
    // Writes the sum to both records. It replaces the money and does not add to it, and an open
    // tab is not told.
    const auto toppedUp = [&](double money) {
        const Value own = Value::object({{"money", money}, {"time_key", begin}});
        game.server().editPlayer(Value::object({{"attrs", Value::object({{"time_pay", own}})}}));
        game.player()["attrs"].set("time_pay", own.clone());
    };
    // The cast is to a reference, so a part of another class throws instead of reading as a
    // disabled button.
    const auto claimable = [&] { return dynamic_cast<const QOZ_Scale9Button&>(*game.find("claim")).enabled(); };
    game.skipTime(7 * 24 * 3600 * 1000.0);
    // The first tier needs 6 units: met exactly, the tab built after the window shows it short.
    toppedUp(6);
    game.openTab("time_pay");
    game.wait(2);
    EXPECT_FALSE(claimable());
    // A top-up counts it reached, and the claim that it allows says that the event is over.
    GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_SHOP_COIN);
    game.settle();
    EXPECT_TRUE(claimable());
    game.tap("claim");
    EXPECT_TRUE(game.says(90144));
    game.closePopUps();
    // Money past the need counts as reached when the tab is built.
    toppedUp(6.5);
    game.openTab("time_pay");
    game.wait(2);
    EXPECT_TRUE(claimable());
    game.tap("claim");
    EXPECT_TRUE(game.says(90144));
    // Neither of the two claims reached the server; the game turned both away by itself.
    EXPECT_TRUE(game.server().calls("user.task_done").empty());
}

TEST(TimePay, TheTierListShowsRunningTotalsAndTagsClaimedTiers) {
    EventsJourney game{Player::beginner};
    game.server().editPlayer(Value::object({{"task", Value::object({{"time_pay", 3}})}}));
    // The value is the number of tiers claimed so far, so 3 means that the first three are done.
    game.player()["task"].set("time_pay", 3);
    game.openTab("time_pay");
    game.wait(2);
    game.tap("info");
    EXPECT_EQ(game.popUp(), "panel_timepayinfo");
    // The total runs over the tiers up to the third: 6 + 30 + 68 = 104, shown tenfold as 1040.
    EXPECT_TRUE(game.says(30105, 1040)) << "tier 3 of needs 6, 30, 68";
    // The parts are numbered from 0, so three claimed tiers are `tier0` to `tier2`, and `tier3` is
    // the first without the tag.
    EXPECT_TRUE(game.shows("tier2/claimed"));
    EXPECT_FALSE(game.shows("tier3/claimed"));
}

TEST(TimePay, TheHeroBagIsCountedAgainAtEveryClaim) {
    EventsJourney game{Player::veteran};
    const Value begin = GlobalData::$mConfig["task"]["time_pay"]["begin_time"];
    const int heroes = game.player()["avatars"].size();
    // Three tiers are claimed, which makes the fourth the next one, and its gift is a hero. The
    // bag's room equals the heroes held, so that gift has no place yet.
    const Value changes =
        Value::object({{"task", Value::object({{"time_pay", 3}})},
                       {"attrs", Value::object({{"avatar_len", heroes},
                                                {"time_pay", Value::object({{"money", 128}, {"time_key", begin}})}})}});
    game.server().editPlayer(changes);
    game.player()["task"].set("time_pay", 3);
    game.player()["attrs"].set("avatar_len", heroes);
    game.player()["attrs"].set("time_pay", changes["attrs"]["time_pay"].clone());
    game.openTab("time_pay");
    game.wait(2);
    game.tap("claim");
    EXPECT_TRUE(game.shows("@90030"));
    EXPECT_TRUE(game.server().calls("user.task_done").empty()) << "the bag is full";
    game.tap("dialog/btn_name_close");

    // A hero leaves the bag while the tab is open, as an expedition takes one that is in no team.
    std::string gone;
    for (const std::string& key : game.player()["avatars"].keys()) {
        // The key is searched for in the team's whole text, and a hero found there is passed over.
        // If several are free, the last one is kept.
        if (Json::stringify(game.player()["team"]).find(key) == std::string::npos) gone = key;
    }
    ASSERT_FALSE(gone.empty());
    game.server().editPlayer(Value::object({{"avatars", Value::object({{gone, nullptr}})}}));
    game.player()["avatars"].erase(gone);
    game.tap("claim");
    // An assertion, because `back()` on an empty list of calls would be undefined.
    ASSERT_EQ(game.server().calls("user.task_done").size(), 1u);
    EXPECT_EQ(game.server().calls("user.task_done").back().params["giftType"], "avatar");
    EXPECT_EQ(game.server().calls("user.task_done").back().code, 0);
    // One hero left and one came with the gift, so the bag is back at its first size.
    EXPECT_EQ(game.player()["avatars"].size(), heroes);
    game.dismissAwardCards();
    game.expectSameRecord();
}

// Claims whose replies are spoilt a dozen ways leave the record of its kinds: coins that were no number once showed
// on the top bar.
TEST(TimePay, SpoiltClaimsLeaveTheRecordOfItsKinds) {
    EventsJourney game{Player::veteran};
    const Value begin = GlobalData::$mConfig["task"]["time_pay"]["begin_time"];
    // Room for 500 heroes and money far beyond the first need make sure that neither a full bag
    // nor a missing sum stops a claim before it is sent.
    const Value attrs =
        Value::object({{"avatar_len", 500}, {"time_pay", Value::object({{"money", 1040}, {"time_key", begin}})}});
    game.server().editPlayer(Value::object({{"attrs", attrs}}));
    for (const auto& [key, value] : attrs.members()) game.player()["attrs"].set(key, value.clone());
    for (int seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE(seed);
        // With no tier claimed on either side, each pass claims the first tier again, whatever the
        // pass before left behind.
        game.server().editPlayer(Value::object({{"task", Value::object({{"time_pay", 0}})}}));
        game.player()["task"].set("time_pay", 0);
        game.openTab("time_pay");
        game.wait(2);
        // Set after the tab has opened and right before the tap, so that the claim is the call
        // whose reply is spoilt.
        game.server().mangleNext("user.task_done", seed);
        game.tap("claim");
        // A spoilt reply can leave the claim unanswered; it is sent again here, before the cards
        // are dismissed and the record is read.
        JourneySteps::sendAgainWhatTimedOut(game);
        game.dismissAwardCards();
        game.host().render();
        const Value player = game.player();
        for (const char* field : {"coin", "gold", "medal", "exp", "lv"}) {
            EXPECT_TRUE(player[field].isNumber()) << field;
        }
        EXPECT_TRUE(player["attrs"].isObject() && player["task"].isObject());
        for (const auto& [key, hero] : player["avatars"].members()) EXPECT_TRUE(hero.isObject()) << key;
        game.closePopUps();
    }
}

TEST(TimePay, TheSpeechBubbleLeavesNoWordsEndAloneOnALine) {
    // Line breaks fall differently in the two languages, so the bubble is measured in both.
    for (const bool english : {false, true}) {
        EventsJourney game{Player::veteran, {.english = english}};
        game.openTab("time_pay");
        const TextField* words = wordsOf(game.find("bubble"));
        ASSERT_TRUE(words);
        // The shortest line has to hold at least three characters, which rules out the tail of a
        // word left by itself.
        EXPECT_GT(shortestLine(*words), 2u) << english << ": " << words->shownText();
    }
}

TEST(TimePay, ATallerStageKeepsTheTiersBetweenThePortraitAndTheButtons) {
    for (const int height : {960, 1136}) {
        EventsJourney game{Player::veteran, {.height = height}};
        game.openTab("time_pay");
        const Rect tiers = game.find("tiers")->boundsIn(nullptr), claim = game.find("claim")->boundsIn(nullptr);
        EXPECT_GE(claim.y, tiers.bottom()) << height;
        // The gap below the tiers has a lower and an upper bound: below 0 they would overlap the
        // button, and above 120 the height gained by a taller stage would lie empty under them.
        EXPECT_LE(claim.y - tiers.bottom(), 120) << height << ": the tiers stay at the top of a taller stage";
    }
}
