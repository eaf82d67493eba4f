#pragma once

#include "platform/scene/container.h"

/// Holds one child and moves it along a flat ellipse or a polar path as its angles are set, usually by a tween.
class AnimationSprite : public Container {
public:
    explicit AnimationSprite(DisplayObject* child);

    /// The place on the ellipse: at 0 the child is in front, large and bright; at pi behind, small and dark.
    double radian() const { return mRadian; }
    void setRadian(double radian);
    /// The angle and distance from (`polarX`, `polarY`).
    double polarRadian() const { return mPolarRadian; }
    void setPolarRadian(double radian);
    double polarZ() const { return mPolarZ; }
    void setPolarZ(double distance);

    /// These take effect at the next setter.
    double scale = 1;
    int polarX = 0;
    int polarY = 0;

private:
    void placeOnPolarPath();

    Ref<DisplayObject> mChild;
    double mRadian = 0;
    double mPolarRadian = 0;
    double mPolarZ = 0;
};

/// Two glows that turn against each other around the origin, behind a reward. They are hidden while stopped.
class QOZ_EffectLight : public Container {
public:
    /// The speeds are in degrees a frame.
    explicit QOZ_EffectLight(double scale, double firstSpeed = 1, double secondSpeed = -1);

    void start();
    void stop();

private:
    struct Glow {
        Ref<DisplayObject> image;
        double speed = 0;
    };

    void turn();

    std::array<Glow, 2> mGlows;
};

/// A background with an icon on it, such as an empty equipment slot.
class PanelIconBaseSprite : public Container {
public:
    /// The icon is centred, unless it is given a place for its top left corner.
    explicit PanelIconBaseSprite(std::string_view background, std::string_view icon = {},
                                 std::optional<Point> iconPosition = {});
};

/// A row of `max` stars of which `lv` are filled. The first one's centre is one step to the right of the origin.
class QOZ_StarLevel : public Container {
public:
    QOZ_StarLevel(int lv, int max, double scale);

    /// The x of the last star's centre.
    double width() const override { return mWidth; }

private:
    double mWidth = 0;
};
