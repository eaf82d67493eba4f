#pragma once

#include "platform/scene/container.h"

class Hero;

/// The row above a hero's figure: its tags and movement at the left, its stars at the right, and on request its name.
Ref<Container> makeCardHeader(const Hero& hero, double width, bool withName);
