#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

/// What the router hands to the hero details. `data` is a hero's record with its key as "id".
struct HeroDetailRequest {
    Value data;
    /// The hero may only be looked at.
    bool isLock = false;

    /// From {"data": record, "isLock": flag}.
    static HeroDetailRequest fromValue(const Value& request);
};

/// What the hero picker is opened with. The slot that it fills is `GlobalData::$tempTeamSelect`, which its rows read
/// too.
struct HeroPickerRequest {
    /// A slot of the formation board, else of the team.
    bool isOnBoard = false;
    std::string title;

    /// From {"mode": "team" or "dn", "title": text}.
    static HeroPickerRequest fromValue(const Value& request);
};

/// What the campaign is opened with by a where-to-get link: the chapter and stage to select, as far as they are listed
/// and their tab is open. It counts for that one opening.
struct CampaignTarget {
    std::string chapter;
    std::string stage;

    /// From {"chapter": id, "stage": id}.
    static CampaignTarget fromValue(const Value& target);
};

/// The ways to the screens that all screens open, and the short history of the screens shown.
namespace GlobalFunction {

/// These open pop-ups that keep the current screen.
void setDetaiAvatar(const Value& data, bool isLock = false);
void setDetaiEquip(const Value& data);
/// `LayoutUICenter::showPanel`; before login it does nothing.
void showPanel_Center(std::string id, bool isF = false, bool noSave = false, const std::any& data = {},
                      bool closePopAll = false);

/// Records a screen id in the history, which keeps the last two.
void set_panelIDsort(std::string_view id);
/// Whether the history, oldest first, begins with these ids.
bool check_panelIDsort(const std::vector<std::string_view>& ids);

}  // namespace GlobalFunction
