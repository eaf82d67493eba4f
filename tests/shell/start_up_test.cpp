/*
 * Follows the client from its logos through loading to the login, with and without cached tables,
 * and through the failures that can stop it on the way. Most tests prepare the server or the
 * stored data, start or restart the client, and then wait for a text or for loading to finish.
 * Globals can outlive a restart within one test process, so tests that need the state of a new
 * process clear them by hand. Two tests need no client: the fitting of the stage and the reading
 * of override files.
 */
#include <filesystem>

#include "app/override_file.h"
#include "app/screen_layout.h"
#include "battle/scene/game_map.h"
#include "core/files.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "net/request_layer.h"
#include "net/server_clock.h"
#include "platform/assets/asset_store.h"
#include "platform/audio/audio.h"
#include "support/journey.h"
#include "support/temp_folder.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

/// Waits behind the loading screen, by holding the configuration back.
void stopAtLoadingScreen(Journey& game) {
    // The hold must be in place before time passes, or the configuration could arrive and end the
    // loading screen. Callers have to release() the server before they finish loading.
    game.server().holdNext("sys.get_config");
    game.waitUntil([&] { return game.shows("loading") && GlobalData::$isAssets; });
}

// Needs at least one configuration request to have been made. An empty version asks for every
// table.
std::string versionLastSent(Journey& game) {
    return game.server().calls("sys.get_config").back().cfgVersion;
}

}  // namespace

TEST(StartUp, ShowsLogosThenLoadsAndTheNextStartUsesTheCacheAndTheNextTip) {
    Journey game{Player::launching};
    // The logos stand for about three seconds, and until then nothing at all is sent to the
    // server.
    game.wait(2.9);
    EXPECT_TRUE(game.shows("logos"));
    EXPECT_TRUE(game.server().calls().empty());

    stopAtLoadingScreen(game);
    EXPECT_FALSE(game.shows("logos"));
    EXPECT_TRUE(game.shows(MainConfig::LOADING_INFO_ARR[0]));
    EXPECT_FALSE(GlobalData::$isGameing);
    game.server().release();
    game.finishLoading();
    EXPECT_FALSE(game.shows("loading"));
    EXPECT_EQ(versionLastSent(game), "");
    const std::string version = GlobalLocalStore::getVersion_cfg();
    const int heroes = GlobalData::$mConfig_avatar.size();

    // Empties the tables in memory. Otherwise the count of heroes at the end could be right merely
    // because they were never dropped.
    GlobalData::applyConfig({});
    game.restartClient();
    stopAtLoadingScreen(game);
    EXPECT_TRUE(game.shows(MainConfig::LOADING_INFO_ARR[1]));
    game.server().release();
    game.finishLoading();
    EXPECT_EQ(versionLastSent(game), version);
    EXPECT_EQ(GlobalData::$mConfig_avatar.size(), heroes);
}

TEST(StartUp, AsksForEveryTableWhenOnlyTheVersionSurvived) {
    Journey game{Player::visitor};
    // The stored version is left as it was. Sending it would claim tables that can no longer be
    // read, so the client must send an empty one.
    GlobalLocalStore::setConfig_obj("not tables");
    game.restartClient();
    game.finishLoading();
    EXPECT_EQ(versionLastSent(game), "");
    EXPECT_FALSE(GlobalData::$mConfig_avatar.empty());
}

TEST(StartUp, SurvivesAStoreOfRubbish) {
    Journey game{Player::visitor};
    // Closes the store before its files are overwritten, so that no open connection stands between
    // the rubbish and the next start.
    LocalStore::reset();
    const std::vector<std::string> files = Files::list(Device::dataFolder());
    // Without any files the loop below would do nothing and the test would pass without testing.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) Files::write(file, std::string(5000, 'x'));
    game.restartClient();
    game.finishLoading();
    EXPECT_FALSE(GlobalData::$mConfig_avatar.empty());
}

TEST(StartUp, OffersARetryThatWorksBeforeAnyTextOrSkinHasLoaded) {
    // The server is stopped in prepare, so that even the client's first request fails.
    Journey game{Player::launching, {.prepare = [](ServerProcess& server) { server.stop(); }}};
    game.waitFor("无法连接网络");
    game.settle();
    game.server().restart();
    game.tap("重试");
    game.finishLoading();
}

