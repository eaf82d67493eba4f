/*
 * Lists requests that the client can send, as constants that are called like functions. Each
 * Operation holds only a method name, and calling it passes that name, the parameters and the
 * reply handlers on to SendAndSelect, so the constants keep no state between calls. A constant is
 * usually named send_ plus its method with the dot as an underscore, so user.star_up is
 * send_user_star_up, but a number of entries depart from this. The last part names the background
 * methods, which isIgnored looks up by their exact text.
 */
#pragma once

#include <array>
#include <string_view>

#include "net/request_layer.h"

/// One thing that the client can ask of the server. Calling it sends it, with the reply's two halves passed apart:
/// what it changes in the record, which always runs, and what it shows, which runs only while its screen is on stage.
///
///     SendServiceAMFFun::send_user_star_up(Value::object({{"aid", key}}), storeStarUp, drawOn(this,
///     &PanelStar::show));
///
/// See `SendAndSelect::sendAndSelectService`.
struct Operation {
    // A view, not a copy, so the text must outlive the operation. The string literals below live
    // as long as the program, which also lets the constants be constexpr.
    std::string_view method;

    // Const, since the catalogue's entries are constants. Every argument may be left out: an
    // operation called with empty brackets sends default parameters and passes empty handlers. An
    // undo given to this overload comes fourth, after a drawing half or an empty pair of braces.
    void operator()(const Value& params = {}, RecordHalf record = {}, DrawingHalf draw = {}, Undo undo = {}) const;
    // For a request that has something to undo but nothing to draw. With three arguments the type
    // of the third picks the overload, a DrawingHalf the one above and an Undo this one, so the
    // argument has to show which of the two it is.
    void operator()(const Value& params, RecordHalf record, Undo undo) const;
};

