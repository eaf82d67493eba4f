#pragma once

#include "core/value.h"

/// What the spending ranking's tab keeps from its last ranking reply for its pop-ups, until logout.
namespace SpendRank {

/// The player's spending in the event.
extern double $mCoinNum;
/// Best first; each entry holds "uid", "zone", "name", "vip_lv", "lv" and the shown hero as "avatar".
extern Value $rank_list;

/// The 1-based place of the player's own entry (uid and zone), or -1.
int check_listHadMe();
/// True when every spending milestone has been taken.
bool check_awardIsOver();

}  // namespace SpendRank
