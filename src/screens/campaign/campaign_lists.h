#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

/// What the campaign screens list in the current mode (`GlobalData::$tempPVE_type`), and what they select at first.
/// A row is a copy of its table's entry with the key as "id".
namespace CampaignLists {

/// The values of `GlobalData::$tempPVE_type_id`. The guild's campaign has no tab.
enum Mode { kNormal, kHard, kActivities, kGuild };

/// How many levels above the player's an activity may ask for and still be listed.
inline constexpr int PLOY_SHOW_LEVEL_D = 3;

Mode mode();
void setMode(Mode mode);
/// The normal and the hard campaign, whose stages open one by one.
bool isMainCampaign();

/// The chapters that the player has reached, in order; or the activities on offer, the open ones first.
std::vector<Value> chapters();
/// The place of the chapter to begin with, among rows that are not empty.
int firstChapter(const std::vector<Value>& rows);
/// Makes it the selected chapter, and the one that this mode comes back to.
void selectChapter(const std::string& id);

/// The selected chapter's stages that the player has reached, in order and folded ("status" 0).
std::vector<Value> stages();
int firstStage(const std::vector<Value>& rows);

/// -1 when no row has that id.
int indexOf(const std::vector<Value>& rows, std::string_view id);

}  // namespace CampaignLists
