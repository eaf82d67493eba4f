/*
 * Covers three sources of settings: the built-in XML, the choice of an edition and platform, and
 * the values kept in the local store. The first two write their results into globals, so the tests
 * run ConfigManager's init() again to undo what they changed. The store's tests work in a
 * temporary home folder and use LocalStore::reset() as a restart, which forgets what is in memory
 * but keeps the file.
 */
#include <gmock/gmock.h>

#include "core/log.h"
#include "core/sqlite.h"
#include "editions/edition_table.h"
#include "editions/native_sdk.h"
#include "game/global/config_manager.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "net/request_layer.h"
#include "platform/device/device.h"
#include "support/temp_folder.h"

using namespace MainConfig;

namespace {

TEST(BuildSettings, TheDesktopBuildsSwitchesPathsAndPositions) {
    const ConfigManager& settings = ConfigManager::getInstance();
    settings.init();
    EXPECT_TRUE($isDesktop && $isWindows && !$isDebug);
    EXPECT_EQ(SERVER_ADDRESS_GATEWAY, "/gateway/?v=9.0.0");
    EXPECT_EQ(SERVER_ADDRESS_HELP_HELP, "/help/help.html/?v=9.0.0");
    EXPECT_EQ(SERVER_ADDRESS_HELP_TALENT, "/help/talent.html?v=9.0.0");
    EXPECT_EQ(ERROR_ARR[2], "重试");
    EXPECT_EQ(settings.getUIPos("Roulette")->posY1, -20);
    // An unknown name gives a null pointer, so a caller has to check before reading a position.
    EXPECT_EQ(settings.getUIPos("dn_15"), nullptr);
}

TEST(BuildSettings, OnlyTheExactTextFalseTurnsASwitchOff) {
    // isDebug is "false" and goes off. "False", an empty text and the absent isAllBook all leave
    // their switches on.
    const ConfigManager settings(R"(<s><Language str="x"/><isDebug str="false"/><isTest str="False"/><isEA str=""/>
                                       <x><error str="first"/></x></s>)",
                                 R"(<p><pos name="a" posX="1" posY="2"/><pos name="a" posX="3"/></p>)");
    settings.init();
    EXPECT_TRUE(!$isDebug && $isTest && $isEA && $isAllBook);
    // The list keeps its seven places, and texts that are not given are empty, so a fixed index
    // such as ERROR_ARR[2] stays valid.
    EXPECT_THAT(ERROR_ARR, testing::ElementsAre("first", "", "", "", "", "", ""));
    // The later of two entries with one name replaces the earlier whole: posY is 0, not the 2 of
    // the first.
    EXPECT_EQ(settings.getUIPos("a")->posX, 3);
    EXPECT_EQ(settings.getUIPos("a")->posY, 0);
    // The local object's init() wrote to the same globals, so the built-in settings are loaded
    // again for later tests.
    ConfigManager::getInstance().init();
}

class Editions : public testing::Test {
protected:
    Editions() {
        Log::setLevel(Log::Level::fault);
        Device::setHome(home.path());
    }
    // Runs before the member home is destroyed, so the store is let go while its folder still
    // exists.
    ~Editions() override {
        SdkRegistry::reset();
        LocalStore::reset();
        Device::reset();
        ConfigManager::getInstance().init();
        Log::setLevel(Log::Level::warning);
    }

    // init() comes first because it clears the previous edition's choices and would also overwrite
    // $isDebug. The edition is chosen last, when the switches it may depend on are set.
    static void select(std::string_view edition, std::string_view platform, bool debug = false) {
        ConfigManager::getInstance().init();
        $isDebug = debug;
        getServiceURLByPF(edition, platform);
    }

    // Reads the expected address from the settings themselves: group(13) is the value of
    // "server_13".
    static std::string group(int number) { return ConfigManager::getInstance().setting(concat("server_", number)); }

    TempFolder home;
};

TEST_F(Editions, ADeviceThatTellsNoIdGetsOneOfItsOwnAndKeepsIt) {
    const auto idAtStart = [] {
        LocalStore::reset();
        select("ed10", "Android");
        return SendAndSelect::$MACID;
    };
    const std::string first = idAtStart();
    EXPECT_EQ(idAtStart(), first);
    // Unlike reset(), this erases what was stored, so the next start has to make a new id.
    LocalStore::clearAll();
    EXPECT_NE(idAtStart(), first);
}

TEST_F(Editions, EachHasAServerOnExactlyOnePlatform) {
    std::map<std::string, int> served;
    for (int number = 1; number <= 82; ++number) {
        int platforms = 0;
        for (const char* platform : {"iOS", "Android", "Window"}) {
            select("ed" + padLeft(concat(number), 2), platform);
            platforms += !$SERVER_ADDRESS.empty();
            // Adding zero still creates the map entry, which is how "Window" comes to be in the
            // result with 0.
            served[platform] += !$SERVER_ADDRESS.empty();
        }
        EXPECT_EQ(platforms, number >= 67 && number <= 69 ? 0 : 1) << number;
    }
    // 15 and 64 make 79, which is the 82 editions less the three from 67 to 69 that have no
    // server.
    EXPECT_EQ(served, (std::map<std::string, int>{{"iOS", 15}, {"Android", 64}, {"Window", 0}}));
}

