#pragma once

#include "game/global/config_tables.h"

/// The row "radio" of the system table.
struct RadioConfig {
    Value list = GlobalData::$mConfig_simple["radio"];

    /// Below 0, the broadcasts are never asked for.
    double pollMinutes() const { return list[0].numberOr(-1); }
    /// Whether players may broadcast and chat.
    bool allowsSending() const { return list[1].number() > 0; }
    /// The coin that one bugle line costs.
    int buglePrice() const { return list[2].integer(); }
    int lowestPollingLevel() const { return list[3].integer(); }
    int bubblePauseSeconds() const { return list[4].integer(); }
    int bubbleStaySeconds() const { return list[5].integerOr(5); }
};
