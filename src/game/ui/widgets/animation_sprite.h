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
