#pragma once

#include "platform/scene/container.h"

/// The busy veil: it dims the screen, swallows touches, and slides in a banner with a running hero and a tip.
/// `Game::setLoading` shows it.
class LayoutUILoading : public Container {
public:
    LayoutUILoading();
};
