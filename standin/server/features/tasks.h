#pragma once

#include "server/request.h"

/// The counters that the tasks go by, raised by the operations of every feature in one place.
namespace standin::Tasks {

/// A day's first login: the days in a row and in all, and the days of a login task's window.
void loggedIn(Context& context, Character& character, bool cameYesterday);
/// A fight in the ranked arena, and a match of the peak.
void foughtInArena(Character& character, bool won);
void foughtOnThePeak(Character& character);
/// Draws of heroes, for coin or for score.
void drewForCoin(Character& character, int times);
void drewForScore(Character& character, int times);
/// Washes of equipment paid with coin.
void washedWithCoin(Character& character, int times);
/// Money topped up: all-time, towards the top-up gift, and in the timed top-up's window.
void toppedUp(Context& context, Character& character, double money);
/// Coin spent, within the window of the spending task; "user.task_info" tells it, as the record does not hold it.
void spentCoin(Context& context, Character& character, int amount);

}  // namespace standin::Tasks
