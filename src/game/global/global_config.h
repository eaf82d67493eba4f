#pragma once

#include <cstdint>
#include <string>

/// Fonts, colours, sizes, limits and the words that screens share.
namespace GlobalConfig {

/// The faces of labels and of tab bars. Start-up replaces both with the build's font setting when there is one.
extern std::string FONT_0;
extern std::string FONT_1;
/// The login time that one edition's SDK reports and the server wants back; empty for the others.
extern std::string ppw_timer;

/// UTC minus the device's local time in milliseconds, as it was on first use.
/// To read a server instant's hours and minutes, `CivilTime::utc` is all that is needed.
double HOURS_8_MS();

/// A swipe turns a page when it travels more than `width` sideways and at most `height` up or down.
struct SwipeLimits {
    double width;
    double height;
};
inline constexpr SwipeLimits PAGE_NEXT_RECT{150, 50};

// Languages
inline constexpr char LANGUAGE_TYPE_CN[] = "cn";
inline constexpr char LANGUAGE_TYPE_TW[] = "tw";
/// In the order of the settings screen's buttons.
inline constexpr const char* LANGUAGE_TYPE_INDEX[] = {LANGUAGE_TYPE_CN, LANGUAGE_TYPE_TW};

// Bitmap fonts
inline constexpr char FONT_LIMIT_1[] = "Font_numAndtag_1";  ///< Numbers over heroes and slots.
inline constexpr char FONT_LIMIT_2[] = "Font_numAndtag_2";  ///< Rank numbers.
inline constexpr char FONT_LIMIT_3[] = "Font_numAndtag_3";  ///< Big words.

// Colours. The first three are not what their names spell.
inline constexpr std::uint32_t FONT_COLOR_000000 = 0x111111;
inline constexpr std::uint32_t FONT_COLOR_FFFFCC = 0xFFFFAA;
inline constexpr std::uint32_t FONT_COLOR_00000000 = 0xFF000000;
inline constexpr std::uint32_t FONT_COLOR_A59C61 = 0xA59C61;
inline constexpr std::uint32_t FONT_COLOR_1CDAEC = 0x1CDAEC;
inline constexpr std::uint32_t FONT_COLOR_4E1812 = 0x4E1812;
inline constexpr std::uint32_t FONT_COLOR_660099 = 0x660099;
inline constexpr std::uint32_t FONT_COLOR_382E16 = 0x382E16;
inline constexpr std::uint32_t FONT_COLOR_FFFFFF = 0xFFFFFF;
inline constexpr std::uint32_t FONT_COLOR_FFFF33 = 0xFFFF33;
inline constexpr std::uint32_t FONT_COLOR_FFFF99 = 0xFFFF99;
inline constexpr std::uint32_t FONT_COLOR_FFFF00 = 0xFFFF00;
inline constexpr std::uint32_t FONT_COLOR_40B6E9 = 0x40B6E9;
inline constexpr std::uint32_t FONT_COLOR_FFD54A = 0xFFD54A;
inline constexpr std::uint32_t FONT_COLOR_695913 = 0x695913;
inline constexpr std::uint32_t FONT_COLOR_834516 = 0x834516;
inline constexpr std::uint32_t FONT_COLOR_243E62 = 0x243E62;
inline constexpr std::uint32_t FONT_COLOR_FFCC36 = 0xFFCC36;
inline constexpr std::uint32_t FONT_COLOR_47EA08 = 0x47EA08;
inline constexpr std::uint32_t FONT_COLOR_844505 = 0x844505;
inline constexpr std::uint32_t FONT_COLOR_6A5A14 = 0x6A5A14;
inline constexpr std::uint32_t FONT_COLOR_B82A23 = 0xB82A23;
inline constexpr std::uint32_t FONT_COLOR_9A6E3D = 0x9A6E3D;
inline constexpr std::uint32_t FONT_COLOR_006600 = 0x006600;
inline constexpr std::uint32_t FONT_COLOR_5F4F07 = 0x5F4F07;
inline constexpr std::uint32_t FONT_COLOR_483B01 = 0x483B01;
inline constexpr std::uint32_t FONT_COLOR_FC01E0 = 0xFC01E0;
inline constexpr std::uint32_t FONT_COLOR_666666 = 0x666666;
inline constexpr std::uint32_t FONT_COLOR_FFCC33 = 0xFFCC33;
inline constexpr std::uint32_t FONT_COLOR_D2D9DE = 0xD2D9DE;
inline constexpr std::uint32_t FONT_COLOR_D2912E = 0xD2912E;
inline constexpr std::uint32_t FONT_COLOR_090400 = 0x090400;
inline constexpr std::uint32_t FONT_COLOR_62DFFF = 0x62DFFF;
inline constexpr std::uint32_t FONT_COLOR_A64521 = 0xA64521;
inline constexpr std::uint32_t FONT_COLOR_3C2B00 = 0x3C2B00;
inline constexpr std::uint32_t FONT_COLOR_883319 = 0x883319;
inline constexpr std::uint32_t FONT_COLOR_DAB64A = 0xDAB64A;
inline constexpr std::uint32_t FONT_COLOR_FF0000 = 0xFF0000;
inline constexpr std::uint32_t FONT_COLOR_00CC00 = 0x00CC00;
inline constexpr std::uint32_t FONT_COLOR_00FF33 = 0x00FF33;
inline constexpr std::uint32_t FONT_COLOR_FF90A0 = 0xFF90A0;
inline constexpr std::uint32_t FONT_COLOR_00FF00 = 0x00FF00;
inline constexpr std::uint32_t FONT_COLOR_00FFCC = 0x00FFCC;
inline constexpr std::uint32_t FONT_COLOR_C9C9C9 = 0xC9C9C9;
inline constexpr std::uint32_t FONT_COLOR_560E0E = 0x560E0E;
inline constexpr std::uint32_t FONT_COLOR_FFE000 = 0xFFE000;
inline constexpr std::uint32_t FONT_COLOR_742802 = 0x742802;
inline constexpr std::uint32_t FONT_COLOR_CCCCCC = 0xCCCCCC;
inline constexpr std::uint32_t FONT_COLOR_00CC33 = 0x00CC33;
inline constexpr std::uint32_t FONT_COLOR_331E0A = 0x331E0A;
inline constexpr std::uint32_t FONT_COLOR_890000 = 0x890000;
inline constexpr std::uint32_t FONT_COLOR_7E0100 = 0x7E0100;
inline constexpr std::uint32_t FONT_COLOR_4C0331 = 0x4C0331;
inline constexpr std::uint32_t FONT_COLOR_00CC66 = 0x00CC66;
inline constexpr std::uint32_t FONT_COLOR_0099FF = 0x0099FF;
inline constexpr std::uint32_t FONT_COLOR_9900FF = 0x9900FF;
inline constexpr std::uint32_t FONT_COLOR_4D1711 = 0x4D1711;
inline constexpr std::uint32_t FONT_COLOR_E993FF = 0xE993FF;
inline constexpr std::uint32_t FONT_COLOR_99CCFF = 0x99CCFF;
inline constexpr std::uint32_t FONT_COLOR_FFCC00 = 0xFFCC00;
inline constexpr std::uint32_t FONT_COLOR_171717 = 0x171717;
inline constexpr std::uint32_t FONT_COLOR_990000 = 0x990000;
inline constexpr std::uint32_t FONT_COLOR_4B2C1B = 0x4B2C1B;
inline constexpr std::uint32_t FONT_COLOR_FFCC66 = 0xFFCC66;
inline constexpr std::uint32_t FONT_COLOR_003300 = 0x003300;
inline constexpr std::uint32_t FONT_COLOR_62CD62 = 0x62CD62;
inline constexpr std::uint32_t FONT_COLOR_00FF66 = 0x00FF66;
inline constexpr std::uint32_t FONT_COLOR_00CCFF = 0x00CCFF;
inline constexpr std::uint32_t FONT_COLOR_888888 = 0x888888;
inline constexpr std::uint32_t FONT_COLOR_D23939 = 0xD23939;
inline constexpr std::uint32_t FONT_COLOR_B842FF = 0xB842FF;
inline constexpr std::uint32_t FONT_COLOR_6B0C87 = 0x6B0C87;
inline constexpr std::uint32_t FONT_COLOR_E9E904 = 0xE9E904;

// Text sizes, and the heights of one line
inline constexpr int FONT_SIZE_12 = 12;
inline constexpr int FONT_SIZE_14 = 14;
inline constexpr int FONT_SIZE_15 = 15;
inline constexpr int FONT_SIZE_16 = 16;
inline constexpr int FONT_SIZE_18 = 18;
inline constexpr int FONT_SIZE_20 = 20;
inline constexpr int FONT_SIZE_22 = 22;
inline constexpr int FONT_SIZE_24 = 24;
inline constexpr int FONT_SIZE_25 = 25;
inline constexpr int FONT_SIZE_30 = 30;
inline constexpr int FONT_SIZE_36 = 36;
inline constexpr int FONT_SIZE_40 = 40;
inline constexpr int H_TEXT_15 = 19;
inline constexpr int H_TEXT_16 = 20;
inline constexpr int H_TEXT_18 = 22;
inline constexpr int H_TEXT_20 = 24;
inline constexpr int H_TEXT_25 = 29;
inline constexpr int H_TEXT_30 = 35;
inline constexpr int H_TEXT_40 = 46;
inline constexpr int W_TEXT_110 = 110;
inline constexpr int TEXT_WIDTH_SIZE = 21;  ///< In full-width characters.
inline constexpr char TXT_ALIGN_LEFT[] = "left";
inline constexpr char TXT_ALIGN_RIGHT[] = "right";
inline constexpr char TXT_ALIGN_CENTER[] = "center";

// Layout of the 640 by 960 design stage
inline constexpr int TOP_HEIGHT_NORMAL = 110;
inline constexpr int BOTTOM_HEIGHT_NORMAL = 121;
inline constexpr int CENTER_HEIGHT_iphone4 = 850;
inline constexpr int W_TEAM_LEADER = 140;
inline constexpr int W_TEAM_MEMBER = 100;
inline constexpr int W_H_MAX_ICON = 90;
inline constexpr int W_H_MAX_ICON_new = 112;
inline constexpr int GAP_2 = 2;
inline constexpr int GAP_5 = 5;
inline constexpr int GAP_10 = 10;
inline constexpr int GAP_15 = 15;
inline constexpr int GAP_18 = 18;
inline constexpr int GAP_20 = 20;
inline constexpr int GAP_25 = 25;
inline constexpr int GAP_28 = 28;
inline constexpr int GAP_30 = 30;
inline constexpr int GAP_35 = 35;
inline constexpr int GAP_40 = 40;
inline constexpr int GAP_45 = 45;
inline constexpr int GAP_50 = 50;
inline constexpr int GAP_60 = 60;
inline constexpr int GAP_65 = 65;
inline constexpr int GAP_70 = 70;
inline constexpr int GAP_75 = 75;
inline constexpr int GAP_80 = 80;
inline constexpr int GAP_90 = 90;

// How many can be picked at once
inline constexpr int TEAM_NUM = 5;
inline constexpr int BETTER_ELEMENT_NUM = 5;
inline constexpr int SELL_ELEMENT_NUM = 10;
inline constexpr int BOOK_ELEMENT_NUM = 5;
inline constexpr int EXPEDITION_ELEMENT_NUM = 5;
inline constexpr int EQUIP_SELL_NUM = 10;

// Names
inline constexpr char NAME_POP[] = "_pop_bg_";
inline constexpr char ASSETS_NAME_END[] = "_0000";
inline constexpr char BOTTOM_BTN_HOME[] = "bottom_btn_home";
inline constexpr char BOTTOM_BTN_PVE[] = "bottom_btn_pve";
inline constexpr char BOTTOM_BTN_PVP[] = "bottom_btn_pvp";
inline constexpr char BOTTOM_BTN_MAZE[] = "bottom_btn_maze";
inline constexpr char BOTTOM_BTN_SHOP[] = "bottom_btn_shop";
inline constexpr char BOTTOM_BTN_HELP[] = "bottom_btn_help";

// Modes
inline constexpr char STATUS_PVE_NORMAL[] = "status_pve_normal";
inline constexpr char STATUS_PVE_HARD[] = "status_pve_hard";
inline constexpr char STATUS_PVE_ACTIVITIES[] = "status_pve_activities";
inline constexpr char STATUS_PVE_GUILD[] = "status_pve_guild";
inline constexpr char STATUS_PVP_FIFTEEN[] = "status_pvp_fifteen";
inline constexpr char STATUS_BOSS[] = "status_boss";
inline constexpr char STATUS_NORMAL[] = "status_normal";
inline constexpr char STATUS_AVATAR_INFO[] = "status_avatar_info";
inline constexpr char STATUS_VIP[] = "status_vip";
inline constexpr char STATUS_VIP_SHOPPING[] = "status_vip_shopping";

// Kinds of award
inline constexpr char ATT_COIN[] = "coin";
inline constexpr char ATT_GOLD[] = "gold";
inline constexpr char ATT_MEDAL[] = "medal";
inline constexpr char ATT_DUST[] = "dust";
inline constexpr char ATT_MARK[] = "mark";
inline constexpr char ATT_SCORE[] = "score";
inline constexpr char ATT_SCORE_VIP[] = "score_vip";
inline constexpr char ATT_ENERGY[] = "energy";
inline constexpr char ATT_FRAGMENT_ENERGY[] = "fragment_energy";
inline constexpr char ATT_EXP[] = "exp";
inline constexpr char ATT_DN_STONE[] = "dn_stone";
inline constexpr char ATT_VIP_TITLE[] = "vip_title";
inline constexpr char ATT_DISCOUNT[] = "discount";
inline constexpr char ATT_AVATAR[] = "avatar";
inline constexpr char ATT_AVATAR_SOUL[] = "avatar_soul";
inline constexpr char ATT_AVATAR_SOUL_RANDOM[] = "avatar_soul_random";
inline constexpr char ATT_EQUIP[] = "equip";
inline constexpr char ATT_EQUIP_SOUL[] = "equip_soul";
inline constexpr char ATT_EQUIP_SOUL_RANDOM[] = "equip_soul_random";
inline constexpr char ATT_FRAGMENT[] = "fragment";
inline constexpr char ATT_BOX[] = "box";
inline constexpr char ATT_KEY[] = "key";
inline constexpr char ATT_CULTUREBOOK[] = "culture_book";
inline constexpr char ATT_GUILD_MONEY[] = "guild_money";
inline constexpr char ATT_GUILD_CURRENCY[] = "guild_currency";
inline constexpr char ATT_GUILD_GOLD[] = "guild_currency";
inline constexpr char ATT_GUILD_CONTRIBUTE[] = "guild_contribute";
inline constexpr char ATT_GUILD_SKILL[] = "guild_skill";
inline constexpr char ATT_SP[] = "sp";
inline constexpr char ATT_VIP[] = "_$vip$_";

// Kinds of task
inline constexpr char ATT_LOGIN_CATENA[] = "login_catena";
inline constexpr char ATT_WAGER_COIN[] = "wager_coin";
inline constexpr char ATT_WAGER_SCORE[] = "wager_score";
inline constexpr char ATT_PASS_MAP_MAIN[] = "pass_map_main";
inline constexpr char ATT_PASS_MAP_MAIN_HARD[] = "pass_map_main_hard";
inline constexpr char ATT_PASS_MAP_PLOY[] = "pass_map_ploy";
inline constexpr char ATT_FRIEND_NUM[] = "friend_num";
inline constexpr char ATT_PAY[] = "pay";
inline constexpr char ATT_LEVEL_UP[] = "level_up";
inline constexpr char ATT_TIME_PAY[] = "time_pay";
inline constexpr char ATT_TIME_PAY_LOOP[] = "time_pay_loop";
inline constexpr char ATT_TIME_LOGIN[] = "time_login";
inline constexpr char ATT_PVP_COUNT[] = "pvp_count";
inline constexpr char ATT_PVP_SUCCESS_COUNT[] = "pvp_sucess_count";
inline constexpr char ATT_PVP_RANK[] = "pvp_rank";
inline constexpr char ATT_COIN_WASH_COUNT[] = "coin_wash_count";

// Task rows
inline constexpr char ATT_EVERYDAY[] = "_$everyday$_";
inline constexpr char ATT_PAYGIFT[] = "_$paygift$_";
inline constexpr char ATT_COMMENT_GIFT[] = "_$pf_comment_gift$_";
inline constexpr char ATT_ID[] = "id";
inline constexpr char ATT_GIFT[] = "gift";
inline constexpr char ATT_GIFTTYPE[] = "giftType";
inline constexpr char ATT_NEED[] = "need";
inline constexpr char ATT_INFO[] = "info";
inline constexpr char ATT_TASKRESULT[] = "taskResult";
inline constexpr char ATT_TASKCODE[] = "taskcode";
inline constexpr char TASK_MORE_BASE[] = "task_more_base";

// Statistics
inline constexpr char ATT_A_E_hp[] = "hp";
inline constexpr char ATT_A_E_ap[] = "ap";
inline constexpr char ATT_A_E_deph[] = "deph";
inline constexpr char ATT_A_E_dema[] = "dema";
inline constexpr char ATT_A_E_ra[] = "range";
inline constexpr char ATT_A_E_sp[] = "speed";
inline constexpr char ATT_A_E_hit[] = "hit";
inline constexpr char ATT_A_E_crit[] = "crit";
inline constexpr char ATT_A_E_tough[] = "tough";
inline constexpr char ATT_A_E_flee[] = "flee";

// Fields of hero and equipment records
inline constexpr char ATT_AID[] = "aid";
inline constexpr char ATT_EID[] = "eid";
inline constexpr char ATT_LV[] = "lv";
inline constexpr char ATT_SLV[] = "slv";
inline constexpr char ATT_DNLV[] = "dnlv";
inline constexpr char ATT_STAR[] = "star";
inline constexpr char ATT_STARTYPE[] = "starType";
inline constexpr char ATT_STEP[] = "step";
inline constexpr char ATT_LVMAX[] = "lvMax";
inline constexpr char ATT_CANBETTER[] = "canBetter";
inline constexpr char ATT_PITHNUM[] = "pithNum";
inline constexpr char ATT_POWER[] = "power";
inline constexpr char ATT_LOCK[] = "lock";
inline constexpr char ATT_ISHERO[] = "isHero";
inline constexpr char ATT_TEAMNUM[] = "teamNum";
inline constexpr char ATT_INDN[] = "indn";
inline constexpr char ATT_LEADERSHIP_ALL[] = "lsAll";
inline constexpr char ATT_POSITION[] = "position";
inline constexpr char ATT_GIVE[] = "give";
inline constexpr char ATT_ISALCHEMT[] = "isAlchemy";
inline constexpr char ATT_ALCHEMY[] = "alchemy";
inline constexpr char ATT_MAGIC[] = "magic";
inline constexpr char ATT_SYMP[] = "symp";
inline constexpr char ATT_SYMP_CLIP[] = "sympClip";
inline constexpr char ATT_MORPH[] = "morph";
inline constexpr char ATT_TALENT[] = "talent";
inline constexpr char ATT_EQUIPs[] = "equips";

// Fields of list rows
inline constexpr char ATT_INDEX[] = "indexID_s";
inline constexpr char ATT_INDEX_SORT[] = "index";
inline constexpr char ATT_INDEX_FIGHT[] = "index_fight";
inline constexpr char ATT_NUMBERINDEX[] = "numberIndex";
inline constexpr char ATT_SORTNUM[] = "sortNum";
inline constexpr char ATT_SORT1[] = "sort_1";
inline constexpr char ATT_SORT2[] = "sort_2";
inline constexpr char ATT_SORT3[] = "sort_3";
inline constexpr char ATT_SORT4[] = "sort_4";
inline constexpr char ATT_SORT5[] = "sort_5";
inline constexpr char ATT_DATABASE[] = "data_base";
inline constexpr char ATT_TYPE[] = "type";
inline constexpr char ATT_TYPE_LIST[] = "tl";
inline constexpr char ATT_FUN[] = "fun";
inline constexpr char ATT_UI_TEXTURE[] = "ui_texture";
inline constexpr char ATT_STATUS[] = "status";
inline constexpr char ATT_STATUS_ACTIVITY[] = "status_activity";
inline constexpr char ATT_CHOICE[] = "choice";
inline constexpr char ATT_ISHAD[] = "isHad";
inline constexpr char ATT_ISFRIEND[] = "isF";
inline constexpr char ATT_ISROBOT[] = "isRobot";
inline constexpr char ATT_ISPVP[] = "isPVP";
inline constexpr char ATT_IS_ENEMY[] = "is_enemy";
inline constexpr char ATT_DN_SELF[] = "dn_self";
inline constexpr char ATT_DUST_ICON[] = "dustIcon";
inline constexpr char ATT_DUST_TXT[] = "dustTxt";
inline constexpr char ATT_FRAGMENT_TYPE[] = "fragmentType";
inline constexpr char ATT_DIFF[] = "diff";
inline constexpr char ATT_LOSER[] = "loser";
inline constexpr char ATT_CURRENT[] = "current";

// Fields of players and schedules
inline constexpr char ATT_UID[] = "uid";
inline constexpr char ATT_ZONE[] = "zone";
inline constexpr char ATT_NAME[] = "name";
inline constexpr char ATT_LEVEL[] = "level";
inline constexpr char ATT_VIP_LV[] = "vip_lv";
inline constexpr char ATT_VIP_EXP[] = "vip_exp";
inline constexpr char ATT_RANK[] = "rank";
inline constexpr char ATT_DATE[] = "date";
inline constexpr char ATT_START_TIME[] = "start_time";
inline constexpr char ATT_END_TIME[] = "end_time";
inline constexpr char ATT_MIN[] = "min";
inline constexpr char ATT_MAX[] = "max";
inline constexpr char ATT_MEDAL_OLD[] = "medal_old";

// The tournament
inline constexpr char ATT_SIGNUP[] = "signup";
inline constexpr char ATT_AUDITION[] = "audition";
inline constexpr char ATT_SELECT_AUD[] = "select_aud";
inline constexpr char ATT_BATTLE[] = "battle";
inline constexpr char ATT_GRANT[] = "grant";
inline constexpr char ATT_BETFLW[] = "betflw";
inline constexpr char ATT_BATTLES[] = "battles";
inline constexpr char ATT_USERS[] = "users";
inline constexpr char ATT_ATTR_EXTREME_GAMBLE[] = "attr_extreme_gamble";
inline constexpr char ATT_TEAM[] = "teams";
inline constexpr char ATT_GAMBLE[] = "gamble";
inline constexpr char ATT_FANS[] = "fans";
inline constexpr char ATT_SCREEN_PANELPVPELITEBET[] = "PanelPVPEliteBet";
inline constexpr char ATT_SCREEN_PANELPVPELITEBET_TRUE[] = "PanelPVPEliteBet_True";
inline constexpr char ATT_SCREEN_VIEWFANS[] = "SCREEN_VIEWFANS";
inline constexpr int ATT_GROUP_A = 0;
inline constexpr int ATT_GROUP_B = 1;
inline constexpr int ATT_GROUP_C = 2;
inline constexpr int ATT_GROUP_D = 3;
inline constexpr int ATT_GROUP_E = 4;

}  // namespace GlobalConfig
