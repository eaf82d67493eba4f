/*
 * Sends fights to the test server, hands the replies to the results screen and checks both what it
 * shows and what the player's record keeps. The kind of fight is chosen through globals, so these
 * are set before the request goes out; the screen then reads the reply from globals too. Because a
 * reply is an ordinary value in between, a test can spoil it, turn a win into a defeat or show it
 * a second time. One test plays its battle through instead, to cover the road that skips the stage
 * list.
 */
#include <cmath>

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "core/json.h"
#include "core/strings.h"
#include "drive/line_up.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "game/global/prompts.h"
#include "game/ui/game.h"
#include "game/ui/pages_ahead.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/request_layer.h"
#include "net/server_clock.h"
#include "platform/assets/asset_store.h"
#include "platform/render/texture_page.h"
#include "rules/teams.h"
#include "screens/hub/player_info.h"
#include "support/canned_replies.h"
#include "support/journey.h"

using namespace GlobalData;

namespace {

/// Fights on the server and opens the results without showing the battle.
class Results : public Journey {
public:
    using Journey::Journey;

    /// The first team stands in the lanes in turn.
    Value fight(const char* method, const char* json, int lanes, const Value& helper = {}) {
        // The caller's JSON holds what is peculiar to its kind of fight; the team and its number
        // are added here.
        const Value params = Json::parse(json);
        // The array is shared with params, so what is pushed below goes out with the request.
        const Value team = params.ensureArray("team");
        for (int slot = 0; slot < Rules::kTeamSlots; ++slot) {
            const Value key = player()["team"][0][slot];
            // An empty slot is sent as an empty string, which keeps the later heroes at their own
            // index. With three lanes, slots 0, 1 and 2 take lanes 0, 1 and 2, and a slot 3 would
            // begin again at lane 0.
            team.push(key ? Value::array({key, slot % lanes, 0.2}) : "");
        }
        // The helper follows directly after the player's own slots, in lane 0, and carries the uid
        // of its owner.
        if (helper) team.set(Rules::kTeamSlots, Value::array({helper["avatar"]["aid"], 0, 0.2, helper["uid"], 0}));
        params.set("team_num", 0);
        // Both globals are written for every fight, so a helper from an earlier fight does not
        // linger in the next one.
        $isNoFriendToPVE = !helper;
        $tempHelpAvatar = helper;

        // The reply lands in the record's place of the test, an object that outlives the request.
        const Value answered = Value::object();
        SendAndSelect::sendAndSelectService(
            method, params,
            {.record = RecordHalf::keeping([](const Value& answer, const Value& into) { into.set("reply", answer); },
                                           answered)});
        // The answer arrives after the call has returned, so nothing may be read from it before
        // this wait.
        waitUntil([&] { return answered["reply"].exists(); }, 1);
        const Value reply = answered["reply"];
        $poke_Data = reply["data"]["poke_data"];
        return reply;
    }

    // Takes the number of lanes from the stage's own map data, and names the stage in the globals
    // before the request is sent.
    Value fightStage(const std::string& id, const Value& helper = {}) {
        $tempPVE_type = GlobalConfig::STATUS_PVE_NORMAL;
        $tempPVE_battleID = CombatData::getBattleId(id);
        $tempPVE_combatID = id;
        // The id is put between the quotes as it is, so it must hold no character that JSON would
        // need escaped.
        const std::string params = R"({"diff": 0, "cid": ")" + id + R"("})";
        return fight("user.pk_combat", params.c_str(), GameMapManager::getOnlyExample().getData(id)->line, helper);
    }

    // May be called while the results of an earlier call are still open, which is why the current
    // panel is cleared first. The reply is shared, not cloned: a test that alters it afterwards
    // alters what these globals hold.
    void show(const Value& reply) {
        $gameEndAwardObj = GameMap::lastRe = reply;
        router()->mCurrPanel.clear();
        GlobalFunction::openGameEndAward();
        wait(2);
    }

