#pragma once

// The veteran's road through the activity hub: each event tab played through its own controls, and the days later
// when what he bought pays out.

#include "play/veterans_road.h"

namespace VeteransEvents {

/// Opens each tab of the hub on its own content and plays what it offers now. The tasks are claimed on the road
/// before and the transformation after; the spending ranking waits for the days later.
void playEveryTab(Road& game);

/// Comes back on the fund's first day of returns, which follows the welfare's draw: takes the fund's return, the
/// winning ticket's prize and the spending's milestone, each once, and reads the spending ranking with him in it.
void comeBackForWhatTheEventsPay(Road& game);

}  // namespace VeteransEvents
