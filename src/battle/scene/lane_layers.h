#pragma once

#include <string_view>

#include "game/ui/base_layer.h"

class Image;

/// The seconds in which the lanes slide into place, while the player's heroes march in.
inline constexpr double MG_MOVE_TIME = 1.2;

/// The height of a lane's picture, which has room above the view for that slide.
double groundHeight();

/// A lane's ground: the middle strip of a picture as wide as the view.
class BgLayer : public BaseLayer {
public:
    /// The light in which a special stage lies.
    enum class Mood { plain, wanderer, event, hard };

    /// An id may begin with "-" for the mirror image. One that the build lacks gives a random picture.
    void init(std::string_view mapId, Mood mood);
    /// After the delay the picture darkens, and the other one fades in.
    void changeBg(std::string_view mapId, double delay);

private:
    void putBg(std::string_view mapId);

    Weak<Image> mImgBg;
};

/// A lane's tokens and, once it is decided, its gates.
class AvatarLayer : public BaseLayer {
public:
    AvatarLayer() { setTouchable(true); }

    /// Slams the gates shut. False when they already are.
    bool addClose();
    bool isClose() const { return mIsClose; }

private:
    /// `side` is -1 for the left gate and 1 for the right.
    void addGate(double laneWidth, int side);

    bool mIsClose = false;
};

/// Child i is the separator between the lanes i and i + 1.
class LineLayer : public BaseLayer {
public:
    /// Does nothing while there are separators.
    void addLineFg(int lanes);
};
