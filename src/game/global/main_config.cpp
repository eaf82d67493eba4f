#include "game/global/main_config.h"

#include "core/strings.h"

namespace MainConfig {

bool $isDebug = false;
bool $isTest = false;
bool $isWindows = false;
bool $isDesktop = false;
bool $isFightTest = false;
bool $isAllBook = false;
bool $hideFPS = false;
bool $testReSend = false;
bool $isEnglish = false;
bool $isEA = false;
bool $idCenter_DN = false;
bool $isbrisVane = false;
bool $isHasBuilding = false;
bool $isHUXgroup = false;
bool $isPlayMusicTheme = false;
bool gameSpecial = false;
bool pf_tw_android_full = false;

double OBB_LENGTH = 0;
std::vector<std::string> LOADING_INFO_ARR;
std::array<std::string, 7> ERROR_ARR;

std::string $casionBgUiName;
std::string $betterBgUiName;
std::string $map_id;
std::string $magic_two;
std::string MONSTER_PHYSICAL;
std::string MONSTER_MAGIC;
std::string VERSION_CLEAR;
std::string PF_NAME_ONLY;
std::string VERSION_CURR;
std::string VERSION_CURR_TW;
std::string VERSION_CURR_TW_ANDROID;
std::string $font;
std::string $pf_app_name_curr;
std::string $SERVER_ADDRESS;
std::string $gameLanguage;
std::string $appAssetsDir;
std::string $appAssetsDirString;
std::string $pf_notifyURI_curr;
std::string SERVER_ADDRESS_GATEWAY;
std::string SERVER_ADDRESS_NOTICE;
std::string SERVER_ADDRESS_HELP_HELP;
std::string SERVER_ADDRESS_HELP_EXTREME;
std::string SERVER_ADDRESS_HELP_ADD_MAGIC;
std::string SERVER_ADDRESS_HELP_ADD_RISE;
std::string SERVER_ADDRESS_HELP_ADD_WASH;
std::string SERVER_ADDRESS_HELP_ADD_BOOK;
std::string SERVER_ADDRESS_HELP_ZONE_BOSS;
std::string SERVER_ADDRESS_HELP_DN;
std::string SERVER_ADDRESS_HELP_ADD_WELFARE;
std::string SERVER_ADDRESS_HELP_HG;
std::string SERVER_ADDRESS_HELR_AVATAR_CULTURE;
std::string SERVER_ADDRESS_HELP_EXPLORATION;
std::string SERVER_ADDRESS_HELP_MYSTERY_SHOP;
std::string SERVER_ADDRESS_EVERYDAYSIGN;
std::string SERVER_ADDRESS_ALCHEMT;
std::string SERVER_ADDRESS_PVP;
std::string SERVER_ADDRESS_TIME_EXTRACTION;
std::string SERVER_ADDRESS_HELP_GUILD_EXPLAIN;
std::string SERVER_ADDRESS_HELP_GUILD_BATTLE;
std::string SERVER_ADDRESS_HELP_GUILD_SHOP;
std::string SERVER_ADDRESS_HELP_GUILD_BOSS;
std::string SERVER_ADDRESS_HELP_GUILD_RESEARCH;
std::string SERVER_ADDRESS_HELP_GUILD_STUDY;
std::string SERVER_ADDRESS_HELP_PVP15;
std::string SERVER_ADDRESS_HELP_TALENT;

void server_address_group() {
    const std::string version = "?v=" + VERSION_CURR;
    const auto help = [&version](std::string_view page) { return concat("/help/", page, version); };
    SERVER_ADDRESS_GATEWAY = "/gateway/" + version;
    SERVER_ADDRESS_NOTICE = "/notice/" + version;
    // The trailing slashes and the spellings are the server's.
    SERVER_ADDRESS_HELP_HELP = help("help.html/");
    SERVER_ADDRESS_HELP_EXTREME = help("extreme.html/");
    SERVER_ADDRESS_HELP_ADD_MAGIC = help("add_magic.html/");
    SERVER_ADDRESS_HELP_ADD_RISE = help("add_rise.html/");
    SERVER_ADDRESS_HELP_ADD_WASH = help("add_wash.html/");
    SERVER_ADDRESS_HELP_ADD_BOOK = help("add_book.html/");
    SERVER_ADDRESS_HELP_ZONE_BOSS = help("zone_boss.html/");
    SERVER_ADDRESS_HELP_DN = help("dn.html/");
    SERVER_ADDRESS_HELP_ADD_WELFARE = help("add_welfare.html/");
    SERVER_ADDRESS_HELP_HG = help("hg_agreement.html/");
    SERVER_ADDRESS_HELR_AVATAR_CULTURE = help("avatar_culture.html");
    SERVER_ADDRESS_HELP_EXPLORATION = help("exploration.html");
    SERVER_ADDRESS_HELP_MYSTERY_SHOP = help("mystery_shop.html");
    SERVER_ADDRESS_EVERYDAYSIGN = help("check_in.html");
    SERVER_ADDRESS_ALCHEMT = help("alchemy.html");
    SERVER_ADDRESS_PVP = help("pvp.html");
    SERVER_ADDRESS_TIME_EXTRACTION = help("time_extraction.html");
    SERVER_ADDRESS_HELP_GUILD_EXPLAIN = help("guild.html");
    SERVER_ADDRESS_HELP_GUILD_BATTLE = help("guild_pvp.html");
    SERVER_ADDRESS_HELP_GUILD_SHOP = help("guild_shop.html");
    SERVER_ADDRESS_HELP_GUILD_BOSS = help("guild_boss.html");
    SERVER_ADDRESS_HELP_GUILD_RESEARCH = help("guild_research.html");
    SERVER_ADDRESS_HELP_GUILD_STUDY = help("guild_study.html");
    SERVER_ADDRESS_HELP_PVP15 = help("server_pvp_helo.html");
    SERVER_ADDRESS_HELP_TALENT = help("talent.html");
}

}  // namespace MainConfig

bool GlobalStaticConst::$isIOS = false;
bool GlobalStaticConst::$isAndroid = false;
bool GlobalStaticConst::$IOS_iPad = false;
bool GlobalStaticConst::$isHightOS = false;
