#pragma once

#include <string_view>

#include "platform/scene/frame_clip.h"
#include "platform/text/text_field.h"

/// Makers of objects that take no touches and are placed by their centre. The effects are in effect_player.h.
namespace DisplayTools {

inline constexpr double BASE_FPS = 30;

/// A name without a frame number means its frame "0000".
Ref<Image> newImg(std::string_view res, double x = 0, double y = 0);
/// A clip of all textures with the prefix; null when there are none. It loops, or with `removeSelf` disposes itself
/// after one run. It stands still until it is given a clock: `clip->setClock(&AnimationClock::main())`.
Ref<FrameClip> newMc(std::string_view res, double x = 0, double y = 0, double fps = BASE_FPS, bool removeSelf = false);
/// An empty font is the game's, and the size is adjusted for the edition. A negative width or height fits one line.
Ref<TextField> newTextField(std::string info, std::string font = {}, int size = 30, Color color = 0x000000,
                            double x = 0, double y = 0, double width = -1, double height = -1);

/// Gives an object that look and place, and hands it back.
template <class Object>
Ref<Object> centred(Ref<Object> object, Point position = {}) {
    object->setTouchable(false);
    object->centerPivot();
    object->setPosition(position);
    return object;
}

}  // namespace DisplayTools
