#pragma once

#include "platform/scene/image.h"

class Hero;

namespace GameMapTools {

/// A hero's whole figure, centred on (x, y) and untouchable. The resource id may begin with "-" for the mirror image
/// and carry a serial or a transformation's "."; "user" is the leader of the player's team.
Ref<Image> newAvatarImg(std::string_view res, double x = 0, double y = 0);
/// The same by a hero's id; what is no hero's id is taken as a resource id.
Ref<Image> newAvatarImgById(std::string_view id, double x = 0, double y = 0);

/// The hero behind a story's speaker: "user", "a" (the guide's monster), "sys", or the serial of an owned hero.
std::string getAvatarIDByRes(std::string_view code);

}  // namespace GameMapTools

/// Makes a tap on a hero's picture open the hero's details.
void touchDetaiAvatar(DisplayObject* picture, const Hero& hero);
