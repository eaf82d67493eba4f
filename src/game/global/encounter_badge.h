#pragma once

#include "platform/scene/container.h"

namespace GlobalFunction {

/// True once a badge has made its entrance; set it back to have the next one enter again.
extern bool $rndMCShow;

/// The badge of a wandering hero, centred on its origin: it enters with a sound, then shimmers until it is disposed.
Ref<Container> getRndSpr();

}  // namespace GlobalFunction
