#pragma once

#include "core/value.h"

/// The view of a decided match of the tournament's bracket.
namespace PanelPVPEliteView {

/// The whole playback reply that the bracket received, which the view shows when it opens.
extern Value re;

}  // namespace PanelPVPEliteView