/// The catalogue of server operations. Method names are the server's, misspellings included.
namespace SendServiceAMFFun {

// System
inline constexpr Operation send_get_config{"sys.get_config"};
// The sys methods drop their group from the constant's name: sys.get_token is send_get_token, not
// send_sys_get_token. Being inline, each constant is one object across the program, however many
// sources include this header.
inline constexpr Operation send_get_token{"sys.get_token"};
// The exception in this group: the constant says user, but the method sent is sys.get_user_zone.
// Changing the prefix to match the constant would ask for a different method.
inline constexpr Operation send_user_get_user_zone{"sys.get_user_zone"};
inline constexpr Operation send_if_music{"sys.if_music"};

// Login, account and guide
inline constexpr Operation send_user_login{"user.login"};
// A method of its own beside user.login; the doubled l is part of the name sent and tells the two
// apart.
inline constexpr Operation send_user_llogin{"user.llogin"};
inline constexpr Operation send_user_register{"user.register"};
inline constexpr Operation send_user_default_register{"user.default_register"};
inline constexpr Operation send_user_bind{"user.bind"};
inline constexpr Operation send_user_change_password{"user.change_password"};
inline constexpr Operation send_user_get_uname{"user.get_uname"};
inline constexpr Operation send_user_init_user{"user.init_user"};
inline constexpr Operation send_user_do_guide{"user.do_guide"};

// Teams, campaign and fight records
inline constexpr Operation send_user_fix_team{"user.fix_team"};
inline constexpr Operation send_user_dn_unlock{"user.dn_unlock"};
inline constexpr Operation send_user_dn_lvup{"user.dn_lvup"};
inline constexpr Operation send_user_online_user{"user.online_user"};
inline constexpr Operation send_user_full_energy{"user.full_energy"};
inline constexpr Operation send_user_get_pass_battle_gift{"user.get_pass_battle_gift"};
// The suffix main is only in the constant. The method is plain user.pk_combat, which is also the
// start of user.pk_combat_errlog, user.pk_combat_pvp and user.pk_combat_fragment, so a text search
// for it finds those as well.
inline constexpr Operation send_user_pk_combat_main{"user.pk_combat"};
// Its method is in ignoreList below, so this is a background request. user.get_combat_errlog, the
// next entry, is not in the list and counts as an ordinary one.
inline constexpr Operation send_user_pk_combat_errlog{"user.pk_combat_errlog"};
inline constexpr Operation send_user_get_combat_errlog{"user.get_combat_errlog"};
inline constexpr Operation send_user_get_combat_playback{"user.get_combat_playback"};

// Heroes
inline constexpr Operation send_user_swallow_avatar{"user.swallow_avatar"};
inline constexpr Operation send_user_star_up{"user.star_up"};
inline constexpr Operation send_user_phase_up{"user.phase_up"};
// The constant is singular and the method plural, and only the method is sent.
inline constexpr Operation send_user_sell_avatar{"user.sell_avatars"};
// What is num in the constant is len in the method. user.expand_friend_len further down has len in
// both.
inline constexpr Operation send_user_expand_avatar_num{"user.expand_avatar_len"};
inline constexpr Operation send_user_avatar_culture{"user.avatar_culture"};
inline constexpr Operation send_user_avatar_culture_save{"user.avatar_culture_save"};
// user.avatar_culture, its _save and its _cancel are three separate requests. An Operation keeps
// no memory of earlier calls, so nothing here checks that one was sent before another. The
// equip_wash entries form the same kind of trio.
inline constexpr Operation send_user_avatar_culture_cancel{"user.avatar_culture_cancel"};
inline constexpr Operation send_user_get_avatar_talent{"user.get_avatar_talent"};
inline constexpr Operation send_user_save_talent{"user.save_talent"};
inline constexpr Operation send_user_get_avatar_store{"user.get_avatar_store"};

// Equipment, fragments and soul shop
inline constexpr Operation send_user_equip_dress{"user.equip_dress"};
inline constexpr Operation send_user_equip_rise{"user.equip_rise"};
inline constexpr Operation send_user_equip_wash{"user.equip_wash"};
inline constexpr Operation send_user_equip_wash_save{"user.equip_wash_save"};
inline constexpr Operation send_user_equip_wash_cancel{"user.equip_wash_cancel"};
inline constexpr Operation send_user_equip_sell{"user.equip_sell"};
inline constexpr Operation send_user_equip_alchemy{"user.equip_alchemy"};
inline constexpr Operation send_user_add_magic{"user.add_magic"};
inline constexpr Operation send_user_swallow_skillbook{"user.swallow_skillbook"};
inline constexpr Operation send_user_get_my_fragments{"user.get_my_fragments"};
inline constexpr Operation send_user_compose_fragment{"user.compose_fragment"};
// The word order is turned round: avatar_soul stands for user.soul_exchange_avatar, and equip_soul
// below for user.soul_exchange_equip. To find the constant for a known method, search for the
// string rather than the name.
inline constexpr Operation send_user_avatar_soul{"user.soul_exchange_avatar"};
inline constexpr Operation send_user_equip_soul{"user.soul_exchange_equip"};
inline constexpr Operation send_user_mystery_shop_info{"user.mystery_shop_info"};
inline constexpr Operation send_user_mystery_shop_buy{"user.mystery_shop_buy"};
inline constexpr Operation send_user_mystery_shop_refresh_by_coin{"user.mystery_shop_refresh_by_coin"};

// Arenas
inline constexpr Operation send_user_get_rank_list{"user.get_rank_list"};
inline constexpr Operation send_user_pk_combat_pvp{"user.pk_combat_pvp"};
inline constexpr Operation send_user_buy_pvp_count{"user.buy_pvp_count"};
inline constexpr Operation send_user_get_fragment_uids{"user.get_fragment_users"};
inline constexpr Operation send_user_pk_combat_fragment{"user.pk_combat_fragment"};
inline constexpr Operation send_user_full_fragment_energy{"user.full_fragment_energy"};
inline constexpr Operation send_user_get_cross_server_rank_list{"user.get_cross_server_rank_list"};
inline constexpr Operation send_user_get_cross_server_pvp_info{"user.get_cross_server_pvp_info"};
inline constexpr Operation send_user_get_cross_server_pvp_rank_info{"user.get_cross_server_pvp_rank_info"};
// The one operation in the catalogue whose constant lacks the send_ prefix; the rest of its name
// follows its method.
inline constexpr Operation pk_combat_cross_server_pvp{"user.pk_combat_cross_server_pvp"};
inline constexpr Operation send_user_set_defensive_squad{"user.set_defensive_squad"};
inline constexpr Operation send_user_set_server_pvp_cd{"user.set_server_pvp_cd"};
inline constexpr Operation send_user_get_server_pvp_userinfo{"user.get_server_pvp_userinfo"};
inline constexpr Operation send_user_get_server_pvp_playback{"user.get_server_pvp_playback"};

// Elite tournament
inline constexpr Operation send_user_get_my_extreme{"user.my_extreme"};
// The get belongs to the constant alone: user.extreme_signup is sent. The same goes for grant,
// change_team, gamble and flower below.
inline constexpr Operation send_user_get_extreme_signup{"user.extreme_signup"};
inline constexpr Operation send_user_get_extreme_grant{"user.extreme_grant"};
inline constexpr Operation send_user_get_battle_users{"user.get_battle_users"};
inline constexpr Operation send_user_get_extreme_change_team{"user.extreme_change_team"};
inline constexpr Operation send_user_get_extreme_gamble{"user.extreme_gamble"};
inline constexpr Operation send_user_get_extreme_flower{"user.extreme_flower"};
// Here the method has the get but the constant leaves out extreme, so send_user_get_fans sends
// user.extreme_get_fans.
inline constexpr Operation send_user_get_fans{"user.extreme_get_fans"};
inline constexpr Operation send_user_get_reports{"user.extreme_reports"};
// Easily mixed up with the next entry: this sends user.extreme_gifts, plural and without get,
// while send_user_extreme_get_gift sends user.extreme_get_gift.
inline constexpr Operation send_user_get_gifts{"user.extreme_gifts"};
inline constexpr Operation send_user_extreme_get_gift{"user.extreme_get_gift"};

// Zone boss
inline constexpr Operation send_user_get_zoneboss{"user.get_zoneboss"};
inline constexpr Operation send_user_enter_zoneboss{"user.enter_zoneboss"};
inline constexpr Operation send_user_attack_zoneboss{"user.attack_zoneboss"};
inline constexpr Operation send_user_reborn{"user.reborn"};
inline constexpr Operation send_user_super_reborn{"user.super_reborn"};

// Guild
inline constexpr Operation send_user_associatione_is{"user.association_is"};
inline constexpr Operation send_user_add_association{"user.add_association"};
inline constexpr Operation send_user_get_association_list{"user.get_association_list"};
inline constexpr Operation send_user_find_association{"user.find_association"};
inline constexpr Operation send_user_join_association{"user.join_association"};
inline constexpr Operation send_user_apply_member{"user.apply_member"};
inline constexpr Operation send_user_get_apply_info{"user.get_apply_info"};
// The method is spelt calcel too, so the string must stay as it is for the server to know it.
inline constexpr Operation send_user_calcel_member{"user.calcel_member"};
inline constexpr Operation send_user_modify_association{"user.modify_association"};
inline constexpr Operation send_user_over_association{"user.over_association"};
inline constexpr Operation send_user_exit_association{"user.exit_association"};
inline constexpr Operation send_user_association_rank_index{"user.association_rank_index"};
inline constexpr Operation send_user_association_setup{"user.association_setup"};
inline constexpr Operation send_user_association_setup_content{"user.association_setup_content"};
// The second send is part of the method, which begins with that word itself.
inline constexpr Operation send_user_send_association_invite_message{"user.send_association_invite_message"};
inline constexpr Operation send_user_get_guild_log{"user.get_guild_log"};

// Guild economy, guild boss and guild war
inline constexpr Operation send_user_member_worship{"user.member_worship"};
inline constexpr Operation send_user_guild_worship{"user.guild_worship"};
inline constexpr Operation send_user_get_association_worship_gold_info{"user.get_association_worship_gold_info"};
inline constexpr Operation send_user_get_association_worship_gold{"user.get_association_worship_gold"};
inline constexpr Operation send_user_guild_contribute_exchange{"user.guild_contribute_exchange"};
inline constexpr Operation send_user_guild_graduate_skill_append{"user.guild_graduate_skill_append"};
inline constexpr Operation send_user_guild_graduate_skill_up{"user.guild_graduate_skill_up"};
inline constexpr Operation send_user_guild_graduate_skill_change{"user.guild_graduate_skill_change"};
// Both assocication and sever are the method's own spelling, repeated in the constants of this
// shop. The guild shop's entry below has the first but not the second.
inline constexpr Operation send_user_assocication_sever_shop_info{"user.assocication_sever_shop_info"};
inline constexpr Operation send_user_assocication_sever_shop_buy{"user.assocication_sever_shop_buy"};
inline constexpr Operation send_user_assocication_sever_shop_refresh{"user.assocication_sever_shop_refresh"};
inline constexpr Operation send_user_assocication_guild_shop_buy{"user.assocication_guild_shop_buy"};
// associationboss is one word here and in the attack, but association_boss in the ranks method
// below. The strings follow the server, so neither form can be made to match the other from this
// side alone.
inline constexpr Operation send_user_get_associationboss{"user.get_associationboss"};
inline constexpr Operation send_user_attack_associationboss{"user.attack_associationboss"};
inline constexpr Operation send_user_get_association_boss_ranks{"user.get_association_boss_ranks"};
inline constexpr Operation send_user_association_reborn{"user.association_reborn"};
inline constexpr Operation send_user_buy_attack_number{"user.buy_attack_number"};
inline constexpr Operation send_user_operator_association_war{"user.operator_association_war"};
inline constexpr Operation send_user_show_war_data{"user.show_war_data"};
inline constexpr Operation send_user_get_fight_result{"user.get_fight_result"};
inline constexpr Operation send_user_get_war_rank{"user.get_war_rank"};
inline constexpr Operation send_user_get_reward_data{"user.get_reward_data"};
inline constexpr Operation send_user_inspire_association_race{"user.inspire_association_race"};
inline constexpr Operation send_user_get_inspire_data{"user.get_inspire_data"};
inline constexpr Operation send_user_get_inspire_team{"user.get_inspire_team"};
inline constexpr Operation send_user_get_inspire_history{"user.get_inspire_history"};

// Chat, friends and mail
inline constexpr Operation send_user_get_friends{"user.get_friends"};
inline constexpr Operation send_user_apply_friend{"user.apply_friend"};
inline constexpr Operation send_user_unapply_friend{"user.unapply_friend"};
inline constexpr Operation send_user_add_friend{"user.add_friend"};
inline constexpr Operation send_user_del_friend{"user.del_friend"};
inline constexpr Operation send_user_expand_friend_len{"user.expand_friend_len"};
// The shortest method name, and the beginning of many others, such as user.get_radio. isIgnored
// compares whole names, so user.get is not taken for a background request even though
// user.get_radio is one.
inline constexpr Operation send_user_get{"user.get"};
inline constexpr Operation send_user_get_msg{"user.get_msg"};
inline constexpr Operation send_user_send_msg{"user.send_msg"};
inline constexpr Operation send_user_del_msg{"user.del_msg"};
inline constexpr Operation send_user_read_msg{"user.read_msg"};
inline constexpr Operation send_user_get_gift_msg{"user.get_gift_msg"};
// ignoreList reads this constant's method at compile time, so the entry has to stay constexpr and
// above the list. Changing the method here changes the list along with it, since the list repeats
// no string.
inline constexpr Operation send_user_get_radio{"user.get_radio"};
// What is radio in the constant is bugle_radio in the method. It is not in ignoreList, though
// user.get_radio is, so the two are treated differently when no answer comes.
inline constexpr Operation send_user_send_radio{"user.send_bugle_radio"};
inline constexpr Operation send_user_chat_zone{"user.chat_zone"};
inline constexpr Operation send_user_chat_private{"user.chat_private"};
inline constexpr Operation send_user_chat_all_zone{"user.chat_all_zone"};
inline constexpr Operation send_user_chat_guild{"user.chat_guild"};
inline constexpr Operation send_user_chat_record{"user.chat_record"};
inline constexpr Operation send_user_chat_black_add{"user.chat_black_add"};
inline constexpr Operation send_user_chat_black_remove{"user.chat_black_remove"};
inline constexpr Operation send_user_chat_black_info{"user.chat_black_info"};
inline constexpr Operation send_user_get_chat_info{"user.get_chat_info"};
inline constexpr Operation send_user_change_name{"user.change_name"};
inline constexpr Operation send_user_get_reward_by_code{"user.get_reward_by_code"};

// Payment
inline constexpr Operation send_user_get_coin{"user.get_coin"};
// The constant names no shop, but the method is user.appstore_pay.
inline constexpr Operation send_user_pay{"user.appstore_pay"};
inline constexpr Operation send_user_google_pay{"user.google_pay"};
inline constexpr Operation send_user_kt_pay{"user.kt_pay"};
inline constexpr Operation send_user_tstore_pay{"user.tstore_pay"};
inline constexpr Operation send_user_naver_pay{"user.naver_pay"};
// Here and in the next entry the constant leaves out user, while the method keeps its user.
// prefix.
inline constexpr Operation send_zfb_pay{"user.zfb_pay"};
inline constexpr Operation send_ed54_pay{"user.ed54_pay"};
inline constexpr Operation send_user_local_pay_test{"user.local_pay_test"};

// Shop, VIP and exchanges
inline constexpr Operation send_user_wager_avatar{"user.wager_avatar"};
inline constexpr Operation send_user_vip_gift_buy{"user.vip_gift_buy"};
inline constexpr Operation send_user_medal_exchange{"user.medal_exchange"};
inline constexpr Operation send_user_exchange_activity_avatar{"user.exchange_activity_avatar"};

// Tasks, gifts and races
inline constexpr Operation send_user_task_info{"user.task_info"};
inline constexpr Operation send_user_task_done{"user.task_done"};
inline constexpr Operation send_user_everyday_gift{"user.everyday_gift"};
// Not the same request as user.vip_gift_buy in the shop group, whose constant begins with this
// one's whole name.
inline constexpr Operation send_user_vip_gift{"user.vip_gift"};
inline constexpr Operation send_user_get_pay_gift{"user.get_pay_gift"};
inline constexpr Operation send_user_comment_gift{"user.comment_gift"};
inline constexpr Operation send_user_get_newzone_ranks{"user.get_newzone_ranks"};
inline constexpr Operation send_user_rank_lv{"user.rank_lv"};
inline constexpr Operation send_user_morph{"user.morph"};
// Its companions user.groupon_info and user.groupon_buy stand in the group below. The headings
// only arrange the list, and nothing in the code depends on them.
inline constexpr Operation send_user_groupon_close{"user.groupon_close"};

// Draw and top-up events
inline constexpr Operation send_user_get_lottery_activity{"user.get_lottery_activity"};
inline constexpr Operation send_user_get_activity_cd{"user.get_activity_cd"};
inline constexpr Operation send_user_get_activity_rank{"user.get_activity_rank"};
inline constexpr Operation send_user_roulette{"user.roulette"};
inline constexpr Operation send_user_roulette_lottery{"user.roulette_lottery"};
inline constexpr Operation send_user_gamble{"user.gamble"};
inline constexpr Operation send_user_get_gamble_reports{"user.get_gamble_reports"};
inline constexpr Operation send_user_groupon_info{"user.groupon_info"};
inline constexpr Operation send_user_groupon_buy{"user.groupon_buy"};
inline constexpr Operation send_user_fund{"user.fund"};
inline constexpr Operation send_user_welfare_reward_info{"user.welfare_reward_info"};
inline constexpr Operation send_user_welfare_buy_dust{"user.welfare_buy_dust"};
inline constexpr Operation send_user_welfare_get_reward{"user.welfare_get_reward"};
inline constexpr Operation send_user_get_consume_ranks{"user.get_consume_ranks"};
inline constexpr Operation send_user_get_spend_fixed_gift{"user.get_spend_fixed_gift"};

// Wild area
inline constexpr Operation send_user_exploration_start{"user.exploration_start"};
inline constexpr Operation send_user_exploration_make_army{"user.exploration_make_army"};
inline constexpr Operation send_user_exploration_refresh{"user.exploration_refresh"};
inline constexpr Operation send_user_exploration_relive{"user.exploration_relive"};
inline constexpr Operation send_user_exploration_combat{"user.exploration_combat"};
inline constexpr Operation send_user_exploration_opponent{"user.exploration_opponent"};
inline constexpr Operation send_user_exploration_get_reward{"user.exploration_get_reward"};
inline constexpr Operation send_user_exploration_buy_mode{"user.exploration_buy_mode"};
inline constexpr Operation send_user_expedition{"user.expedition"};
inline constexpr Operation send_user_get_box_key{"user.get_box_key"};
inline constexpr Operation send_user_box_key_gift{"user.box_key_gift"};
// user.exchange_key under the last heading is a different method, despite the two words they
// share.
inline constexpr Operation send_user_box_key_exchange{"user.box_key_exchange"};
inline constexpr Operation send_user_box_gift_record{"user.box_gift_record"};
inline constexpr Operation send_user_check_in{"user.check_in"};
inline constexpr Operation send_user_sign_in{"user.sign_in"};
inline constexpr Operation send_user_sign_reward{"user.sign_reward"};

// Others
inline constexpr Operation send_user_exchange_key{"user.exchange_key"};

/// Background operations: they start no timeout, are never resent, and raise neither the busy veil nor a dialog.
inline constexpr std::array ignoreList{send_user_get_radio.method, send_user_get_zoneboss.method,
                                       send_user_pk_combat_errlog.method};
// Takes the method string rather than an Operation, so pass send_user_get_radio.method and not the
// constant's name: user.get_radio gives true, send_user_get_radio gives false. Case counts, and a
// name that is not in the list gives false. To make another request a background one, add its
// method to ignoreList; the search needs no change.
bool isIgnored(std::string_view method);

}  // namespace SendServiceAMFFun
