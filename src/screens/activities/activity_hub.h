#pragma once

#include <string_view>

#include "rules/tasks.h"

/// The tab ids of the activity hub, and what other screens ask of the live hub.
namespace ActivityHub {

inline constexpr char ACTIVITY_FUN_ID_TASK[] = "task";
inline constexpr char ACTIVITY_FUN_ID_RANK[] = "rank";
inline constexpr char ACTIVITY_FUN_ID_PAY[] = "pay";
inline constexpr char ACTIVITY_FUN_ID_GAMBLE[] = "gamble";
inline constexpr char ACTIVITY_FUN_ID_ROULETTE[] = "roulette";
inline constexpr char ACTIVITY_FUN_ID_RANK_LV[] = "rank_lv";
inline constexpr char ACTIVITY_FUN_ID_FUND[] = "fund";
inline constexpr char ACTIVITY_FUN_ID_MORPH[] = "morph";
inline constexpr char ACTIVITY_FUN_ID_SPEND_RANK[] = "spend_rank";
inline constexpr char ACTIVITY_FUN_ID_TIME_PAY[] = "time_pay";
inline constexpr char ACTIVITY_FUN_ID_WELFARE[] = "welfare";
inline constexpr char ACTIVITY_FUN_ID_GROUPON[] = "groupon";
/// The timed hero draw's page, which the hub lists as long as the configuration does.
inline constexpr char ACTIVITY_FUN_ID_EXTRACT_AVATAR[] = "extract_avatar";

/// Whether the tab is in the strip as the strip would be built now.
bool isShown(std::string_view id);

/// What the task rules read now: the record, the clock, the friends last loaded and the last hero score told.
Rules::TaskContext taskContext();

/// When the hub is shown: selects the task list from now on and builds its strip again. Otherwise changes nothing, so
/// that the tab that the next opening asks for stays the one asked for.
void fallBackToTasks();

}  // namespace ActivityHub
