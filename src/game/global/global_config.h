/*
 * Gives screens one place for the values they share. Only three strings can change while the
 * program runs; a screen that copies a font name keeps the old one if the name is replaced later.
 * The rest is fixed at compile time, and `inline` makes each constant a single object however many
 * files include it. Many names spell out their value, so another value calls for another constant:
 * changing an existing one alters every user and makes its name untrue.
 */
#pragma once

#include <cstdint>
#include <string>

/// Fonts, colours, sizes, layout and limits that screens share. The keys of records are in `record_keys.h`.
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
    // Exclusive: a swipe of exactly this length does not turn the page.
    double width;
    // Inclusive: a drift of exactly this much is still allowed.
    double height;
};
// 151 across and 50 down turns the page; 150 across, or 51 down, does not.
inline constexpr SwipeLimits PAGE_NEXT_RECT{150, 50};

// Languages
inline constexpr char LANGUAGE_TYPE_CN[] = "cn";
// At index 1 of `LANGUAGE_TYPE_INDEX`, with "cn" at 0. The order there decides which language a
// button stands for, so it must change together with the buttons.
inline constexpr char LANGUAGE_TYPE_TW[] = "tw";
/// In the order of the settings screen's buttons.
inline constexpr const char* LANGUAGE_TYPE_INDEX[] = {LANGUAGE_TYPE_CN, LANGUAGE_TYPE_TW};

// Bitmap fonts
inline constexpr char FONT_LIMIT_1[] = "Font_numAndtag_1";  ///< Numbers over heroes and slots.
inline constexpr char FONT_LIMIT_2[] = "Font_numAndtag_2";  ///< Rank numbers.
inline constexpr char FONT_LIMIT_3[] = "Font_numAndtag_3";  ///< Big words.

// Colours. The first three are not what their names spell.
inline constexpr std::uint32_t FONT_COLOR_000000 = 0x111111;
// Blue is 0xAA, or 170, where the name spells 0xCC, or 204.
inline constexpr std::uint32_t FONT_COLOR_FFFFCC = 0xFFFFAA;
// The only colour here with its top eight bits set; the others leave them 0 and are plain
// 0xRRGGBB. Code that compares colours or takes them apart must allow for the extra byte.
inline constexpr std::uint32_t FONT_COLOR_00000000 = 0xFF000000;
// From here to the last colour, name and value agree. The digits are red, green and blue in pairs:
// 0xA5, 0x9C and 0x61 are 165, 156 and 97.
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
// Close to `FONT_COLOR_834516`, but with 1 more red and 17 less blue.
inline constexpr std::uint32_t FONT_COLOR_844505 = 0x844505;
inline constexpr std::uint32_t FONT_COLOR_6A5A14 = 0x6A5A14;
inline constexpr std::uint32_t FONT_COLOR_B82A23 = 0xB82A23;
inline constexpr std::uint32_t FONT_COLOR_9A6E3D = 0x9A6E3D;
inline constexpr std::uint32_t FONT_COLOR_006600 = 0x006600;
inline constexpr std::uint32_t FONT_COLOR_5F4F07 = 0x5F4F07;
inline constexpr std::uint32_t FONT_COLOR_483B01 = 0x483B01;
inline constexpr std::uint32_t FONT_COLOR_FC01E0 = 0xFC01E0;
inline constexpr std::uint32_t FONT_COLOR_666666 = 0x666666;
// Easily taken for `FONT_COLOR_FFCC36`: only blue differs, 51 here against 54 there.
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
// Slightly darker than `FONT_COLOR_890000`: red is 126 against 137.
inline constexpr std::uint32_t FONT_COLOR_7E0100 = 0x7E0100;
inline constexpr std::uint32_t FONT_COLOR_4C0331 = 0x4C0331;
inline constexpr std::uint32_t FONT_COLOR_00CC66 = 0x00CC66;
inline constexpr std::uint32_t FONT_COLOR_0099FF = 0x0099FF;
inline constexpr std::uint32_t FONT_COLOR_9900FF = 0x9900FF;
inline constexpr std::uint32_t FONT_COLOR_4D1711 = 0x4D1711;
inline constexpr std::uint32_t FONT_COLOR_E993FF = 0xE993FF;
inline constexpr std::uint32_t FONT_COLOR_99CCFF = 0x99CCFF;
inline constexpr std::uint32_t FONT_COLOR_FFCC00 = 0xFFCC00;
// Slightly lighter than `FONT_COLOR_000000`: each channel is 23 here and 17 there.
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
// Up to size 25 a line is 4 higher than its text, as 15 + 4 = 19. The heights are written out, not
// derived, so a new text size needs its own; 12, 14, 22, 24 and 36 have none here.
inline constexpr int H_TEXT_15 = 19;
inline constexpr int H_TEXT_16 = 20;
inline constexpr int H_TEXT_18 = 22;
inline constexpr int H_TEXT_20 = 24;
inline constexpr int H_TEXT_25 = 29;
// The margin grows with the larger sizes: 5 at size 30, and 6 at size 40.
inline constexpr int H_TEXT_30 = 35;
inline constexpr int H_TEXT_40 = 46;
inline constexpr int W_TEXT_110 = 110;
// A count, not a width in pixels like `W_TEXT_110`. A full-width character is about as wide as its
// text size, so at size 20 this comes to some 21 * 20 = 420.
inline constexpr int TEXT_WIDTH_SIZE = 21;  ///< In full-width characters.
inline constexpr char TXT_ALIGN_LEFT[] = "left";
inline constexpr char TXT_ALIGN_RIGHT[] = "right";
inline constexpr char TXT_ALIGN_CENTER[] = "center";