TEST(StartUp, TheBackgroundSilencesTheMusicAndTheClockCatchesUp) {
    Journey game{Player::visitor};
    game.settle();
    ASSERT_FALSE(Audio::playing().empty());
    const double before = SendAndSelect::$systemTimer_nowSecond;

    game.host().setActive(false);
    game.wait(600);
    EXPECT_TRUE(Audio::playing().empty());
    // Exact equality is meant: the clock must not tick at all in the background.
    EXPECT_EQ(SendAndSelect::$systemTimer_nowSecond, before);

    game.host().setActive(true);
    // The clock has caught up as soon as the game is active, before any further time passes. The
    // jump is 599, one second less than the time away.
    EXPECT_NEAR(SendAndSelect::$systemTimer_nowSecond - before, 599, 0.01);
    game.settle();
    EXPECT_FALSE(Audio::playing().empty());
}

// The stage is always 640 wide. For 720 by 1280 the height is 1280 * 640 / 720 = 1137.8, cut to
// 1137. For 768 by 1024 it would be 853, below the least height of 960, so the scale becomes 1024
// / 960 and the stage covers 682.67 of 768 pixels, leaving 42.67 on each side. The tablet is
// centred in the same way but not letterboxed.
TEST(StartUp, FitsTheStageToTheScreen) {
    const struct {
        Size screen;
        bool tablet;
        double stageHeight;
        bool letterboxed;
        double viewPortX;
    } cases[] = {
        {{640, 960}, false, 960, false, 0},      {{320, 568}, false, 1136, false, 0},
        {{720, 1280}, false, 1137, false, 0},    {{768, 1024}, false, 960, true, 42.67},
        {{1536, 2048}, true, 960, false, 85.33},
    };
    for (const auto& expected : cases) {
        const ScreenLayout layout(expected.screen, expected.tablet);
        EXPECT_EQ(layout.stage, (Size{640, expected.stageHeight}));
        EXPECT_EQ(layout.letterboxed, expected.letterboxed);
        EXPECT_NEAR(layout.viewPort.x, expected.viewPortX, 0.01);
    }
}

TEST(StartUp, ABadOverrideFileIsNamedInTheError) {
    const TempFolder folder;
    const std::string file = folder.path() + "/mine.xml";
    // The file does not exist yet, which gives the first of the two errors. The braces matter:
    // with parentheses the statement would declare a variable called file.
    EXPECT_THAT([&] { OverrideFile{file}; }, ThrowsMessage<std::runtime_error>(HasSubstr("mine.xml cannot be read")));
    // The three cases are a document that is not closed, a height that is not a number, and a
    // scale of zero.
    for (const char* content : {"<ini><server>", "<ini><height>tall</height></ini>", "<ini><scale>0</scale></ini>"}) {
        Files::write(file, content);
        EXPECT_THAT([&] { OverrideFile{file}; }, ThrowsMessage<std::runtime_error>(HasSubstr("mine.xml is malformed")));
    }
}

TEST(StartUp, NamesAPackThatCannotBeReadAndGoesOnOnceItCan) {
    Journey game{Player::launching, {.english = true}};
    // A file in the way of the pack's folder, in the place that is searched first.
    const TempFolder assets;
    const std::string obstacle = assets.path() + "/assets/packs/map";
    Files::write(obstacle, "");
    // With this folder searched first, the empty file is found where the pack's folder should be.
    MainConfig::$appAssetsDir = assets.path();
    game.waitFor("assets/packs/map");
    game.settle();
    EXPECT_FALSE(GlobalData::$isGameing);

    // The obstacle has to be gone before the tap, because the retry reads the pack again.
    std::filesystem::remove(obstacle);
    game.tap("Retry");
    game.finishLoading();
}

TEST(StartUp, APartnersLogoAddsThreeSecondsUnlessItIsMissing) {
    Journey game{Player::launching};
    MainConfig::$isHUXgroup = true;
    // The two waits bracket six seconds: three for the usual logos and three for the partner's.
    game.wait(5.9);
    EXPECT_TRUE(game.shows("logos"));
    game.wait(0.2);
    EXPECT_FALSE(game.shows("logos"));

    game.restartClient();
    MainConfig::$isHUXgroup = true;
    // With no picture to show, the extra three seconds are skipped and the logos are gone after
    // 3.1 s.
    AssetStore::shared().removeTexture("logo_hux");
    game.wait(3.1);
    EXPECT_FALSE(game.shows("logos"));
}

TEST(StartUp, TheBannerOpensItsAddressIfThatIsOnTheWeb) {
    Journey game{Player::visitor};
    for (const char* address : {"file:///etc/passwd", "https://ad.invalid/"}) {
        const Value cached = GlobalLocalStore::getConfig_obj();
        // The copy shares its contents, so this changes the object that is stored again on the
        // next step, where the restarted client will find it.
        cached["client_config"].set("banner_ad", Value::object({{"local", address}}));
        GlobalLocalStore::setConfig_obj(cached);
        game.restartClient();
        stopAtLoadingScreen(game);
        // As if the atlases were still loading when the configuration comes.
        GlobalData::$isAssets = false;
        game.server().release();
        game.settle();
        game.tapAt({320, 20});
    }
    // Both banners were tapped, but only the web address may reach the system's browser.
    EXPECT_THAT(game.openedUrls(), testing::ElementsAre("https://ad.invalid/"));
}