    // Taps a fixed point instead of a named control, to move the results on to their next step.
    void tapOn() { tapAt({30, 500}); }

    // Needed after show() in the arena and fragment fights, before the results can be tapped on.
    // The pop-up is closed directly, without picking a card, and the event is then dispatched by
    // hand to let the results continue.
    void closePrizeCards() {
        EXPECT_EQ(popUp(), "panel_fightaward");
        ::game().closePopForPanel();
        $mEventDispatcher->dispatch(MainEvent::UPDATE_FIGHTAWARD);
        settle();
    }

    // Compares the game's copy of the player with the server's, so a reply that is applied wrongly
    // or twice shows up as a difference.
    void expectServersRecord(std::initializer_list<const char*> keys) {
        const Value kept = server().player();
        for (const char* key : keys) EXPECT_EQ(player()[key], kept[key]) << key;
    }
};

}  // namespace

TEST(Results, AFirstWinIsAppliedOnceAndItsReplayShowsTheSameFigures) {
    // The experience given beforehand lets this single win carry the beginner past level 2.
    Results game{Player::beginner, {.record = Value::object({{"exp", 1000}})}};
    const Value reply = game.fightStage("M_001_1");
    game.show(reply);
    game.expectServersRecord({"gold", "exp", "lv", "cid", "combat_score", "energy"});
    EXPECT_EQ(game.player()["avatars"].keys(), game.server().player()["avatars"].keys());
    EXPECT_TRUE(game.shows("@20229"));

    // Several levels at once: the leadership is compared with that of the old level.
    ASSERT_GT(game.player()["lv"].integer(), 2);
    EXPECT_TRUE(game.shows("levelUp/21"));
    EXPECT_FALSE(game.shows("prizes"));
    // One tap is not enough here: the level-up comes before the prizes.
    game.tapOn();
    game.tapOn();
    EXPECT_TRUE(game.shows("prizes"));
    const std::vector<std::string> figures = game.texts();

    // A figure that no fight would give: if the second showing applied the reply again, the gold
    // would not stay at 7, nor the stage's count at 1.
    game.player().set("gold", 7);
    game.show(reply);
    // The replay has the prizes' texts at once, without a tap. Their order is left open.
    EXPECT_THAT(game.texts(), testing::UnorderedElementsAreArray(figures));
    EXPECT_EQ(game.player()["gold"], Value(7));
    EXPECT_EQ(game.player()["records"]["combat_main"]["M_001_1"], Value(1));
    game.tap("close");
    EXPECT_EQ(game.screen(), "center_pve");
}

TEST(Results, AFightThatIsBegunWithoutTheStageListIsReportedAsOneBegunFromIt) {
    Journey game{Player::veteran, {.english = true}};
    // Taken before the fight, since the reply itself is not at hand here and the gain has to come
    // from the difference.
    const double goldBefore = game.player()["gold"].number();
    startFightWithFirstTeam("M_001_2");
    game.waitFor("Tap to continue", 600);
    game.tap("Tap to continue");
    game.waitFor("center_GameEndAward");
    const double gained = game.player()["gold"].number() - goldBefore;
    ASSERT_GT(gained, 0);
    EXPECT_TRUE(game.shows("The Lost Guard")) << game.tree();
    const std::vector<std::string> shown = game.texts();
    const auto gold = std::ranges::find(shown, "Gold:");
    ASSERT_NE(gold, shown.end());
    // Only the beginning is compared, so a gain of 120 would also match a text that adds something
    // after the number.
    EXPECT_TRUE(std::next(gold)->starts_with(concat(gained))) << *std::next(gold);
}

