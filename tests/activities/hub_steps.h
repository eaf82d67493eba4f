#pragma once

#include <string>

#include "core/json.h"
#include "drive/scene_search.h"
#include "game/ui/router.h"
#include "screens/activities/activity_tabs.h"
#include "support/journey.h"

/// The steps of the journeys through the activity hub.
namespace HubSteps {

/// Whether what is shown stands on an award card.
inline bool onAwardCard(const DisplayObject* shown) {
    for (const DisplayObject* at = shown; at; at = at->parent()) {
        if (SceneSearch::className(*at) == "PanelAwardTips") return true;
    }
    return false;
}

/// Opens the hub on a tab; the empty one is the task list.
inline void openHub(Journey& game, const std::string& tab = {}) {
    ActivityTabs::requested = tab;
    router()->reopen("center_activity");
    game.settle();
}

/// The client's record and the server's agree on what the hub's claims change.
inline void expectSameRecord(Journey& game) {
    const Value server = game.server().player();
    for (const char* field : {"coin", "gold", "score", "medal", "mark", "vip_lv", "vip_exp", "lv", "catena"}) {
        EXPECT_EQ(game.player()[field], server[field]) << field;
    }
    for (const char* field : {"task", "records", "attrs"}) {
        EXPECT_EQ(Json::stringify(game.player()[field]), Json::stringify(server[field])) << field;
    }
    EXPECT_EQ(game.player()["avatars"].keys(), server["avatars"].keys());
    EXPECT_EQ(game.player()["my_equips"].keys(), server["my_equips"].keys());
}

}  // namespace HubSteps
