/*
 * Holds compile-time constants only: character arrays with the keys that textures and a few other
 * things are looked up by, and integers with message ids. A key is either used as it stands or
 * completed by the reader with digits, and the remark at the end of its line decides which.
 * Nothing here checks a key, so a changed letter still compiles and shows up only when the lookup
 * runs. As arrays, the keys count their closing null in sizeof, and == between two of them
 * compares addresses, not text. As inline variables, each is one object for the whole program.
 */
#pragma once

/// The names of pictures, and of a few other things that screens find by name. Atlases and image packs use the
/// picture names letter for letter; the ids of screens are in `screen_ids.h`.
///
/// A name without a remark is one atlas frame. The remarks:
/// - family: the reader appends the last one or two digits of the frame number;
/// - stem: the reader appends the whole number;
/// - clip: the prefix of an animation's frames;
/// - pack: a large picture of the image packs;
/// - start: a texture registered during start-up.
namespace GlobalConstUIName {

// Backgrounds, frames and panels
inline constexpr char UI_BG_TOP_0_[] = "UI_bg_top_0_0000";
// An underscore at the end of a constant's name does not mean that digits have to follow. This
// value is already a whole frame name with the frame number 0000 in it; appending 1 would ask for
// UI_bg_top_1_00001. Only the remarks family, stem and clip call for more text.
inline constexpr char UI_BG_TOP_1_[] = "UI_bg_top_1_0000";
inline constexpr char UI_BG_BOTTOM_0_[] = "UI_bg_bottom_0_0000";
inline constexpr char UI_BG_0_[] = "UI_bg_0_0000";
// The last four digits are the frame number and the digits before them tell pictures apart. So
// this is frame 0000 of UI_bg_0_2, a different picture from UI_bg_0_0000 above, and not its frame
// 2.
inline constexpr char UI_BG_0_2_0000[] = "UI_bg_0_2_0000";
inline constexpr char UI_BG_0_6_[] = "UI_bg_0_6_0000";
inline constexpr char UI_BG_0_8_2_[] = "UI_bg_0_8_2_0000";
inline constexpr char UI_BG_SHOP_0_[] = "UI_bg_shop_0_0000";
inline constexpr char UI_BG_SHOP_4_[] = "UI_bg_shop_4_0000";
inline constexpr char UI_BG_SHOP_5_[] = "UI_bg_shop_5_0000";
inline constexpr char UI_BG_0_9_0000[] = "UI_bg_0_9_0000";
// The closing underscore belongs to the picture's name. With the remark pack alone the key is
// complete, so neither a number nor 0000 goes after it.
inline constexpr char UI_BG_0_10_[] = "UI_bg_0_10_";              ///< pack
inline constexpr char UI_BG_S9X9_4_[] = "UI_bg_s9x9_4_";          ///< pack
// Three of the four digits of the frame number are already here, so one more digit completes it: 3
// gives UI_bg_card_2_0003. Two digits would make the number five long, as 12 gives
// UI_bg_card_2_00012.
inline constexpr char UI_BG_CARD_2_[] = "UI_bg_card_2_000";       ///< family
inline constexpr char UI_BG_BAR_1_1_000[] = "UI_bg_bar_1_1_000";  ///< family
inline constexpr char UI_BG_BAR_2_0000[] = "UI_bg_bar_2_0000";
inline constexpr char UI_BG_TITLE_0_[] = "UI_bg_title_0_0000";
inline constexpr char UI_BG_CARD_4_2_000[] = "UI_bg_card_4_2_ 000";  ///< family
// The value has "bar" in it and the constant's name does not. When tracing a picture from an atlas
// back to the code, search for the value and not for a constant name worked out from it.
inline constexpr char UI_BG_TIME_[] = "UI_bg_time_bar_0000";
inline constexpr char UI_BG_VIP_0_[] = "UI_bg_vip_0_0000";
inline constexpr char UI_BG_VIP_2_[] = "UI_bg_vip_2_0000";
inline constexpr char UI_BG_VIP_TXT_1_[] = "UI_bg_vip_txt_1_0000";
// Within this group the 0 picture is the family, while 1, 2 and 3 below are single frames. Digit 2
// appended here gives UI_bg_vip_buy_0_0002, which is not the UI_bg_vip_buy_2_0000 of
// UI_BG_VIP_BUY_2_.
inline constexpr char UI_BG_VIP_BUY_0_[] = "UI_bg_vip_buy_0_000";  ///< family
inline constexpr char UI_BG_VIP_BUY_1_[] = "UI_bg_vip_buy_1_0000";
inline constexpr char UI_BG_VIP_BUY_2_[] = "UI_bg_vip_buy_2_0000";
inline constexpr char UI_BG_VIP_BUY_3_[] = "UI_bg_vip_buy_3_0000";
inline constexpr char UI_BG_TOP_VIP_[] = "UI_bg_top_vip_0000";
// No underscore stands before the frame number here: the picture is UI_bg_herobg and 0000 follows
// at once. Adding an underscore to match the neighbours would change the key.
inline constexpr char UI_BG_HEROBG[] = "UI_bg_herobg0000";
// The whole number goes on without leading zeros, so 7 gives UI_card_bg_7 and 12 gives
// UI_card_bg_12. The stem alone names no numbered picture.
inline constexpr char UI_CARD_BG_[] = "UI_card_bg_";        ///< pack stem
inline constexpr char UI_CARD_EFFECT[] = "UI_card_effect";  ///< pack
inline constexpr char UI_GETAWARD_BG_[] = "UI_getaward_bg_0000";
inline constexpr char UI_FRAGMENT_BG_[] = "UI_fragment_bg_0000";
inline constexpr char UI_BG_S9X9_SERVICE_[] = "UI_bg_s9x9_service_0000";
// Read this as UI_bg_btn1 followed by the frame number 0000, not as a button numbered 10000. The 1
// belongs to the picture's name.
inline constexpr char UI_BG_BTN1[] = "UI_bg_btn10000";
// In the normal, hard and activity sets the digit that varies stands before the frame number. It
// therefore cannot be chosen by appending to a shared prefix as with a family; code that picks by
// index has to choose among the three constants or build the middle of the name.
inline constexpr char UI_BG_PVE_NORMAL_0[] = "UI_bg_pve_normal_0_0000";
inline constexpr char UI_BG_PVE_NORMAL_1[] = "UI_bg_pve_normal_1_0000";
inline constexpr char UI_BG_PVE_NORMAL_2[] = "UI_bg_pve_normal_2_0000";
inline constexpr char UI_BG_PVE_HARD_0[] = "UI_bg_pve_hard_0_0000";
inline constexpr char UI_BG_PVE_HARD_1[] = "UI_bg_pve_hard_1_0000";
inline constexpr char UI_BG_PVE_HARD_2[] = "UI_bg_pve_hard_2_0000";
inline constexpr char UI_BG_PVE_ACTIVITY_0_[] = "UI_bg_pve_activity_0_0000";
inline constexpr char UI_BG_PVE_ACTIVITY_1_[] = "UI_bg_pve_activity_1_0000";
inline constexpr char UI_BG_PVE_ACTIVITY_2_[] = "UI_bg_pve_activity_2_0000";
// The eight names run from 0 to 7 without a gap, but the index is in the middle: picture 3 is
// UI_bg_9slice_3_0000. Appending 3 to the first name would give UI_bg_9slice_0_00003.
inline constexpr char UI_BG_9SLICE_0[] = "UI_bg_9slice_0_0000";
inline constexpr char UI_BG_9SLICE_1[] = "UI_bg_9slice_1_0000";
inline constexpr char UI_BG_9SLICE_2[] = "UI_bg_9slice_2_0000";
inline constexpr char UI_BG_9SLICE_3[] = "UI_bg_9slice_3_0000";
inline constexpr char UI_BG_9SLICE_4[] = "UI_bg_9slice_4_0000";
inline constexpr char UI_BG_9SLICE_5[] = "UI_bg_9slice_5_0000";
inline constexpr char UI_BG_9SLICE_6[] = "UI_bg_9slice_6_0000";
inline constexpr char UI_BG_9SLICE_7[] = "UI_bg_9slice_7_0000";
inline constexpr char UI_BG_BOTTOM_1_[] = "UI_bg_bottom_1_0000";
// This is a picture of its own beside UI_bg_bottom_1_0000. The two share the start
// UI_bg_bottom_1_, so a search by that prefix finds both, while a lookup of the full name keeps
// them apart.
inline constexpr char UI_BG_BOTTOM_1_TOP_[] = "UI_bg_bottom_1_top_0000";
inline constexpr char UI_BG_EQUIP_0_[] = "UI_bg_equip_0_0000";
inline constexpr char UI_BG_EQUIP_1_[] = "UI_bg_equip_1_0000";
inline constexpr char UI_BG_EQUIP_2_[] = "UI_bg_equip_2_0000";
inline constexpr char UI_BG_EQUIP_3_[] = "UI_bg_equip_3_0000";
inline constexpr char UI_BG_EQUIP_4_[] = "UI_bg_equip_4_0000";
inline constexpr char UI_BG_GIFT_0_[] = "UI_bg_gift_0_0000";
inline constexpr char UI_BG_COLORBOTTOM_0_[] = "UI_bg_colorbottom_0_0000";
inline constexpr char UI_BG_COLORBOTTOM_1_[] = "UI_bg_colorbottom_1_0000";
inline constexpr char UI_BG_COLORBOTTOM_2_[] = "UI_bg_colorbottom_2_0000";
inline constexpr char UI_BG_COLORBOTTOM_3_[] = "UI_bg_colorbottom_3_0000";
inline constexpr char UI_WORDBG_YELLOW_0_0000[] = "UI_wordbg_yellow_0_0000";
// Arrows 1 takes a digit from the reader, while arrows 2 below is complete. Code that swaps one
// constant for the other must also add or drop the appended digit.
inline constexpr char UI_BG_ARROWS_1_[] = "UI_bg_arrows_1_000";  ///< family
inline constexpr char UI_BG_ARROWS_2_[] = "UI_bg_arrows_2_0000";
inline constexpr char UI_BG_LASTACTION_[] = "UI_bg_lastaction_0000";
inline constexpr char UI_BG_LV_1_[] = "UI_bg_lv_1_0000";
inline constexpr char UI_BG_BOX_0_[] = "UI_bg_box_0_0000";
inline constexpr char UI_BG_JIDIAN_0_[] = "UI_bg_jidian_0_0000";
inline constexpr char UI_GIFT_SHADOW_[] = "UI_gift_shadow_0000";

// Bars
inline constexpr char UI_BAR_0_0000[] = "UI_bar_0_0000";
inline constexpr char UI_BAR_EXP_0_[] = "UI_bar_exp_0_0000";
inline constexpr char UI_BAR_EXP_1_[] = "UI_bar_exp_1_0000";
inline constexpr char UI_BAR_EXP_2_0000[] = "UI_bar_exp_2_0000";
// The extra 1 names another picture, not frame 1 of the bar above, which would be
// UI_bar_exp_2_0001.
inline constexpr char UI_BAR_EXP_2_1_[] = "UI_bar_exp_2_1_0000";
inline constexpr char UI_BAR_EXP_4_[] = "UI_bar_exp_4_0000";
inline constexpr char UI_BAR_EXP_5_[] = "UI_bar_exp_5_0000";
inline constexpr char UI_BAR_EXP_6_[] = "UI_bar_exp_6_0000";
inline constexpr char UI_BAR_EXP_8_[] = "UI_bar_exp_8_0000";
inline constexpr char UI_BAR_EXP_FRAGMENT_POWER_[] = "UI_bar_exp_fragment_power_0000";
inline constexpr char UI_BAR_LOADING_BG_[] = "UI_bar_loading_bg_0000";
// The 2 is part of the picture's name. This is a separate background from UI_bar_loading_bg_0000,
// whose frame 2 would be UI_bar_loading_bg_0002.
inline constexpr char UI_BAR_LOADING_BG_2[] = "UI_bar_loading_bg_2_0000";
inline constexpr char UI_BAR_LOADING_LOADER_[] = "UI_bar_loading_loader_0000";
inline constexpr char UI_BAR_INFO_BASE_[] = "UI_bar_info_base_0000";

// Buttons and tab skins
inline constexpr char UI_BTN_SUPERTEAM[] = "UI_btn_superteam0000";
inline constexpr char UI_BTN_SUPERTEAMBG[] = "UI_btn_superteambg0000";
inline constexpr char UI_BTN_1_1_[] = "UI_btn_1_1_0000";
inline constexpr char UI_BTN_1_2_[] = "UI_btn_1_2_0000";
inline constexpr char UI_BTN_1_3_[] = "UI_btn_1_3_0000";
inline constexpr char UI_BTN_2_[] = "UI_btn_2_0000";
inline constexpr char UI_BTN_3_0000[] = "UI_btn_3_0000";
inline constexpr char UI_BTN_5_0000[] = "UI_btn_5_0000";
inline constexpr char UI_BTN_OVER_20_[] = "UI_btn_over_20_0000";
inline constexpr char UI_BTN_OVER_26_[] = "UI_btn_over_26_0000";
// The spelling "redio" is part of the key and is what the lookup compares. It can change only
// together with the name in the atlas.
inline constexpr char UI_REDIO_BTN_0_[] = "UI_redio_btn_0_0000";
// Capitals count in the keys. The constant is written in capitals throughout, but the value needs
// mainFun with a capital F, so a key cannot be derived by lowering the constant's name.
inline constexpr char UI_BTN_MAINFUN[] = "UI_btn_mainFun0000";
inline constexpr char UI_BTN_ENTERGAME_1[] = "UI_btn_enterGame_1_0000";
inline constexpr char UI_BTN_ENTERGAME_0[] = "UI_btn_enterGame_0_0000";
inline constexpr char UI_BTN_NORMALFUN_[] = "UI_btn_normalFun_0000";
inline constexpr char UI_BTN_RNDAVATAR_0[] = "UI_btn_rndAvatar_0_0000";
inline constexpr char UI_BTN_9SLICE[] = "UI_btn_9slice_0000";
inline constexpr char UI_BTN_SMALLFUN_1[] = "UI_btn_smallFun_1_0000";
inline constexpr char UI_BTN_ACTIVITYMAINFUN[] = "UI_btn_activityMainFun0000";
inline constexpr char UI_BTN_FRIENDMAINFUN[] = "UI_btn_friendMainFun0000";
inline constexpr char UI_BTN_GUILD_0[] = "UI_btn_guild_0_0000";
inline constexpr char UI_BTN_GUILD_1[] = "UI_btn_guild_1_0000";
// The default, selected and disabled skins differ only in the word in the middle, and the small
// tabs below follow the same pattern. A new tab look in this pattern needs three frames and three
// constants, one for each state.
inline constexpr char UI_TAB_DEFAULTSKIN_0_[] = "UI_tab_defaultSkin_0_0000";
inline constexpr char UI_TAB_SELECTEDSKIN_0_[] = "UI_tab_selectedSkin_0_0000";
inline constexpr char UI_TAB_DISABLEDSKIN_0_[] = "UI_tab_disabledSkin_0_0000";
// The digit picks the radio picture's frame: 0 gives UI_tab_radio_0000 and 1 gives
// UI_tab_radio_0001. Used without a digit, the key stops at three zeros and is no full frame name.
inline constexpr char UI_TAB_RADIO[] = "UI_tab_radio_000";  ///< family
inline constexpr char UI_SMALL_TAB_DEFAULTSKIN_0_[] = "UI_small_tab_defaultSkin_0_0000";
inline constexpr char UI_SMALL_TAB_SELECTEDSKIN_0_[] = "UI_small_tab_selectedSkin_0_0000";
inline constexpr char UI_SMALL_TAB_DISABLEDSKIN_0_[] = "UI_small_tab_disabledSkin_0_0000";
inline constexpr char UI_ELITE_BTN_[] = "UI_elite_btn_000";  ///< family
inline constexpr char UI_BTN_PAY_0_[] = "UI_btn_pay_0_0000";
inline constexpr char UI_BTN_CHANGETEAM[] = "UI_btn_changeTeam0000";
inline constexpr char UI_BTN_GUILD_2_[] = "UI_btn_guild_2_0000";
inline constexpr char UI_BTN_GUILD_3_[] = "UI_btn_guild_3_0000";
inline constexpr char UI_BTN_GUILD_4_[] = "UI_btn_guild_4_0000";
inline constexpr char UI_BTN_GUILD_5_[] = "UI_btn_guild_5_0000";
inline constexpr char UI_BTN_GUILD_6_[] = "UI_btn_guild_6_0000";
inline constexpr char UI_BTN_GUILD_7_[] = "UI_btn_guild_7_0000";
// The word "red" stands between the button's number and the frame number, so this is a separate
// picture from UI_btn_guild_2_0000 and is not reached by appending to that name.
inline constexpr char UI_BTN_GUILD_2_RED[] = "UI_btn_guild_2_red_0000";
inline constexpr char UI_BTN_GUILDFIND_3_[] = "UI_btn_guildFind_3_0000";
inline constexpr char UI_BTN_GUILDENTER[] = "UI_btn_guildEnter0000";

// Tags, marks, small icons and text images
inline constexpr char UI_TAG_0_000[] = "UI_tag_0_000";      ///< family
// The 1 in the middle makes this a second family beside UI_tag_0_000. Digit 2 gives
// UI_tag_0_1_0002 here and UI_tag_0_0002 there, so the two never yield the same key for the same
// digit.
inline constexpr char UI_TAG_0_1_000[] = "UI_tag_0_1_000";  ///< family
inline constexpr char UI_ICON_HOT_[] = "UI_icon_hot_0000";
inline constexpr char UI_TAG_WARN_0_[] = "UI_tag_warn_0_0000";
inline constexpr char UI_TAG_1_000[] = "UI_tag_1_000";  ///< family
inline constexpr char UI_TAG_2_0000[] = "UI_tag_2_0000";
inline constexpr char UI_SELECT_0[] = "UI_select_0_0000";
// Tag 5 is a family while tags 6 and 7 after it are single frames. Digit 1 gives UI_tag_5_0001;
// the same digit after UI_TAG_6_ would give UI_tag_6_00001.
inline constexpr char UI_TAG_5_[] = "UI_tag_5_000";  ///< family
inline constexpr char UI_TAG_6_[] = "UI_tag_6_0000";
inline constexpr char UI_TAG_7_[] = "UI_tag_7_0000";
// Two stems start alike. Number 1 on this one gives UI_tag_vip_1, and number 3 on the next gives
// UI_tag_vip_1_3. Lookups have to use the full name, since a prefix search for UI_tag_vip_1 would
// also find UI_tag_vip_12 and the names of the second stem.
inline constexpr char UI_TAG_VIP_[] = "UI_tag_vip_";      ///< stem
inline constexpr char UI_TAG_VIP_1_[] = "UI_tag_vip_1_";  ///< stem
inline constexpr char UI_MONEY_COIN_0_0000[] = "UI_money_coin_0_0000";
inline constexpr char UI_MONEY_GOLD_0_0000[] = "UI_money_gold_0_0000";
inline constexpr char UI_MONEY_GUILD_0_0000[] = "UI_money_guild_0_0000";
inline constexpr char UI_MONEY_ENERGY_0[] = "UI_money_energy_0_0000";
inline constexpr char UI_MONEY_MARK_0_[] = "UI_money_mark_0_0000";
inline constexpr char UI_MONEY_EXP_0[] = "UI_money_exp_0_0000";
inline constexpr char UI_ICON_0_0000[] = "UI_icon_0_0000";
inline constexpr char UI_ICON_1_0000[] = "UI_icon_1_0000";
// The number is appended as it is, with no padding: 4 gives UI_icon_bottom_4 and not
// UI_icon_bottom_0004. Padding it as for an atlas family would produce a different key.
inline constexpr char UI_ICON_BOTTOM_[] = "UI_icon_bottom_";  ///< stem
inline constexpr char UI_ICON_FRAME_0_[] = "UI_icon_frame_0_0000";
inline constexpr char UI_ICON_AVATARSTAR_0_000[] = "UI_icon_avatarStar_0_000";  ///< family
// Only two zeros are given, so two digits are needed to reach a four-digit frame number. Type 12
// gives UI_award_ui_type_0012, and type 7 has to go on as 07 to give UI_award_ui_type_0007. The
// soul stone family below has three zeros and takes one digit.
inline constexpr char UI_AWARD_UI_TYPE_[] = "UI_award_ui_type_00";              ///< family
inline constexpr char UI_SOULSTONE_UI_TYPE_[] = "UI_soulStone_ui_type_000";     ///< family
inline constexpr char UI_ICON_LOCK_0[] = "UI_icon_lock_0_0000";
inline constexpr char UI_ICON_LOCK_1[] = "UI_icon_lock_1_0000";
// These two are frames 0000 and 0001 of one picture. The 0 and 1 at the end of the constants are
// the frame numbers, unlike UI_ICON_LOCK_0 and UI_ICON_LOCK_1 above, where the digit names the
// picture and the frame stays 0000.
inline constexpr char UI_TAG_SELL_TO_BOOK_0[] = "UI_tag_sell_to_book_0000";
inline constexpr char UI_TAG_SELL_TO_BOOK_1[] = "UI_tag_sell_to_book_0001";
// The four full names and the prefix UI_MAGIC_MONEY_ after them reach the same frames: the prefix
// with 2 appended spells the text of UI_MAGIC_MONEY_0002. If the picture is renamed, all five have
// to change together, or fixed and computed lookups will part.
inline constexpr char UI_MAGIC_MONEY_0000[] = "UI_magic_money_0000";
inline constexpr char UI_MAGIC_MONEY_0001[] = "UI_magic_money_0001";
inline constexpr char UI_MAGIC_MONEY_0002[] = "UI_magic_money_0002";
inline constexpr char UI_MAGIC_MONEY_0003[] = "UI_magic_money_0003";
inline constexpr char UI_MAGIC_MONEY_[] = "UI_magic_money_000";  ///< family
inline constexpr char UI_MAGIC_ICON_[] = "UI_magic_icon_000";    ///< family
inline constexpr char UI_TXT_MAINFUN_[] = "UI_txt_mainFun_000";  ///< family
inline constexpr char UI_TAG_RIGHT_0[] = "UI_tag_right_0_0000";
inline constexpr char UI_TAG_LEADER_0_[] = "UI_tag_leader_0_000";  ///< family
inline constexpr char UI_HELP_STYLE_0[] = "UI_help_style_0_0000";
inline constexpr char UI_HELP_STYLE_1[] = "UI_help_style_1_0000";
inline constexpr char UI_ICON_FRAGMENT_[] = "UI_icon_fragment_0000";
inline constexpr char UI_SOULSTONE_ICON_0_[] = "UI_soulStone_icon_0_000";  ///< family
// The frame number follows the word directly, so the picture is UI_levelup and its frame is 0000.
inline constexpr char UI_LEVELUP[] = "UI_levelup0000";

// Start-up, server choice and new player
inline constexpr char UI_COLOR_0X00000000[] = "UI_color_0x00000000";  ///< start
// Digit 3 gives UI_service_icon_0003, the very text of UI_SERVICE_ICON_STAR_ below. That constant
// is a fixed member of this family, so renumbering the frames affects both.
inline constexpr char UI_SERVICE_ICON_[] = "UI_service_icon_000";     ///< family
inline constexpr char UI_SERVICE_ICON_STAR_[] = "UI_service_icon_0003";
inline constexpr char UI_MAIN_BG_MODIFIED_[] = "UI_main_bg_modified_0000";
inline constexpr char UI_LOADING_BG_MODIFIED_[] = "UI_loading_bg_modified_0000";
inline constexpr char UI_LOADING_BG_MODIFIED_BAR_[] = "UI_loading_bg_modified_bar_0000";
inline constexpr char UI_AD_[] = "UI_ad_0000";
// Digit 1 gives UI_selectService_btn_jryx_0001. The constant UI_SELECTSERVICE_BTN_JRYX_BG_ further
// down is not a member of this family, because "bg" stands where the family has its digits.
inline constexpr char UI_SELECTSERVICE_BTN_JRYX[] = "UI_selectService_btn_jryx_000";  ///< family
inline constexpr char UI_SELECTSERVICE_BTN_KSYX[] = "UI_selectService_btn_ksyx_0000";
inline constexpr char UI_SELECTSERVICE_BG_BACK_[] = "UI_selectService_bg_back_0000";
inline constexpr char UI_SELECTSERVICE_TXT_NAME_0000[] = "UI_selectService_txt_name_0000";
inline constexpr char UI_SELECTSERVICE_BTN_JRYX_BG_[] = "UI_selectService_btn_jryx_bg_0000";
// The 0 before the last underscore names the button and the appended digit picks its frame, so 3
// gives UI_regist_btn_0_0003. UI_REGIST_BTN_3_ below is another button, UI_regist_btn_3_0000.
inline constexpr char UI_REGIST_BTN_0_[] = "UI_regist_btn_0_000";  ///< family
inline constexpr char UI_REGIST_BTN_3_[] = "UI_regist_btn_3_0000";
inline constexpr char UI_MAIN_BG_MODIFIED_BAR_[] = "UI_main_bg_modified_bar_0000";
// Holds the same text as UI_REGIST_BTN_3_, so both show one frame, and replacing that picture
// changes both uses. The constants are still two arrays with different addresses, so code that
// compares names must compare the text.
inline constexpr char UI_BTN_HELP_CLOSE[] = "UI_regist_btn_3_0000";

// Heroes
inline constexpr char UI_LOVE_BG_[] = "UI_love_bg_0000";
inline constexpr char UI_LOVE_BAR_0_[] = "UI_love_bar_0_0000";
inline constexpr char UI_LOVE_BAR_1_[] = "UI_love_bar_1_0000";
inline constexpr char UI_BREED_BOOK[] = "UI_breed_book0000";
inline constexpr char UI_DN_BG_0_[] = "UI_dn_bg_0_0000";
inline constexpr char UI_DN_LOCK_[] = "UI_dn_lock_0000";
inline constexpr char UI_DN_TAG_[] = "UI_dn_tag_000";  ///< family
inline constexpr char UI_DN_ICON_STONE_[] = "UI_dn_icon_stone_0000";
// The capital A in Auras is part of the key, in this and the two names below.
inline constexpr char UI_AURAS_LOTTERY_BG_0_[] = "UI_Auras_lottery_bg_0_0000";
inline constexpr char UI_AURAS_LOTTERY_BAR_0_[] = "UI_Auras_lottery_bar_0_0000";
inline constexpr char UI_AURAS_LOTTERY_ARROW_0_[] = "UI_Auras_lottery_arrow_0_0000";
inline constexpr char UI_TALENT_BG[] = "UI_talent_bg";  ///< pack

// Equipment
inline constexpr char UI_EQUIP_RANDOM[] = "UI_equip_random_0000";
inline constexpr char UI_EQUIP_BG_3_[] = "UI_equip_bg_3_000";  ///< family
inline constexpr char UI_EQUIP_TAG_0_[] = "UI_equip_tag_0_0000";
// The 1 in the constant's name is the frame number: this is frame 0001 of the picture
// UI_equip_tag_0, whose frame 0000 is UI_EQUIP_TAG_0_. The two radio constants below are paired in
// the same way, so each pair has to stay in step if its picture is renamed.
inline constexpr char UI_EQUIP_TAG_1_[] = "UI_equip_tag_0_0001";
inline constexpr char UI_EQUIP_RADIO_0_[] = "UI_equip_radio_0_0000";
inline constexpr char UI_EQUIP_RADIO_1_[] = "UI_equip_radio_0_0001";
// Both remarks apply in turn. A whole number goes on first, so 2 gives UI_equip_light_2, and the
// result is then the prefix that the frames of that animation start with. The constant alone does
// not single out one animation.
inline constexpr char UI_EQUIP_LIGHT_[] = "UI_equip_light_";  ///< clip stem
inline constexpr char UI_EQUIP_BAR_1_[] = "UI_equip_bar_1_0000";
inline constexpr char UI_EQUIP_BTN_0_[] = "UI_equip_btn_0_0000";
inline constexpr char UI_EQUIP_BOX[] = "UI_equip_box_000";  ///< family

// Arenas, exchange and sale
inline constexpr char UI_TARIFF_TITLE_[] = "UI_tariff_title_000";  ///< family
inline constexpr char UI_TARIFF_BTN_[] = "UI_tariff_btn_0000";
// Background 0 is a pack picture whose name ends in the underscore, while backgrounds 1, 3 and 4
// are atlas frames ending in 0000. They come from different sources, so one cannot be derived from
// another by changing the digit.
inline constexpr char UI_PVP_BG_0_[] = "UI_pvp_bg_0_";  ///< pack
inline constexpr char UI_PVP_BG_1_[] = "UI_pvp_bg_1_0000";
inline constexpr char UI_PVP_BG_3_[] = "UI_pvp_bg_3_0000";
inline constexpr char UI_PVP_BG_4_[] = "UI_pvp_bg_4_0000";
// The first digit picks one of three families and the appended digit picks the frame in it: family
// 1 with digit 2 is UI_pvp_icon_1_0002. Swapping the two gives UI_pvp_icon_2_0001, which belongs
// to another family.
inline constexpr char UI_PVP_ICON_0_[] = "UI_pvp_icon_0_000";  ///< family
inline constexpr char UI_PVP_ICON_1_[] = "UI_pvp_icon_1_000";  ///< family
inline constexpr char UI_PVP_ICON_2_[] = "UI_pvp_icon_2_000";  ///< family
inline constexpr char UI_PVP_CHAOFAN_0_[] = "UI_pvp_chaofan_0_0000";
inline constexpr char UI_EXCHANGE_ICON_0_[] = "UI_exchange_icon_0_0000";
inline constexpr char UI_SALE_BG_2_[] = "UI_sale_bg_2_000";  ///< family

// Tournament
inline constexpr char UI_EXTREME_BG_004[] = "UI_extreme_bg_0040000";
// Split the digits as 005 and 0000: a three-digit picture number and then the frame number, with
// no underscore between them. The picture numbers in this group have gaps, going from 006 to 009
// and from 011 to 015, so they cannot be run through with a counter.
inline constexpr char UI_EXTREME_BG_005[] = "UI_extreme_bg_0050000";
inline constexpr char UI_EXTREME_BG_006[] = "UI_extreme_bg_0060000";
inline constexpr char UI_EXTREME_BG_009[] = "UI_extreme_bg_0090000";
inline constexpr char UI_EXTREME_BG_010[] = "UI_extreme_bg_0100000";
inline constexpr char UI_EXTREME_BG_011[] = "UI_extreme_bg_0110000";
inline constexpr char UI_EXTREME_BG_015[] = "UI_extreme_bg_0150000";
inline constexpr char UI_EXTREME_BG_016[] = "UI_extreme_bg_0160000";
inline constexpr char UI_EXTREME_BG_017[] = "UI_extreme_bg_0170000";
// The constants of this group say BG, but the values name lines. In UI_line_g_00000 the first 0 is
// the line's index and the other four are the frame number, so index 2 is UI_line_g_20000.
inline constexpr char UI_EXTREME_BG_g0[] = "UI_line_g_00000";
inline constexpr char UI_EXTREME_BG_g1[] = "UI_line_g_10000";
inline constexpr char UI_EXTREME_BG_g2[] = "UI_line_g_20000";
inline constexpr char UI_EXTREME_BG_y0[] = "UI_line_y_00000";
inline constexpr char UI_EXTREME_BG_y1[] = "UI_line_y_10000";
inline constexpr char UI_EXTREME_BG_y2[] = "UI_line_y_20000";
// The constant's name ends in three zeros, but the value has the full frame number, 007 and then
// 0000. It is complete and takes no digit.
inline constexpr char UI_EXTREME_BTN_007000[] = "UI_extreme_btn_0070000";
inline constexpr char UI_EXTREME_BTN_008000[] = "UI_extreme_btn_0080000";
// Here an underscore separates the picture number from the frame number, unlike the names such as
// UI_extreme_bg_0040000 above. The two ways of writing are different keys and cannot be exchanged.
inline constexpr char UI_EXTREME_BG_0_[] = "UI_extreme_bg_0_0000";
inline constexpr char UI_EXTREME_BG_1_[] = "UI_extreme_bg_1_0000";

// Bosses
inline constexpr char UI_BOSS_BTN_FIGHT_[] = "UI_boss_btn_fight_0000";
inline constexpr char UI_BOSS_REBORN_[] = "UI_boss_reborn_0000";
inline constexpr char UI_BOSS_REBORN_SUPER_[] = "UI_boss_reborn_super_0000";
inline constexpr char UI_BOSS_UI_0_[] = "UI_boss_ui_0_0000";
inline constexpr char UI_BOSS_TITLE_0_[] = "UI_boss_title_0_0000";
inline constexpr char UI_BOSS_BG_0_[] = "UI_boss_bg_0_0000";
inline constexpr char UI_BOSS_BG_1_[] = "UI_boss_bg_1_";  ///< pack
inline constexpr char UI_BOSS_BG_5_[] = "UI_boss_bg_5_0000";
inline constexpr char UI_BOSS_BG_7_[] = "UI_boss_bg_7_0000";
inline constexpr char UI_BOSS_BG_8_[] = "UI_boss_bg_8_0000";
inline constexpr char UI_BOSS_BG_9_[] = "UI_boss_bg_9_0000";
inline constexpr char UI_BOSS_BLOOD_BG_[] = "UI_boss_blood_bg_0000";
inline constexpr char UI_BOSS_BLOOD_BAR_[] = "UI_boss_blood_bar_0000";
inline constexpr char UI_BOSS_BAR_LIGHT_0_[] = "UI_boss_bar_light_0_0000";
inline constexpr char UI_BOSS_AD_0_[] = "UI_boss_ad_0_0000";
inline constexpr char UI_BOSS_CLIP_4_[] = "UI_boss_clip_4_0000";
// Used as a prefix for a series of frames, while UI_BOSS_CLIP_4_ above is one finished frame in
// spite of "clip" in its name. Looking this one up as a single picture would ask for a name
// without a frame number.
inline constexpr char UI_BOSS_CLIP_2_[] = "UI_boss_clip_2_";  ///< clip
// BOSS_GUILD is in capitals inside the value too, unlike the other boss pictures, and body and
// head are in small letters.
inline constexpr char UI_BOSS_GUILD_BODY[] = "UI_BOSS_GUILD_body0000";
inline constexpr char UI_BOSS_GUILD_HEAD[] = "UI_BOSS_GUILD_head0000";

// Events and wild area
inline constexpr char UI_ACTIVITY_BTN_BG_0[] = "UI_activity_btn_bg_0_0000";
inline constexpr char UI_ACTIVITY_BG_1_[] = "UI_activity_bg_1_0000";
inline constexpr char UI_ACTIVITY_BG_4_[] = "UI_activity_bg_4_0000";
inline constexpr char UI_BOX_KEY_SEA_[] = "UI_box_key_sea_";       ///< pack
// The zeros belong to the stem and the whole number goes behind them: 2 gives
// UI_box_key_boat_0002, and 12 gives UI_box_key_boat_00012 rather than a number cut to four
// digits.
inline constexpr char UI_BOX_KEY_BOAT_[] = "UI_box_key_boat_000";  ///< pack stem
inline constexpr char UI_BOX_KEY_BOX_[] = "UI_box_key_box_0000";
inline constexpr char UI_EXPLOR_GIFT[] = "UI_explor_gift_000";  ///< family
inline constexpr char UI_BOX_KEY_KEY_[] = "UI_box_key_key_0000";
inline constexpr char UI_BOX_KEY_CLIPBOXOPEN_[] = "UI_box_key_clipBoxOpen_";  ///< pack stem
// There is no underscore at the end, so the number follows the word directly: 1 gives
// UI_box_RouletteRobot1. The stem above ends in an underscore and gives UI_box_key_clipBoxOpen_1.
inline constexpr char UI_BOX_KEY_ROULETTE_ROBOT_[] = "UI_box_RouletteRobot";  ///< pack stem
inline constexpr char UI_BOX_KEY_EXCHANGE_BTN_0_[] = "UI_box_key_exchange_btn_0_0000";
inline constexpr char UI_FUND_FONT[] = "UI_fund_font";  ///< pack
inline constexpr char UI_EXPEDITION_BTN_[] = "UI_expedition_btn_0000";
inline constexpr char UI_ACTIVITY_TIME_[] = "UI_activity_time_0000";
// A constant that starts with PNG_ is not bound to be a pack picture. This one and the next are
// atlas frames, while PNG_BG_EXPLORATION further down is in the packs; go by the remark, not by
// the prefix.
inline constexpr char PNG_BREED_JUG[] = "UI_sign_jug_0000";
inline constexpr char PNG_BREED_JUG_1[] = "UI_sign_jug_1_0000";
inline constexpr char UI_SIGN_EXP_0_[] = "UI_sign_exp_0_0000";
inline constexpr char UI_SIGN_EXP_1_[] = "UI_sign_exp_1_0000";
// Several names here begin with another whole name: UI_roulette_bg also starts
// UI_roulette_bg_award_0000, and UI_roulette_bar starts UI_roulette_bar_bg. They have to be
// matched in full, since a prefix match could pick the wrong picture.
inline constexpr char UI_ROULETTE_BG[] = "UI_roulette_bg";          ///< pack
inline constexpr char UI_ROULETTE_BAR[] = "UI_roulette_bar";        ///< pack
inline constexpr char UI_SPEND_RANK_BAR[] = "UI_spend_rank_bar";    ///< pack
inline constexpr char UI_ROULETTE_BAR_BG[] = "UI_roulette_bar_bg";  ///< pack
inline constexpr char UI_ROULETTE_T_BG_[] = "UI_roulette_t_bg_0000";
inline constexpr char UI_ROULETTE_T_FREE_[] = "UI_roulette_t_free_0000";
inline constexpr char UI_ROULETTE_AWARD_1_[] = "UI_roulette_award_1_0000";
inline constexpr char UI_ROULETTE_AWARD_2_[] = "UI_roulette_award_2_0000";
inline constexpr char UI_ROULETTE_BG_AWARD_[] = "UI_roulette_bg_award_0000";
inline constexpr char UI_ROULETTE_BG_AWARD_ITEM_[] = "UI_roulette_bg_award_item_0000";
inline constexpr char UI_GAMBLE_CLIP_BG_0_[] = "UI_gamble_clip_bg_0_0000";
inline constexpr char UI_GAMBLE_BG_0_[] = "UI_gamble_bg_0_0000";
// Person 0 is animated and this is the prefix of its frames. Person 1 below is one still frame
// with its number already in place, so the two need different handling.
inline constexpr char UI_GAMBLE_CLIP_PERSON_0_[] = "UI_gamble_clip_person_0_";  ///< clip
inline constexpr char UI_GAMBLE_CLIP_PERSON_1_[] = "UI_gamble_clip_person_1_0000";
inline constexpr char UI_GAMBLE_CLIP_CARD_000[] = "UI_gamble_clip_card_000";  ///< family
inline constexpr char UI_GAMBLE_CLIP_LIGHT_1_[] = "UI_gamble_clip_light_1_0000";
inline constexpr char UI_WELFARE_BG_[] = "UI_welfare_bg_000";      ///< family
inline constexpr char UI_WELFARE_GIFT_[] = "UI_welfare_gift_000";  ///< family
inline constexpr char UI_ACTIVITY_BTN_SALE_[] = "UI_activity_btn_sale_0000";
inline constexpr char UI_ACTIVITY_BTN_WELFARE_[] = "UI_activity_btn_welfare_0000";
inline constexpr char PNG_BG_EXPLORATION[] = "UI_exploration";                  ///< pack
inline constexpr char PNG_MAP_BG_EXPLORATION[] = "UI_map_exploration";          ///< pack
// Building 4 is UI_exploration_building_4. The background UI_exploration is a separate pack
// picture, though its name is the beginning of this stem.
inline constexpr char UI_EXPLORATION_BUILDING_[] = "UI_exploration_building_";  ///< pack stem
inline constexpr char UI_BTN_CHECKINFUN[] = "UI_checkin_0000";
inline constexpr char UI_CHECKIN_OK_[] = "UI_checkin_ok_0000";
inline constexpr char UI_CHECKIN_VIPINFO_[] = "UI_checkin_vipinfo_0000";
inline constexpr char UI_CHECKIN_BOX[] = "UI_checkin_box0000";

// Guild
inline constexpr char UI_GUILDBOSS_TITLE_0_[] = "UI_guildBoss_title_0_0000";
inline constexpr char UI_GUILDBOSS_TITLE_1_[] = "UI_guildBoss_title_1_0000";
inline constexpr char UI_GUILDPVP_BG_1_[] = "UI_guildPVP_bg_1_";  ///< pack
inline constexpr char UI_GUILDSHOP_BG_1_[] = "UI_guildShop_bg_0_0000";
inline constexpr char UI_GUILD_BG_1_[] = "UI_guild_bg_1_0000";
inline constexpr char UI_GUILD_BG_2_[] = "UI_guild_bg_2_0000";
inline constexpr char UI_GUILD_BG_3_[] = "UI_guild_bg_3_0000";
inline constexpr char UI_GUILD_BG_4_[] = "UI_guild_bg_4_0000";
inline constexpr char UI_GUILD_BG_5_[] = "UI_guild_bg_5_0000";
inline constexpr char UI_GUILD_BG_6_[] = "UI_guild_bg_6_0000";
inline constexpr char UI_GUILD_BG_7_[] = "UI_guild_bg_7_0000";
// The value calls this a bar and the constant calls it red. The four constants of this group say
// NEW, but the keys themselves have no such word, so search the atlas by value.
inline constexpr char UI_GUILD_SHOP_NEW_RED[] = "UI_guildShop_bar_0_0000";
inline constexpr char UI_GUILD_SHOP_NEW_BOX[] = "UI_guildShop_box_0_0000";
inline constexpr char UI_GUILD_SHOP_NEW_TITLE0[] = "UI_guildShop_title_0_0000";
inline constexpr char UI_GUILD_SHOP_NEW_TITLE1[] = "UI_guildShop_title_1_0000";
inline constexpr char UI_GUILD_FOUND_TITLE0[] = "UI_found_guild_title_0_0000";
inline constexpr char UI_GUILDBATTLE_LOSE_0_[] = "UI_guildBattle_lose_0_0000";
inline constexpr char UI_GUILDBATTLE_WIN_0_[] = "UI_guildBattle_win_0_0000";
inline constexpr char UI_GUILDSHOP_BG_2_[] = "UI_guildShop_bg_2_0000";
inline constexpr char UI_GUILDSHOP_BG_3_[] = "UI_guildShop_bg_3_0000";
inline constexpr char UI_GUILDMONEY_ENERGY_0_[] = "UI_guildMoney_energy_0_0000";
inline constexpr char UI_GUILDMONEY_POWER_0_[] = "UI_guildMoney_power_0_0000";
inline constexpr char UI_RESEARCH_MONEY_[] = "UI_research_money_0_000";  ///< family
inline constexpr char UI_CONTRIBUTION_0_[] = "UI_contribution_icon_0_0000";
// As with UI_AWARD_UI_TYPE_, two digits complete the frame number. Logo 5 has to be appended as 05
// for UI_guild_logo_0005, and logo 10 gives UI_guild_logo_0010.
inline constexpr char UI_GUILD_LOGO_[] = "UI_guild_logo_00";  ///< family
inline constexpr char UI_GUILDCREDIT_ICON_0_[] = "UI_guildCredit_icon_0_0000";

// Chat
inline constexpr char UI_CHATBG_[] = "UI_chatbg_000";        ///< family
inline constexpr char UI_CHATTOPBG_[] = "UI_chatTopbg_000";  ///< family

// Hub buildings
inline constexpr char UI_MAIN_EQUIP_BG[] = "UI_equip_bg";      ///< pack
inline constexpr char UI_MAIN_SHOP_BG[] = "UI_shop_bg";        ///< pack
inline constexpr char UI_MAIN_ALCHEMY_BG[] = "UI_alchemy_bg";  ///< pack
// One atlas frame, although "clip" is in its name and the three names above it are pack pictures.
inline constexpr char UI_MAIN_CLIP_CASINO_0_[] = "UI_main_clip_casino_0_0000";

// Screen animations
inline constexpr char UI_FRAMECLIP_FIRE_[] = "UI_frameClip_fire_";          ///< clip
inline constexpr char UI_FRAMECLIP_GEM_[] = "UI_frameClip_gem_";            ///< clip
inline constexpr char UI_FRAMECLIP_STARUP_B_[] = "UI_frameClip_starUp_b_";  ///< clip
// The final digit belongs to the name of the animation and is not the start of a frame number. A
// and E each have two animations, told apart by that digit, while C and D have one prefix ending
// in an underscore.
inline constexpr char UI_FRAMECLIP_LIGHT_A_1[] = "UI_frameClip_light_a_1";  ///< clip
inline constexpr char UI_FRAMECLIP_LIGHT_A_2[] = "UI_frameClip_light_a_2";  ///< clip
inline constexpr char UI_FRAMECLIP_LIGHT_C_[] = "UI_frameClip_light_c_";    ///< clip
inline constexpr char UI_FRAMECLIP_LIGHT_D_[] = "UI_frameClip_light_d_";    ///< clip
inline constexpr char UI_FRAMECLIP_LIGHT_E_1[] = "UI_frameClip_light_e_1";  ///< clip
inline constexpr char UI_FRAMECLIP_LIGHT_E_2[] = "UI_frameClip_light_e_2";  ///< clip

// Pack images and start textures with other names
inline constexpr char UI_IMG_INDEX_BG[] = "ui_img_index_bg";                ///< start
inline constexpr char UI_IMG_BACKGROUND[] = "png_bg_ui";                    ///< pack
inline constexpr char PNG_BG_AVATAR[] = "png_bg_avatar";                    ///< pack
// Found under its registered name ui_logo, so it depends on the start-up registration and not on
// an atlas or pack. The name used there and this value have to stay the same.
inline constexpr char UI_LOGO_TULNAR_[] = "ui_logo";                        ///< start
inline constexpr char PIC_SIGN_BG_0[] = "pic_sign_bg_0";                    ///< pack
inline constexpr char PNG_ACTIVITY_BG[] = "png_activity_bg";                ///< pack
// Complete as it is, in spite of the underscore at the end. Appending 2 would give the text of
// PIC_GROUPBUY_BG_2, which is a separate entry, as is PIC_GROUPBUY_BG_1 at the end of this
// section.
inline constexpr char PIC_GROUPBUY_BG_[] = "pic_groupBuy_bg_";              ///< pack
inline constexpr char PIC_GROUPBUY_BG_2[] = "pic_groupBuy_bg_2";            ///< pack
inline constexpr char PIC_EXPEDITION_BG_0[] = "pic_expedition_bg_0";        ///< pack
inline constexpr char PIC_EXPEDITION_BG_1[] = "pic_expedition_bg_1";        ///< pack
inline constexpr char PIC_MORPH_BG_0[] = "pic_morph_bg_0";                  ///< pack
inline constexpr char PIC_EXTREME_BG_0[] = "pic_extreme_bg_0";              ///< pack
inline constexpr char PNG_TEAM_APPEND_BG[] = "png_team_append_bg";          ///< pack
inline constexpr char PIC_GAMBLE_BG_0[] = "pic_gamble_bg_0";                ///< pack
inline constexpr char PNG_BG_CENTER_MAIN[] = "png_bg_center_main_";         ///< pack
inline constexpr char PNG_BOXKEY_BG_0[] = "png_boxKey_bg_0";                ///< pack
inline constexpr char UI_WAR_FOG[] = "pic_war_fog";                         ///< pack
// This is png_alchemy_bg, a different picture from the UI_alchemy_bg of UI_MAIN_ALCHEMY_BG. The
// similar constants are not interchangeable.
inline constexpr char PANEL_EQUIPALCHEMY_BG[] = "png_alchemy_bg";           ///< pack
inline constexpr char TALENT_CLIP1[] = "Talent_clip1";                      ///< pack
inline constexpr char TALENT_CLIP2[] = "Talent_clip2";                      ///< pack
inline constexpr char PIC_NOTIFICATION_BG[] = "pic_notification_bg";        ///< pack
inline constexpr char PNG_ACTIVITY_TIME_BG[] = "png_activity_Time_bg";      ///< pack
inline constexpr char PNG_ACTIVITY_AVATAR_BG[] = "png_activity_avatar_bg";  ///< pack
inline constexpr char PIC_GROUPBUY_BG_1[] = "pic_groupBuy_bg_1";            ///< pack

// The message ids of the big words shown over the screen
inline constexpr int UI_BETTER_A_WORDS = 50003;
// The ids have gaps at 50008, 50009 and 50015, so a word cannot be picked by counting on from the
// first id.
inline constexpr int UI_BETTER_B_WORDS = 50004;
inline constexpr int UI_LV_MAX_WORDS = 50005;
// For levels the "max" id comes before the "up" id, while for skills and love it comes after.
// Adding 1 to the "up" id works for UI_SKILL_UP_WORDS, 50010 to 50011, but here it leads from
// 50006 to 50007, which is UI_STAR_UP_WORDS.
inline constexpr int UI_LV_UP_WORDS = 50006;
inline constexpr int UI_STAR_UP_WORDS = 50007;
inline constexpr int UI_SKILL_UP_WORDS = 50010;
inline constexpr int UI_SKILL_MAX_WORDS = 50011;
inline constexpr int UI_LOVE_UP_WORDS = 50012;
inline constexpr int UI_LOVE_MAX_WORDS = 50013;
inline constexpr int UI_BOOK_UP_WORDS = 50014;
inline constexpr int UI_MORPH_UP_WORDS = 50016;
inline constexpr int UI_KILL_WORDS = 50017;

// Chat channels
inline constexpr char CHAT_ALL_ZONE[] = "chat_all_zone";
// The channels are told apart by text, so a received name has to be compared as a string; a switch
// over these constants is not possible. The whole text counts, since chat_zone and chat_all_zone
// share their ending.
inline constexpr char CHAT_ZONE[] = "chat_zone";
inline constexpr char CHAT_PRIVATE[] = "chat_private";
inline constexpr char CHAT_GUILD[] = "chat_guild";

// Other keys
inline constexpr char WEB_NAME_BG[] = "_web_name_bg_";
// A plain word without a prefix or number, so it is easily repeated by chance. Another object
// given the name "avatar" in the same place could be found instead of the intended one.
inline constexpr char AVATAR[] = "avatar";

}  // namespace GlobalConstUIName
