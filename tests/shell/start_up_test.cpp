#include <filesystem>

#include "app/override_file.h"
#include "app/screen_layout.h"
#include "core/files.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "net/server_clock.h"
#include "platform/audio/audio.h"
#include "support/journey.h"
#include "support/temp_folder.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

/// Waits behind the loading screen, by holding the configuration back.
void stopAtLoadingScreen(Journey& game) {
    game.server().holdNext("sys.get_config");
    game.waitUntil([&] { return game.shows("loading") && GlobalData::$isAssets; });
}

std::string versionLastSent(Journey& game) {
    return game.server().calls("sys.get_config").back().cfgVersion;
}

}  // namespace

TEST(StartUp, ShowsLogosThenLoadsAndTheNextStartUsesTheCacheAndTheNextTip) {
    Journey game{Player::launching};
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
    GlobalLocalStore::setConfig_obj("not tables");
    game.restartClient();
    game.finishLoading();
    EXPECT_EQ(versionLastSent(game), "");
    EXPECT_FALSE(GlobalData::$mConfig_avatar.empty());
}

TEST(StartUp, SurvivesAStoreOfRubbish) {
    Journey game{Player::visitor};
    LocalStore::reset();
    const std::vector<std::string> files = Files::list(Device::dataFolder());
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) Files::write(file, std::string(5000, 'x'));
    game.restartClient();
    game.finishLoading();
    EXPECT_FALSE(GlobalData::$mConfig_avatar.empty());
}

TEST(StartUp, OffersARetryThatWorksBeforeAnyTextOrSkinHasLoaded) {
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
    EXPECT_EQ(SendAndSelect::$systemTimer_nowSecond, before);

    game.host().setActive(true);
    EXPECT_NEAR(SendAndSelect::$systemTimer_nowSecond - before, 599, 0.01);
    game.settle();
    EXPECT_FALSE(Audio::playing().empty());
}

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
    EXPECT_THAT([&] { OverrideFile{file}; }, ThrowsMessage<std::runtime_error>(HasSubstr("mine.xml cannot be read")));
    for (const char* content : {"<ini><server>", "<ini><height>tall</height></ini>", "<ini><scale>0</scale></ini>"}) {
        Files::write(file, content);
        EXPECT_THAT([&] { OverrideFile{file}; }, ThrowsMessage<std::runtime_error>(HasSubstr("mine.xml is malformed")));
    }
}
