/*
 * Names the strings and a few numbers by which code addresses record fields, awards, tasks and
 * list rows, so that a misspelt constant fails to compile instead of missing its entry at run
 * time. Keys taken from PlayerRecord are string_views and follow a change made there; the other
 * keys are char arrays spelled out here. An array converts to const char*, the parameter type of
 * timesAffordable in schedules.cpp, while a string_view does not. Comparing two arrays with ==
 * compares addresses, so one side must be a string_view or std::string for the text to count.
 */
#pragma once

#include <string_view>

#include "rules/player_record.h"

/// The keys of the fields of the player's record, of tables and of list rows, and the kinds of award and task. A kind
/// of award that adds to a field of the record is that field's key. The server and the tables use them letter for
/// letter.
namespace GlobalConfig {

// Kinds of award
inline constexpr std::string_view ATT_COIN = PlayerRecord::coin;
inline constexpr std::string_view ATT_GOLD = PlayerRecord::gold;
inline constexpr std::string_view ATT_MEDAL = PlayerRecord::medal;
inline constexpr std::string_view ATT_DUST = PlayerRecord::dust;
inline constexpr std::string_view ATT_MARK = PlayerRecord::mark;
inline constexpr std::string_view ATT_SCORE = PlayerRecord::score;
// Spelled out as a kind of its own, apart from ATT_SCORE: code that handles one does not thereby
// handle the other.
inline constexpr char ATT_SCORE_VIP[] = "score_vip";
inline constexpr std::string_view ATT_ENERGY = PlayerRecord::energy;
inline constexpr std::string_view ATT_FRAGMENT_ENERGY = PlayerRecord::fragment_energy;
inline constexpr std::string_view ATT_EXP = PlayerRecord::exp;
inline constexpr std::string_view ATT_DN_STONE = PlayerRecord::dn_stone;
inline constexpr char ATT_VIP_TITLE[] = "vip_title";
inline constexpr char ATT_DISCOUNT[] = "discount";
inline constexpr char ATT_AVATAR[] = "avatar";
inline constexpr std::string_view ATT_AVATAR_SOUL = PlayerRecord::avatar_soul;
// Compare the whole text: "avatar_soul_random" begins with "avatar", so a prefix test for
// ATT_AVATAR would accept this kind too. The equipment kinds below have the same overlap.
inline constexpr char ATT_AVATAR_SOUL_RANDOM[] = "avatar_soul_random";
inline constexpr char ATT_EQUIP[] = "equip";
inline constexpr std::string_view ATT_EQUIP_SOUL = PlayerRecord::equip_soul;
inline constexpr char ATT_EQUIP_SOUL_RANDOM[] = "equip_soul_random";
inline constexpr std::string_view ATT_FRAGMENT = PlayerRecord::fragment;
inline constexpr char ATT_BOX[] = "box";
inline constexpr char ATT_KEY[] = "key";
inline constexpr std::string_view ATT_CULTUREBOOK = PlayerRecord::culture_book;
inline constexpr char ATT_GUILD_MONEY[] = "guild_money";
inline constexpr char ATT_GUILD_CURRENCY[] = "guild_currency";
// Holds the same text as ATT_GUILD_CURRENCY. Once compared as text the two names are one kind: in
// a chain of tests the later branch is not reached, and in a map keyed by text they share one
// entry. ATT_GUILD_MONEY is a different key.
inline constexpr char ATT_GUILD_GOLD[] = "guild_currency";
inline constexpr std::string_view ATT_GUILD_CONTRIBUTE = PlayerRecord::guild_contribute;
inline constexpr char ATT_GUILD_SKILL[] = "guild_skill";
inline constexpr std::string_view ATT_SP = PlayerRecord::sp;
// The "_$" and "$_" around the word are part of the key, and keep it apart from a plain "vip". The
// first three task-row keys are framed in the same way.
inline constexpr char ATT_VIP[] = "_$vip$_";

// Kinds of task
inline constexpr char ATT_LOGIN_CATENA[] = "login_catena";
inline constexpr char ATT_WAGER_COIN[] = "wager_coin";
inline constexpr char ATT_WAGER_SCORE[] = "wager_score";
// This text is also the start of "pass_map_main_hard", as "time_pay" is of "time_pay_loop". Tasks
// have to be told apart by equality, not by how they begin.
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
// The text, not the constant's name, is what has to match the server and the tables. Changing its
// spelling here alone would break that match.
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
// Case counts in these keys: "taskResult" has a capital where "taskcode" has none, and a lookup
// with the other form is a different key.
inline constexpr char ATT_TASKRESULT[] = "taskResult";
inline constexpr char ATT_TASKCODE[] = "taskcode";
inline constexpr char TASK_MORE_BASE[] = "task_more_base";

// Statistics
inline constexpr char ATT_A_E_hp[] = "hp";
inline constexpr char ATT_A_E_ap[] = "ap";
inline constexpr char ATT_A_E_deph[] = "deph";
inline constexpr char ATT_A_E_dema[] = "dema";
// The short names do not give the text: this one holds "range" and the next holds "speed".
// ATT_A_E_sp is therefore not interchangeable with ATT_SP, which takes its key from PlayerRecord.
inline constexpr char ATT_A_E_ra[] = "range";
inline constexpr char ATT_A_E_sp[] = "speed";
inline constexpr char ATT_A_E_hit[] = "hit";
inline constexpr char ATT_A_E_crit[] = "crit";
inline constexpr char ATT_A_E_tough[] = "tough";
inline constexpr char ATT_A_E_flee[] = "flee";

// Fields of hero and equipment records
inline constexpr char ATT_AID[] = "aid";
inline constexpr char ATT_EID[] = "eid";
// Heroes and equipment keep their level under "lv", whereas ATT_LEVEL below is "level". Reading a
// row with the wrong one of the two asks for another field.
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
// The flag "isAlchemy" and the field "alchemy" below are two separate keys.
inline constexpr char ATT_ISALCHEMT[] = "isAlchemy";
inline constexpr char ATT_ALCHEMY[] = "alchemy";
inline constexpr char ATT_MAGIC[] = "magic";
inline constexpr char ATT_SYMP[] = "symp";
inline constexpr char ATT_SYMP_CLIP[] = "sympClip";
inline constexpr char ATT_MORPH[] = "morph";
inline constexpr char ATT_TALENT[] = "talent";
// Differs by its last letter from ATT_EQUIP, the kind of award, whose text is "equip".
inline constexpr char ATT_EQUIPs[] = "equips";

// Fields of list rows
inline constexpr char ATT_INDEX[] = "indexID_s";
// The plain "index" is a different field from ATT_INDEX, whose "indexID_s" holds the slot in a
// chosen team record. A row can carry both without one overwriting the other.
inline constexpr char ATT_INDEX_SORT[] = "index";
inline constexpr char ATT_INDEX_FIGHT[] = "index_fight";
inline constexpr char ATT_NUMBERINDEX[] = "numberIndex";
inline constexpr char ATT_SORTNUM[] = "sortNum";
// The numbering starts at 1 and the text has an underscore that the name lacks: ATT_SORT1 is
// "sort_1". A key built from a loop counter has to start at 1 and stop at 5.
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
// The plural is a key of its own, next to "battle" above.
inline constexpr char ATT_BATTLES[] = "battles";
inline constexpr char ATT_USERS[] = "users";
inline constexpr char ATT_ATTR_EXTREME_GAMBLE[] = "attr_extreme_gamble";
// The text is the plural "teams", although the name is singular.
inline constexpr char ATT_TEAM[] = "teams";
inline constexpr char ATT_GAMBLE[] = "gamble";
inline constexpr char ATT_FANS[] = "fans";
inline constexpr char ATT_SCREEN_PANELPVPELITEBET[] = "PanelPVPEliteBet";
// Extends the text of the constant above, so the two have to be compared whole.
inline constexpr char ATT_SCREEN_PANELPVPELITEBET_TRUE[] = "PanelPVPEliteBet_True";
inline constexpr char ATT_SCREEN_VIEWFANS[] = "SCREEN_VIEWFANS";
// The groups are consecutive numbers from 0 to 4, so they can serve as indices into a list of
// five. Unlike the rest of this header they are ints, and inserting a group in the middle would
// renumber those after it.
inline constexpr int ATT_GROUP_A = 0;
inline constexpr int ATT_GROUP_B = 1;
inline constexpr int ATT_GROUP_C = 2;
inline constexpr int ATT_GROUP_D = 3;
inline constexpr int ATT_GROUP_E = 4;

}  // namespace GlobalConfig