TEST(Results, ADefeatOffersAdviceOnceAndSoulsAloneAreAPrize) {
    Results game{Player::veteran};
    const Value lost = game.fightStage("M_001_1");
    // The server has already counted the fight; only the reply that the screen sees becomes a
    // defeat.
    lost["data"].set("sign", 2);
    game.show(lost);
    EXPECT_TRUE(game.shows("@90035"));
    game.tapOn();
    // Once the advice is closed, the next tap must leave for the stages and not bring it up again.
    game.tap("dialog/btn_name_close");
    game.tapOn();
    EXPECT_EQ(game.screen(), "center_pve");

    const Value won = game.fightStage("M_001_1");
    // With heroes and fragments gone, the souls set below are what is left to make the prizes
    // appear.
    won["data"].erase("get_avatars");
    won["data"].erase("get_fragments");
    won["data"].set("new_avatar_soul", Value::object({{"A_2009_5", 2}}));
    won["data"].add("lv", 1);
    game.show(won);
    game.tapOn();
    game.tapOn();
    EXPECT_TRUE(game.shows("prizes"));
}

TEST(Results, FightingAgainAndRepeatingBothStopAtAFullHeroBag) {
    Results game{Player::veteran};
    game.show(game.fightStage("M_001_1"));
    game.tap("again");
    EXPECT_EQ(game.popUp(), "center_pve_embattle");
    game.tap("center_pve_embattle/close");
    game.show(game.fightStage("M_001_5"));
    game.tap("again");
    EXPECT_EQ(game.popUp(), "center_pve_friend") << "a chapter's last stage takes a helper";
    game.tap("center_pve_friend/close");

    const Value reply = game.fightStage("M_001_1");
    // Shrunk only after the fight has been answered, and only in the game's own record, so the
    // limit is met by the results and not by the request.
    game.player()["attrs"].set("avatar_len", 1);
    // Has to be on before the results open, as they are what would repeat the fight and what must
    // switch it off.
    GameMapLayer::isAuto = true;
    game.show(reply);
    game.wait(3);
    EXPECT_FALSE(GameMapLayer::isAuto);
    // The three fights asked for above; a repeat would have made a fourth.
    EXPECT_EQ(game.server().calls("user.pk_combat").size(), 3u);
    game.tap("dialog/btn_name_close");
    game.tap("again");
    EXPECT_TRUE(game.shows("dialog"));
    // The message stands alone: neither the line-up nor the helpers have opened behind it.
    EXPECT_EQ(game.popUp(), "");
}

TEST(Results, FightingAgainStraightToTheLineUpFindsItsPagesDecodedForAsLongAsTheResultsShow) {
    Results game{Player::veteran};
    game.show(game.fightStage("M_001_1"));
    ASSERT_TRUE(game.shows("again"));
    // Longer than a screen asked for ahead is held, and with every page that nothing uses freed.
    game.wait(2 * PagesAhead::kHeldSeconds);
    AssetStore::shared().letGoOfUnusedPages(0);
    // The line-up's own pages are held: asking for them begins no decoding.
    const int begunBefore = TexturePage::decodingsBegun();
    // Asked for only to move the counter: had the pages been let go, decoding would begin again
    // and the count would rise.
    const std::vector<Texture> named = ScreenTable::decodeAhead("center_pve_embattle");
    EXPECT_EQ(TexturePage::decodingsBegun(), begunBefore);
    game.tap("again");
    EXPECT_EQ(game.popUp(), "center_pve_embattle");
    for (const std::string& ground : GameMapManager::getOnlyExample().getData("M_001_1")->grounds())
        EXPECT_TRUE(game.shows(ground)) << ground;
}

