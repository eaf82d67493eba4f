#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The settings of this build. `ConfigManager::init` fills them; then the edition table and the desktop's override file
/// change some.
namespace MainConfig {

// Switches

/// The debug server, the language "tw", traces and statistics.
extern bool $isDebug;
/// The test console and the test buttons.
extern bool $isTest;
/// Desktop letterboxing, and payment through the server's test operation.
extern bool $isWindows;
/// The desktop build: its window is sized by the game, and the override file is read.
extern bool $isDesktop;
/// One offline battle in place of the game.
extern bool $isFightTest;
/// The handbook shows every hero as once owned.
extern bool $isAllBook;
extern bool $hideFPS;
/// About half of the replies are thrown away.
extern bool $testReSend;
/// Wrapping by words, and other sizes and positions on many screens.
extern bool $isEnglish;
/// The Western build's sizes and positions.
extern bool $isEA;
/// The formation board's texts stand centred.
extern bool $idCenter_DN;
/// The sibling product's logos and layouts.
extern bool $isbrisVane;
/// Hero lists have one more tab.
extern bool $isHasBuilding;
/// A partner's logo is shown at start.
extern bool $isHUXgroup;
/// The loading screen may play its music.
extern bool $isPlayMusicTheme;
inline constexpr bool $canPay = true;

// Values

/// The backgrounds of the hero reveal after a draw, and after a star-up.
extern std::string $casionBgUiName;
extern std::string $betterBgUiName;
/// The battle backgrounds that exist, separated by commas.
extern std::string $map_id;
/// The message ids of the equipment sets' names, separated by commas.
extern std::string $magic_two;
/// The guide battle's extra enemies, by the kind of damage that the first hero deals.
extern std::string MONSTER_PHYSICAL;
extern std::string MONSTER_MAGIC;
/// A debug build erases a local store that is not newer than this.
extern std::string VERSION_CLEAR;
/// The edition code of the build.
extern std::string PF_NAME_ONLY;
/// The client's version.
extern std::string VERSION_CURR;
/// The versions that the overseas iOS SDK and the expansion file go by.
extern std::string VERSION_CURR_TW;
extern std::string VERSION_CURR_TW_ANDROID;
extern std::string $font;
extern std::string $pf_app_name_curr;
/// The expected size of the expansion file.
extern double OBB_LENGTH;
/// The loading tips.
extern std::vector<std::string> LOADING_INFO_ARR;
/// Title, text and button of the connection dialog; then title, text and both buttons of the exit dialog.
extern std::array<std::string, 7> ERROR_ARR;

// Chosen by the edition

/// The server's root, without a trailing slash. Every path below is appended to it.
extern std::string $SERVER_ADDRESS;
/// "cn" or "tw".
extern std::string $gameLanguage;
/// Only the zones of group 999 are listed.
extern bool gameSpecial;
/// The assets are packed with the app, so that no expansion file is fetched.
extern bool pf_tw_android_full;
/// The asset folder, and the prefix of the paths within it.
extern std::string $appAssetsDir;
extern std::string $appAssetsDirString;
/// Where two editions' SDKs report payments.
extern std::string $pf_notifyURI_curr;

// Paths on the server

extern std::string SERVER_ADDRESS_GATEWAY;
extern std::string SERVER_ADDRESS_NOTICE;
extern std::string SERVER_ADDRESS_HELP_HELP;
extern std::string SERVER_ADDRESS_HELP_EXTREME;
extern std::string SERVER_ADDRESS_HELP_ADD_MAGIC;
extern std::string SERVER_ADDRESS_HELP_ADD_RISE;
extern std::string SERVER_ADDRESS_HELP_ADD_WASH;
extern std::string SERVER_ADDRESS_HELP_ADD_BOOK;
extern std::string SERVER_ADDRESS_HELP_ZONE_BOSS;
extern std::string SERVER_ADDRESS_HELP_DN;
extern std::string SERVER_ADDRESS_HELP_ADD_WELFARE;
extern std::string SERVER_ADDRESS_HELP_HG;
extern std::string SERVER_ADDRESS_HELR_AVATAR_CULTURE;
extern std::string SERVER_ADDRESS_HELP_EXPLORATION;
extern std::string SERVER_ADDRESS_HELP_MYSTERY_SHOP;
extern std::string SERVER_ADDRESS_EVERYDAYSIGN;
extern std::string SERVER_ADDRESS_ALCHEMT;
extern std::string SERVER_ADDRESS_PVP;
extern std::string SERVER_ADDRESS_TIME_EXTRACTION;
extern std::string SERVER_ADDRESS_HELP_GUILD_EXPLAIN;
extern std::string SERVER_ADDRESS_HELP_GUILD_BATTLE;
extern std::string SERVER_ADDRESS_HELP_GUILD_SHOP;
extern std::string SERVER_ADDRESS_HELP_GUILD_BOSS;
extern std::string SERVER_ADDRESS_HELP_GUILD_RESEARCH;
extern std::string SERVER_ADDRESS_HELP_GUILD_STUDY;
extern std::string SERVER_ADDRESS_HELP_PVP15;
extern std::string SERVER_ADDRESS_HELP_TALENT;

/// Builds those paths, each ending in the present `VERSION_CURR`.
void server_address_group();

}  // namespace MainConfig

namespace GlobalStaticConst {

inline constexpr char PATH_ASSETS_AUDIO[] = "assets/audio";
/// "{0}" stands for the scale factor.
inline constexpr char PATH_ASSETS_FONTS[] = "assets/fonts/{0}x";
inline constexpr char PATH_ASSETS_TEXTURES[] = "assets/textures/{0}x";

// The kinds of entry in the loader list that are not image packs.
inline constexpr char INIT_CONFIG_XML_TYPE_FONT[] = "font";
inline constexpr char INIT_CONFIG_XML_TYPE_BITMAP[] = "bitmap";

// The names of the platforms.
inline constexpr char SYS_MANUFACTURER_IOS[] = "iOS";
inline constexpr char SYS_MANUFACTURER_ANDROID[] = "Android";
inline constexpr char SYS_MANUFACTURER_WIN[] = "Window";

inline constexpr int $scaleFactor = 1;

// Set at start-up.
extern bool $isIOS;
extern bool $isAndroid;
/// An iOS screen wider than 640 pixels, which takes the tablet layout.
extern bool $IOS_iPad;
/// An Android screen of 1080 pixels or more, on which the battle's background goes without its filters.
extern bool $isHightOS;

}  // namespace GlobalStaticConst
