#pragma once

#include "core/owner.h"

/// Moves between the screens and the battle stage.
///
/// "stage_game" starts a fight: without data the line-up's, else the kind named by "fun" with the reply "re".
/// "stage_ui" ends it, and opens what comes next; its data is the reply for the results screen.
class StageSwitch : public Owner {
public:
    StageSwitch();

    /// What the fight-test build shows in place of the game.
    static void startMap();
};
