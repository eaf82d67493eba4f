#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/container.h"

/// The reel of a talent draw, in its frame and between its two arrows. It is only for show.
class TalentReel : public Container {
public:
    static constexpr Size kSize{615, 355};

    /// Ten talents of a level in random order. One that was drawn stands at position 5, and only there unless the
    /// level has too few talents to fill the reel.
    static std::vector<std::string> talentsFor(int level, const std::string& drawn = {});

    TalentReel();

    /// Rolls through the talents of a level without end.
    void idle(int level);
    void spin();
    /// Rolls onto the talent, or stands on it at once.
    void land(const std::string& drawn, std::function<void()> landed);
    void rest(const std::string& drawn);

private:
    void fill(const std::vector<std::string>& talents);
    void setOffset(double offset);
    void placeArrows(bool ticking);

    Ref<Container> mWindow;
    Ref<Container> mArrows;
    /// Two like columns, so that the window never runs empty.
    Ref<Container> mFirst;
    Ref<Container> mSecond;
    double mLength = 0;
};