TEST(Results, TheStarsAreStillThereWhenAnotherTryIsCalledOff) {
    Results game{Player::veteran};
    // Each filled star stands over an empty one.
    const auto filledStars = [&] {
        const auto* row = dynamic_cast<const Container*>(game.shows("stars") ? game.find("stars") : nullptr);
        // Three children are the empty stars, so a row of five has two filled. A row that is not
        // shown counts as none.
        return row ? row->numChildren() - 3 : 0;
    };
    // The first stage goes to the line-up. A chapter's last one asks for a helper first, and going alone from there
    // puts the line-up over the helpers.
    const std::pair<const char*, std::vector<std::string>> roads[] = {
        {"M_001_1", {"center_pve_embattle/close"}},
        {"M_001_5", {"center_pve_friend/close"}},
        {"M_001_5", {"gotogame", "center_pve_embattle/close", "center_pve_friend/close"}},
    };
    for (const auto& [stage, taps] : roads) {
        const Value reply = game.fightStage(stage);
        const int stars = reply["data"]["combat_star"].integer();
        // With no stars, a hidden row and a restored one would give the same count and the test
        // would prove nothing.
        ASSERT_GT(stars, 0) << stage;
        game.show(reply);
        EXPECT_EQ(filledStars(), stars) << stage;
        game.tap("again");
        // The stars must be gone under every pop-up along the road, not just the first. On the
        // third road that is the helpers, the line-up over them, and the helpers again.
        for (const std::string& tap : taps) {
            EXPECT_EQ(filledStars(), 0) << "over " << game.popUp();
            game.tap(tap);
        }
        EXPECT_EQ(game.screen(), "center_GameEndAward");
        EXPECT_EQ(filledStars(), stars) << stage;
        EXPECT_TRUE(game.shows("again")) << stage;
        game.tap("close");
    }
}

TEST(Results, AStrangerWhoHelpedMustBeAnsweredAndCanBeAskedForFriendship) {
    Results game{Player::veteran};
    // A real account on the server, so that the request for friendship has a record to land in.
    const ServerProcess::Account stranger = game.server().makeAccount(ServerProcess::Start::named);
    // Borrows a hero id from the player's own team, which makes it one that the server knows.
    const Value hero = Value::object({{"aid", game.server().player()["team"][0][0]}, {"lv", 1}});
    game.show(
        game.fightStage("M_001_5", Value::object({{"uid", stranger.uid}, {"name", "<b>[@0]"}, {"avatar", hero}})));
    game.tapOn();
    // The name looks like markup and must appear letter for letter.
    EXPECT_TRUE(game.shows("<b>[@0]"));
    EXPECT_TRUE(game.player()["records"]["help_suids"].has(stranger.uid));

    // Tapping beside the question does not leave the results; only an answer does.
    game.tapOn();
    EXPECT_EQ(game.screen(), "center_GameEndAward");
    game.tap("OK");
    // Read from the stranger's own record, which proves that the request reached the server.
    EXPECT_EQ(game.server().player(stranger.uid)["apply_num"], Value(1));
    EXPECT_EQ(game.screen(), "center_pve");
}

TEST(Results, AnArenaWinShowsItsGoldWithoutTheCardsAndSurvivesATitleWithoutAGift) {
    Results game{Player::veteran};
    $setPVP();
    $pvp_rival = Value::object({{"name", "Rival"}, {"indexID_s", 5000}});
    $PVPupClip = true;
    const Value reply = game.fight("user.pk_combat_pvp", R"({"uid": "r_8_0", "rank": 0})", 3);
    // Removed before the first showing, so both showings have to manage without it.
    reply["data"].erase("win_gift");
    game.show(reply);
    game.closePrizeCards();
    game.expectServersRecord({"gold", "mark", "exp", "attrs", "records"});
    EXPECT_TRUE(game.shows("top_main/" + game.player()["gold"].text())) << "the top bar follows";
    EXPECT_EQ(game.textOf("center_GameEndAward/1000"), "1000");

    game.show(reply);
    EXPECT_EQ(game.textOf("center_GameEndAward/1000"), "1000");
    game.closePrizeCards();
    game.tap("close");
    // Leaving the results also ends the arena mode that was set at the start.
    EXPECT_TRUE($isPVE());
}

