#pragma once

#include "game/ui/effects/effect.h"

/// Plays effects. What is built belongs to the effect's parent, takes no touches, and goes by itself when it has ended.
namespace DisplayTools {

/// Plays the effect "n" times, scattered and spaced, with its screen shake. A fight at top speed shows none.
void addEffects(Effect effect);
/// Plays the sound and builds the effect in its parent, once. Null when nothing could be built.
DisplayObject* addEffectOne(Effect effect);
/// Flies the effect's body, trail and emitter from its start to its end, and gives the seconds that takes. With "check"
/// it only gives them, and then at least 0.25. At top speed it draws nothing and gives 0.
double addBullet(Effect flight);
/// The effect's object, which starts when it comes onto the stage; null when it cannot be built.
Ref<DisplayObject> newDisplayObject(const Effect& effect);

/// Shakes the whole game, on the main clock unless given another.
void screenQuake(double seconds = 0.5, AnimationClock* clock = nullptr);
/// Plays {id, v}.
void addSound(const Value& sound);
/// Inserts the object below `depth` of the parent's children.
void addDis(DisplayObject* object, Container* parent, int depth = 0);
/// Disposes the object, which may be null. Particles first fade away.
void clearObject(DisplayObject* object);

}  // namespace DisplayTools