// Layout of the 640 by 960 design stage
inline constexpr int TOP_HEIGHT_NORMAL = 110;
// With the top's 110 this takes 231 of the stage's 960, which leaves 729 between the two.
inline constexpr int BOTTOM_HEIGHT_NORMAL = 121;
// Equal to 960 - 110, the stage without its top but with the bottom's 121 still inside. It does
// not follow `TOP_HEIGHT_NORMAL` if that changes.
inline constexpr int CENTER_HEIGHT_iphone4 = 850;
inline constexpr int W_TEAM_LEADER = 140;
// One leader and four members take 140 + 4 * 100 = 540 of the stage's 640, which leaves 100 for
// gaps and margins.
inline constexpr int W_TEAM_MEMBER = 100;
inline constexpr int W_H_MAX_ICON = 90;
// Five of these take 560 of the stage's width, while seven of the 90 size take 630.
inline constexpr int W_H_MAX_ICON_new = 112;
// The gaps name their own size, so a layout is adjusted by choosing another of them, not by
// changing a number here.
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
// Equal numbers here are still separate limits: raising `TEAM_NUM` leaves this one, the book's and
// the expedition's at 5.
inline constexpr int BETTER_ELEMENT_NUM = 5;
inline constexpr int SELL_ELEMENT_NUM = 10;
inline constexpr int BOOK_ELEMENT_NUM = 5;
inline constexpr int EXPEDITION_ELEMENT_NUM = 5;
// Independent of `SELL_ELEMENT_NUM`, though both are 10.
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
// The modes are char arrays, so `==` between two of them, or with a char pointer, compares
// addresses and not letters. Make one side a `std::string_view` or `std::string` to compare the
// text.
inline constexpr char STATUS_PVE_HARD[] = "status_pve_hard";
inline constexpr char STATUS_PVE_ACTIVITIES[] = "status_pve_activities";
inline constexpr char STATUS_PVE_GUILD[] = "status_pve_guild";
inline constexpr char STATUS_PVP_FIFTEEN[] = "status_pvp_fifteen";
inline constexpr char STATUS_BOSS[] = "status_boss";
inline constexpr char STATUS_NORMAL[] = "status_normal";
inline constexpr char STATUS_AVATAR_INFO[] = "status_avatar_info";
inline constexpr char STATUS_VIP[] = "status_vip";
inline constexpr char STATUS_VIP_SHOPPING[] = "status_vip_shopping";

}  // namespace GlobalConfig