TEST_F(Editions, OneEditionsChoicesDoNotOutlastTheNextSelection) {
    select("ed05", "Android");
    EXPECT_EQ($SERVER_ADDRESS, group(13));
    EXPECT_EQ($gameLanguage, "tw");
    EXPECT_EQ($appAssetsDir, Device::documentsFolder());

    select("ed44", "Android");
    EXPECT_TRUE(gameSpecial);
    EXPECT_EQ($gameLanguage, "cn");
    EXPECT_NE($appAssetsDir, Device::documentsFolder());

    // The language and gameSpecial differ from what ed44 left behind, so a value carried over
    // would be noticed.
    select("ed41", "iOS", true);
    EXPECT_EQ($SERVER_ADDRESS, group(1));
    EXPECT_EQ($gameLanguage, "tw");
    EXPECT_FALSE(gameSpecial);
}

class StoredValues : public testing::Test {
protected:
    StoredValues() { Device::setHome(home.path()); }
    ~StoredValues() override {
        LocalStore::reset();
        Device::reset();
    }

    TempFolder home;
};

// The keys are spelt out in full because data already on a device is found by them. Changing one
// would make the stored value unreachable.
TEST_F(StoredValues, SurviveARestartUnderTheirEstablishedKeys) {
    const Value locks = Value::object({{"avatarLock", Value::object({{"7", 7}})}});
    GlobalLocalStore::setCurrUserData("10000001_1-01", locks);
    GlobalLocalStore::setTulnarUID("ann@example.org");
    GlobalLocalStore::seted26Uid("u");
    // Forces the reads below to come from the file, not from memory.
    LocalStore::reset();

    EXPECT_EQ(LocalStore::getItemObj("$_key_tulnar_vqoz_$_user_data_$10000001_1-01"), locks);
    EXPECT_EQ(LocalStore::getItemStr("$_key_tulnar_vqoz_$_tulnar_uid"), "ann@example.org");
    EXPECT_EQ(LocalStore::getItemStr("ed26Base"), "u");
    // The user's id is part of the key, so a second user does not see the first one's data.
    EXPECT_TRUE(GlobalLocalStore::getCurrUserData("10000001_1-02").isNull());
    LocalStore::clearAll();
    EXPECT_EQ(GlobalLocalStore::geted26Uid(), "");
}

TEST_F(StoredValues, WhatCannotBeReadCountsAsAbsent) {
    LocalStore::setItemStr("$_key_tulnar_vqoz_$_version_config_obj", "not AMF");
    LocalStore::setItemStr("$_key_tulnar_vqoz_loading_info", "many");
    EXPECT_TRUE(GlobalLocalStore::getConfig_obj().isNull());
    EXPECT_EQ(GlobalLocalStore::getLoadingInfo(), 0);

    // The six-character id does not stay, the seven-character one does, and after that a further
    // id cannot replace it.
    for (const char* id : {"123456", "1234567", "another id"}) GlobalLocalStore::setMACID(id);
    EXPECT_EQ(GlobalLocalStore::getMACID(), "1234567");
}

TEST_F(StoredValues, TablesThatCannotBeWrittenLeaveNoOlderOnesBehind) {
    GlobalLocalStore::setConfig_obj(Value::object({{"avatar", "old"}}));
    // The trigger makes each insert into the store fail but leaves deletions possible, so the old
    // tables can still be removed.
    Sqlite(Device::dataFolder() + "/store/store.db")
        .run("CREATE TRIGGER disk_full BEFORE INSERT ON entries BEGIN SELECT RAISE(FAIL, 'disk full'); END");
    GlobalLocalStore::setConfig_obj(Value::object({{"avatar", "new"}}));
    // Old tables returned here would pass for the new ones that could not be saved.
    EXPECT_FALSE(GlobalLocalStore::getConfig_obj().isObject());
}

// For the default kind, "local", the device id serves as the session key. For another kind the
// stored id and token are sent, and the device id is left out although it was passed in.
TEST_F(StoredValues, TheLoginObjectFollowsTheStoredKind) {
    EXPECT_EQ(
        GlobalLocalStore::getSendObj("device"),
        Value::object({{"local_session_key", "device"}, {"session_key", ""}, {"pf", "local"}, {"sessionid", ""}}));
    EXPECT_EQ(GlobalLocalStore::getPF(), "local");

    GlobalLocalStore::setPF("ed11");
    GlobalLocalStore::setPFID("id");
    GlobalLocalStore::setPFSESSIONID("token");
    EXPECT_EQ(
        GlobalLocalStore::getSendObj("device"),
        Value::object({{"local_session_key", ""}, {"session_key", "id"}, {"pf", "ed11"}, {"sessionid", "token"}}));
}

}  // namespace
