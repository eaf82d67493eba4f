#pragma once

#include <functional>

#include "core/owner.h"

/// Runs a piece of layout work once the current handlers have returned and before the next picture, unless its owner is
/// disposed first.
void deferLayout(const Owner* owner, std::function<void()> work);

/// Does the deferred work, and whatever that defers in turn. The host calls it after each step and before drawing.
void runDeferredLayouts();
