#pragma once

/// The names of the events on the global bus, `GlobalData::$mEventDispatcher`. They are compared letter for letter.
///
/// An event carries a `Value` or nothing. One that carries an object of the client is declared by its feature as
/// `EventName<EventWith<Content>>{MainEvent::NAME}`.
namespace MainEvent {

// Stage switch and battles
inline constexpr char STAGE_GAME[] = "stage_game";
inline constexpr char STAGE_UI[] = "stage_ui";
inline constexpr char STAGE_CHANGEUSERDATAFORSTAGE[] = "stage_onChangeUserDataForStage";
inline constexpr char AUTO_OFF[] = "autoOff";
inline constexpr char UPDATE_FIGHTAWARD[] = "update_fightaward";
inline constexpr char CHECK_IS_LV[] = "check_is_lv";
inline constexpr char UPDATE_GAME_END_AWARD[] = "update_game_end_award";

// Hub, login and help
inline constexpr char UPDATE_CENTER_MAIN_TEAMSET[] = "update_center_main_teamset";
inline constexpr char UPDATE_CENTER_AVATAR[] = "update_center_avatar";
inline constexpr char UPDATE_MAIL_TAG[] = "update_mail_tag";
inline constexpr char UPDATE_CHECK_IN[] = "update_check_in";
inline constexpr char UPDATE_CHAT[] = "update_chat";
inline constexpr char UPDATE_CHAT_SERVER[] = "update_chat_server";
inline constexpr char LOGIN_STATUS_OUT[] = "login_status_out";
inline constexpr char UPDATE_SERVICE_CHANGE[] = "update_service_change";
inline constexpr char UPDATE_HELE_COMMENT_GIFT_FUN[] = "update_hele_comment_gift_fun";

// Campaign and line-up
inline constexpr char UPDATE_PVE_BATTLE[] = "update_pve_battle";
inline constexpr char UPDATE_PVE_COMBAT[] = "update_pve_combat";
inline constexpr char UPDATE_PVE_COMBAT_LIST[] = "update_pve_combat_list";
inline constexpr char UPDATE_PVE_FRIEND[] = "update_pve_friend";
inline constexpr char UPDATE_PVE_DRAG[] = "update_pve_drag";
inline constexpr char UPDATE_PVE_DRAG_AVATAR[] = "update_pve_drag_avatar";
inline constexpr char START_PVE_DRAG[] = "start_pve_drag";
inline constexpr char UPDATE_TEAM_PK_LIST[] = "update_team_pk_list";
inline constexpr char UPDATE_DN_TEAM_UI[] = "update_dn_team_ui";

// Teams
inline constexpr char CHANGE_TEAM_MEMBER[] = "change_team_member";
inline constexpr char CHANGE_TEAM_MEMBER_LOCK[] = "change_team_member_lock";
inline constexpr char CHANGE_TEAM_MEMBER_OTHER[] = "change_team_member_other";
inline constexpr char PANEL_DETAILALL_CLOSE[] = "panel_detailall_close";
inline constexpr char UPDATE_TEAM_AVATAR_LIST[] = "update_team_avatar_list";
inline constexpr char UPDATE_TEAM_DN_CHANGE[] = "update_team_dn_change";
inline constexpr char UPDATE_TEAM_DN_CHANGE_ONLY[] = "update_team_dn_change_only";
inline constexpr char UPDATE_TEAM_ITEM_SELECTED[] = "update_team_item_selected";
inline constexpr char UPDATE_TEAM_POWER[] = "update_team_power";
inline constexpr char UPDATE_PANELEQUIP[] = "update_panelequip";

// Heroes
inline constexpr char UPDATE_AVATAR_SELL[] = "update_avatar_sell";
inline constexpr char UPDATE_AVATAR_SELL_DATA[] = "update_avatar_sell_data";
inline constexpr char UPDATE_AVATAR_BETTER[] = "update_avatar_better";
inline constexpr char UPDATE_AVATAR_BETTER_START[] = "update_avatar_better_start";
inline constexpr char UPDATE_AVATAR_BETTER_DATA[] = "update_avatar_better_data";
inline constexpr char UPDATE_AVATAR_STARUP[] = "update_avatar_starup";
inline constexpr char UPDATE_AVATAR_STARUP_START[] = "update_avatar_starup_start";
inline constexpr char UPDATE_AVATAR_FOSTER[] = "update_avatar_foster";
inline constexpr char UPDATA_AVATAR_TALENT_INFO[] = "uptata_avatar_talent_info";

// Equipment
inline constexpr char UPDATE_EQUIP_LIST_DATA[] = "update_equip_list_data";
inline constexpr char UPDATE_EQUIP_SELL_DATA[] = "update_equip_sell_data";
inline constexpr char UPDATE_BOOK_SELECTED_DATA[] = "update_book_selected_data";
inline constexpr char UPDATE_BOOK_LIST[] = "update_book_list";
inline constexpr char UPDATE_PANEL_EQUIPBASE_INDEX[] = "update_panel_equipbase_index";
inline constexpr char UPDATE_FRAGMENT_LIST[] = "update_fragment_list";
inline constexpr char UPDATE_FRAGMENT_CHILD[] = "update_fragment_child";
inline constexpr char UPDATE_EQUIPSOUL_LIST[] = "update_equipsoul_list";
inline constexpr char UPDATE_AVATARSOUL_LIST[] = "update_avatarsoul_list";
inline constexpr char UPDATE_SOULSHOP_LIST[] = "update_soulshop_list";
inline constexpr char SELECT_ALCHEMY_STUFF[] = "select_alchemy_stuff";
inline constexpr char UPDATE_ALCHEMY_SELECT[] = "update_alchemy_select";

// Arenas and tournament
inline constexpr char UPDATE_PANELPVPELITEBET[] = "update_PanelPVPEliteBet";
inline constexpr char UPDATE_PANELPVPFLOWER[] = "update_PanelPVPFlower";
inline constexpr char UPDATE_PANELPVPAWARD[] = "update_PanelPVPAward";
inline constexpr char UPDATE_EXTREME_BETUI[] = "update_betui";
inline constexpr char UPDATE_EXTREME_UPDATETIME[] = "update_timer";
inline constexpr char UPDATE_EXTREME_UPDATESIGNUP[] = "update_signup";
inline constexpr char UPDATE_PVPELITE_UPDATEAWARD[] = "update_pvpelite_updateaward";
inline constexpr char UPDATE_TEAM_SELECT[] = "update_team_select";
inline constexpr char UPDATE_TEAM_SELECT_UP_CLICK[] = "update_team_select_up_click";
inline constexpr char UPDATA_BATTLE_OF_THE_PEAK_DEFENSE[] = "updata_battle_of_the_peak_defense";

// Friends, chat and mail
inline constexpr char UPDATE_SOCIAL_FRIEND[] = "update_social_friend";
inline constexpr char UPDATE_SOCIAL_FRIEND_DEL[] = "update_social_friend_del";
inline constexpr char UPDATE_SOCIAL_FRIEND_RECEIVE[] = "update_social_friend_receive";
inline constexpr char UPDATE_SOCIAL_SEARCH[] = "update_social_search";
inline constexpr char UPDATE_SOCIAL_SEARCH_OK[] = "update_social_search_ok";
inline constexpr char UPDATE_SOCIAL_REQUEST[] = "update_social_request";
inline constexpr char UPDATE_SOCIAL_MAIL[] = "update_social_mail";
inline constexpr char UPDATE_FRIEND_TAG[] = "update_friend_tag";
inline constexpr char UPDATE_SHOW_CHATWORDS[] = "update_show_chatwords";
inline constexpr char SEND_PRIVATECHAT_USERDATA[] = "send_privatechat_userdata";
inline constexpr char UPDATE_SHOW_BLACKLIST[] = "update_show_blacklist";

// Guild
inline constexpr char UPDATE_GUILD_MEMBER_LIST[] = "update_guild_member_list";
inline constexpr char UPDATE_GUILD_FRIEND_LIST[] = "update_guild_friend_list";
inline constexpr char UPDATE_AVATARSOUL_TAG[] = "update_avatarsoul_tag";
inline constexpr char UPDATA_GUILD_WORSHIP[] = "updata_guild_worship";
inline constexpr char UPDATA_GUILD_ICON[] = "updata_guild_icon";
inline constexpr char UPDATA_MANAGER[] = "updata_manager";
inline constexpr char UPDATA_GUILD_SHOP_LIST[] = "updata_guild_shop_list";
inline constexpr char UPDATA_GUILD_STUDY[] = "updata_guild_study";
inline constexpr char UPDATA_EXCHANGE_NUM[] = "updata_exchange_num";
inline constexpr char UPDATA_GUILD_CONTRIBUTE[] = "updata_guild_contribute";
inline constexpr char UPDATE_GUILD_UPDATE[] = "update_guild_update";
inline constexpr char UPDATE_GUILD_RESEARCH[] = "update_guild_research";
inline constexpr char UPDATE_GUILD_REPLACE[] = "update_guild_replace";
inline constexpr char UPDATE_GUILD_SELECT_SKILL[] = "update_guild_select_skill";

// Shop, draws and payment
inline constexpr char UPDATE_SHOP_COIN[] = "update_shop_coin";
inline constexpr char UPDATE_PAY[] = "update_pay";
inline constexpr char UPDATE_CASION_COIN[] = "update_casion_coin";
inline constexpr char UPDATE_GROUPON_BUY_COIN[] = "update_groupon_buy_coin";
inline constexpr char UPDATE_SHOP_LIST[] = "update_shop_list";
inline constexpr char UPDATE_COIN[] = "update_coin";
inline constexpr char UPDATE_SHOP_VIP_INFO[] = "update_shop_vip_info";
inline constexpr char SHOW_VIP_INFO[] = "show_vip_info";
inline constexpr char UPDATE_VIP_GIFT[] = "update_vip_gift";
inline constexpr char UPDATA_VIP_CHOUJIANG_FUSH[] = "updata_vip_choujiang_fush";
inline constexpr char UPDATE_CASINO_RESULT[] = "update_casino_result";
inline constexpr char UPDATE_CASINO_A[] = "update_casino_A";
inline constexpr char UPDATE_CASINO_FREE_A[] = "update_casino_free_A";
inline constexpr char UPDATE_CASINO_B[] = "update_casino_B";
inline constexpr char UPDATE_CASINO_FREE_B[] = "update_casino_free_B";
inline constexpr char UPDATE_CASINO_VIP[] = "update_casino_VIP";
inline constexpr char UPDATE_CASINO_FREE_VIP[] = "update_casino_free_VIP";
inline constexpr char UPDATE_CASINO_NUM[] = "update_casion_num";

// Activities and events
inline constexpr char UPDATE_GAME_ACTIVITY_FUN[] = "update_game_activity_fun";
inline constexpr char UPDATE_AVATAR_AWARD[] = "update_avatar_award";
inline constexpr char UPDATE_ACTIVITY_FUN_TASK_NUM[] = "update_activity_fun_task_num";
inline constexpr char UPDATE_ACTIVITY_RANK_ID[] = "update_activity_rank_id";
inline constexpr char UPDATE_AVATAR_AWARD_RANK_LV[] = "update_avatar_award_rank_lv";
inline constexpr char UPDATE_ACTIVITY_FUN_ROULETTE[] = "update_activity_fun_roulette";
inline constexpr char UPDATE_ACTIVITY_FUN_SPENDRANK[] = "update_activity_fun_SpendRank";
inline constexpr char UPDATE_PANEL_WELFAREINFO[] = "update_panel_welfareinfo";
inline constexpr char UPDATE_GROUP_BUY[] = "update_group_buy";
inline constexpr char UPDATE_ACTIVITY_SCORE[] = "update_activity_score";
inline constexpr char UPDATE_ACTIVITY_TIME_AVATAR[] = "update_activity_time_avatar";

// Wild area
inline constexpr char UPDATE_EXPLORATION_SELECT_AVATAR[] = "update_exploration_select_avatar";
inline constexpr char SELECT_EXPLORATION_SELECT_AVATAR[] = "select_exploration_select_avatar";
inline constexpr char SET_START_EXPLORATION_PRO_AVATAR[] = "set_start_exploration_pro_avatar";
inline constexpr char UPDATE_EXPLORATION_FRESH_COUNT[] = "update_exploration_fresh_count";
inline constexpr char UPDATE_EXPLORATION_FRESH_STAGE[] = "update_exploration_fresh_stage";
inline constexpr char UPDATE_EXPEDITION_DATA[] = "update_expedition_data";
inline constexpr char UPDATE_PANELACTIVITYEXPEDITION_UI[] = "update_PanelActivityExpedition_ui";

// Screen frames and pop-ups
inline constexpr char CLOSE_PANEL_SELF[] = "close_panel_self";
inline constexpr char CLOSE_POPBLACK_SELF[] = "close_popblack_self";
inline constexpr char POP_LAYOUT_Y_IS_OK[] = "pop_layout_y_is_ok";

// Not events: the kinds of fight that STAGE_GAME names in its field "fun"
inline constexpr char FIGHT_AUTO[] = "auto";
inline constexpr char FIGHT_REPLAY[] = "replay";
inline constexpr char FIGHT_LOAD_PVP[] = "loadPVP";
inline constexpr char FIGHT_LOAD_EXTREME[] = "loadExtreme";
inline constexpr char FIGHT_LOAD_PVP_BATTLE[] = "loadPVP15";
inline constexpr char FIGHT_LOAD_GUILD[] = "guild";

}  // namespace MainEvent
