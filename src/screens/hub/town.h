#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/container.h"

/// The five buildings of the hub, in the space of the town picture. Their buttons are named for their entries in the
/// position table, and taps bubble up from them.
class Town : public Container {
public:
    Town();

    /// Raises the buildings that have opened, and locks the plots of the others.
    void refresh();
    /// Moves the crystal over the altar on by one frame.
    void bob();

    /// The rectangle of a building's name plate.
    static Rect plateOf(std::string_view building);
    static bool isOpen(std::string_view building);
    /// The names of the buildings' plates and pictures.
    static std::vector<std::string> pictures();

private:
    void addSiblingScenery();
    void addClip(std::string_view frames, Point center, double framesPerSecond);

    Ref<Container> mScenery;
    Ref<DisplayObject> mCrystal;
    double mCrystalRestY = 0;
    int mBobDegrees = 0;
};