TEST(Results, AFragmentFightTellsWhetherItWasSnatchedAndOffersAnotherTry) {
    Results game{Player::veteran};
    $setFragment();
    $fragment_data = Json::parse(R"({"eid": "E_3003_4", "name": "Rival", "indexID_s": 1})");
    const Value reply =
        game.fight("user.pk_combat_fragment", R"({"eid": "E_3003_4", "fragment_index": 1, "uid": "b_8_0"})", 1);
    // Set by hand so that the outcome does not hang on how the fight went.
    reply["data"].set("get_fragment", false);
    game.show(reply);
    game.closePrizeCards();
    EXPECT_TRUE(game.shows("@90163"));
    game.tapOn();
    EXPECT_TRUE(router()->pagesAhead().holds("center_pvp_fragment_embattle")) << "the line-up that a yes opens";
    game.tap("no");
    game.dismissNotOpenYet();

    // Cloned, because a Value shares its contents and the reply is used again for the defeat
    // below.
    const Value snatched = reply.clone();
    snatched["data"].set("get_fragment", true);
    // The fight was for fragment index 1, and the 9 stands at that index, so a count stored under
    // another index would be noticed.
    snatched["data"].set("the_fragment", Value::array({0, 9, 0, 0}));
    game.show(snatched);
    EXPECT_EQ(game.player()["fragment"]["equips"]["E_3003_4"][1], Value(9));
    game.closePrizeCards();

    const Value lost = reply.clone();
    lost["data"].set("sign", 2);
    game.show(lost);
    game.closePrizeCards();
    game.tapOn();
    game.tap("dialog/btn_name_close");
    game.tapOn();
    game.dismissNotOpenYet();
    EXPECT_FALSE(game.shows("dialog")) << "the advice is given once, and a loser is not asked to try again";
}

TEST(Results, APeakMatchPaysOutEvenWhenItsCoolDownIsRefused) {
    Results game{Player::veteran};
    $setBattleOfThePeak();
    // The match and its last bout disagree on purpose: 123 gold and 45 sp here, 9 and 5 in the
    // bout. The checks below expect the match's figures.
    $m15v15FightData =
        Json::parse(R"({"data": {"finally_sign": 1, "gold": 123, "sp": [45, 40, 30, 20], "current_rank": 8}})");
    const char* lastBout =
        R"({"data": {"sign": 2, "users": {"user_b": [0, 0, "Rival"]}, "win_gift": {"sp": 5, "gold": 9}}})";
    // Arranged before the results open, since opening them sends this request. It holds for one
    // request, so the second showing gets a real answer.
    game.server().refuseNext("user.set_server_pvp_cd", 72009);
    game.show(Json::parse(lastBout));
    EXPECT_EQ(game.player()["gold"], Value(123));
    EXPECT_EQ(game.player()["attrs"]["sp"][0], Value(45));
    EXPECT_TRUE(game.shows("@90097"));

    game.tapOn();
    game.show(Json::parse(lastBout));
    EXPECT_EQ(game.player()["attrs"]["server_pvp_cd"], game.server().player()["attrs"]["server_pvp_cd"]);
    // Two missing values would also be equal, so the kind is checked as well.
    EXPECT_TRUE(game.player()["attrs"]["server_pvp_cd"].isDate());
}

// A fight's reply spoilt a dozen ways: the record keeps its counts as numbers, and the player's information reads them.
TEST(Results, ASpoiltReplyLeavesTheRecordsCountsNumbers) {
    Results game{Player::beginner};
    const Value reply = game.fightStage("M_001_1");
    for (const char* field : {"lv", "exp", "gold", "coin"}) {
        for (const Value& spoilt : {Value("<b>&x"), Value::object(), Value(nullptr)}) {
            // A fresh clone per case keeps the other fields good, so a failure points to the one
            // that was spoilt.
            const Value changed = reply.clone();
            changed["data"].set(field, spoilt);
            game.show(changed);
            EXPECT_TRUE(std::isfinite(game.player()[field].number())) << field << " as " << spoilt;
            game.open("center_main");
            ::game().closePopForPanel();
        }
    }
    for (int seed = 0; seed < 12; ++seed) {
        // The seed settles how the next reply is spoilt and is printed on failure, so a bad case
        // can be run again alone.
        game.server().mangleNext("user.pk_combat", seed);
        try {
            game.show(game.fightStage("M_001_1"));
        } catch (const std::runtime_error&) {
            // A spoilt code is a refusal, which has no record half.
        }
        for (const char* count : {"lv", "exp", "coin", "gold", "mark", "medal", "score"}) {
            EXPECT_TRUE(std::isfinite(game.player()[count].number())) << count << " with seed " << seed;
        }
        // Opened and drawn even after a refused fight, so that the counts are really read by a
        // screen.
        popPlayerInfo();
        game.host().render();
        game.open("center_main");
        ::game().closePopForPanel();
    }
}

