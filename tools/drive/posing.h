#pragma once

#include "platform/device/device.h"

/// A typical phone of the platform, but with its screen as tall as a stage of this height asks, the width kept. The
/// game sizes its stage from the phone's screen, so this is how a stage of any height is had on a phone.
Device::Facts phoneWithStageHeight(Device::Platform platform, int stageHeight);
