#pragma once

#include <functional>

#include "screens/heroes/lists/task_rows.h"

/// One of the five slots for heroes that are about to be consumed. Its item is an empty object or a hero's record.
class ItemBetterElement : public ItemAvatarBetter {
public:
    /// The seconds of the orb's flight.
    static constexpr double ACTION_TIME = 0.5;

    ItemBetterElement() { ItemBetterElement::layoutWH(); }

    /// After so many frames the hero fades, and flies as an orb into a rectangle of the slot's own space.
    void setClipFun(const Rect& target, std::function<void()> arrived, int delayFrames);

protected:
    void init(const Value& hero) override;
    virtual void setAvatarUI();
    void layoutWH() override { setSize(90, 90); }
    void onTRIGGERED() override {}

private:
    void onEnterFrame();
    void launchOrb();

    Rect mTarget;
    std::function<void()> mArrived;
    int mDelay = 0;
};