TEST(StartUp, ARefusedConfigurationOffersOnlyToLogInAgainInEitherLanguage) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        Journey game{Player::launching, {.english = english, .prepare = [](ServerProcess& server) {
                                             server.refuseNext("sys.get_config", 20006);
                                         }}};
        const std::string button = english ? "Log in again" : "重新登錄遊戲";
        game.waitFor(button);
        game.settle();
        game.tap(button);
        game.finishLoading();
        // One refused request and one after logging in again; the refusal does not cause any
        // repeats of its own.
        EXPECT_EQ(game.server().calls("sys.get_config").size(), 2u);
    }
}

TEST(StartUp, ASessionErrorBeforeAnyTextIsLegibleAndItsLogoutAsksForTheTablesAgain) {
    for (const int code : {100000, 100001, 100004}) {
        Journey game{Player::launching, {.english = true, .prepare = [code](ServerProcess& server) {
                                             server.refuseNext("sys.get_config", code);
                                             // As in a new process, no texts are held yet.
                                             GlobalData::$mConfig_msg = Value();
                                         }}};
        // The expected text comes from the server's tables, because the client holds none at this
        // point and must still show the right words for the code.
        game.waitFor(concat("dialog/", game.server().tables()["return_msg_config"][code]));
        game.settle();
        game.tap("ok");
        game.finishLoading();
        // Only the first request was refused, so the one made after the logout brings the tables
        // and loading can finish.
        EXPECT_TRUE(GlobalData::$isService) << code;
        EXPECT_FALSE(game.shows("loading")) << code;
    }
}

// During play an unknown session code passes in silence. Here the client cannot go on without the
// tables, so it has to ask the player.
TEST(StartUp, AConfigurationRefusedWithAnUnlistedSessionCodeOffersToTryAgain) {
    Journey game{Player::launching,
                 {.prepare = [](ServerProcess& server) { server.refuseNext("sys.get_config", 100003); }}};
    game.waitFor("ok");
    game.settle();
    game.tap("ok");
    game.finishLoading();
    EXPECT_EQ(game.server().calls("sys.get_config").size(), 2u);
    EXPECT_TRUE(GlobalData::$isService);
}

TEST(StartUp, AnotherLanguageFetchesEveryTableAndLogsOut) {
    Journey game{Player::veteran};
    const std::string before = GlobalData::$mConfig_msg[20183].text();
    GlobalData::$gameLanguage = "tw";
    ::game().changeCfgToLanguage();
    game.settle();
    // The tables held are in the old language, so their version must not be sent, or the server
    // could take them as current.
    EXPECT_EQ(versionLastSent(game), "");
    EXPECT_NE(GlobalData::$mConfig_msg[20183], before);
    // The stored tables must change too, or the next start would bring back the old language.
    EXPECT_EQ(GlobalLocalStore::getConfig_obj()["return_msg_config"][20183], GlobalData::$mConfig_msg[20183]);
    EXPECT_EQ(router(), nullptr);
    EXPECT_FALSE(game.shows("veil"));
}

TEST(StartUp, TheFightTestBuildGoesToABattleWithoutWaitingForTheServer) {
    Journey game{Player::launching};
    game.server().holdNext("sys.get_config");
    // As in a new process, no texts are held before the tables come.
    GlobalData::$mConfig_msg = Value();
    MainConfig::$isFightTest = true;
    game.waitUntil([] { return GameMap::currentMap != nullptr; });
    game.wait(3);
    // The held configuration is never released, so the battle has run for three seconds without
    // any server texts.
    EXPECT_FALSE(GlobalData::$mConfig_msg.exists());
}

TEST(StartUp, ADebugBuildShowsStatisticsUnlessTheyAreHiddenAndHasALogoutKey) {
    for (const bool hidden : {false, true}) {
        Journey game{Player::veteran, {.overrides = concat("<isHideFPS>", int(hidden), "</isHideFPS>")}};
        game.restartClient();
        // Set after the restart and before loading ends, so that the rest of the start runs as a
        // debug build.
        MainConfig::$isDebug = true;
        game.finishLoading();
        game.logInAgain();
        EXPECT_EQ(game.shows("statistics"), !hidden);
        // The key has to log out in both rounds, whether or not the statistics are hidden.
        game.press(Key::controlNine);
        EXPECT_EQ(router(), nullptr);
    }
}