// The stage that a campaign fight opens, the energy beside it and the transformation's chance, spoilt in the fight's
// reply: the record keeps its own of each, of its kind.
TEST(Results, ASpoiltNextStageEnergyOrChanceLeavesTheRecordsOwn) {
    Results game{Player::beginner};
    const Value reply = game.fightStage("M_001_1");
    // A clone, because the player's record is changed in place by the showings that follow.
    const Value before = game.player().clone();
    const struct {
        const char* field;
        Value spoilt;
    } cases[] = {
        {"next_cid", Value::object({{"cid", "M_001_2"}})},
        {"next_cid", Value::array({"M_001_2"})},
        {"next_cid", std::nan("")},
        {"attr_energy_extra", "<b>&x"},
        {"attr_energy_extra", Value::object()},
        {"attr_morph", Value::array()},
        {"attr_morph", 7},
    };
    // The order of the cases matters. Those that spoil next_cid come first, while the record still
    // has its old stage; the later ones move it on to the reply's stage, after which the old one
    // could no longer be expected.
    for (const auto& [field, spoilt] : cases) {
        const Value changed = reply.clone();
        changed["data"].set(field, spoilt);
        game.show(changed);
        // A spoilt field costs only itself: when the energy or the chance is bad, the next stage
        // is still taken over.
        EXPECT_EQ(game.player()["cid"],
                  field == std::string_view("next_cid") ? before["cid"] : reply["data"]["next_cid"])
            << field << " as " << spoilt;
        EXPECT_TRUE(game.player()["attrs"]["energy_extra"].isNumber()) << field << " as " << spoilt;
        EXPECT_TRUE(game.player()["attrs"]["morph"].isObject()) << field << " as " << spoilt;
        game.open("center_main");
        ::game().closePopForPanel();
    }
}

// The peak's cool-down that a spoilt reply gives as no instant leaves the one before, and the results are shown.
TEST(Results, ASpoiltPeakCoolDownLeavesTheOneBefore) {
    Results game{Player::veteran};
    $setBattleOfThePeak();
    // The clock counts seconds and a date milliseconds, so this lies one minute ahead. It is set
    // once, as each round must leave it standing for the next.
    const Value until = Value::date(SendAndSelect::$systemTimer_nowSecond * 1000 + 60'000);
    game.player()["attrs"].set("server_pvp_cd", until);
    for (const char* spoilt : {R"("<b>&x")", "{}", "[3]", "true"}) {
        $m15v15FightData = Json::parse(R"({"data": {"finally_sign": 1, "gold": 123}})");
        // Must stay in scope while the results open, for that is when the cool-down is asked for.
        const CannedReplies server(concat(R"({"user.set_server_pvp_cd": )", spoilt, "}"));
        game.show(Json::parse(R"({"data": {"sign": 1, "users": {"user_b": [0, 0, "Rival"]}, "win_gift": {}}})"));
        EXPECT_EQ(game.player()["attrs"]["server_pvp_cd"], until) << spoilt;
        // The match's gold is paid although the cool-down was unusable.
        EXPECT_EQ(game.player()["gold"], Value(123)) << spoilt;
        game.open("center_main");
        ::game().closePopForPanel();
    }
}
