#pragma once

#include "core/events.h"
#include "platform/scene/geometry.h"

class DisplayObject;

enum class TouchPhase { began, moved, ended };

/// One step of a finger, or of the mouse with its button down. It goes to the object on which the touch began, and
/// bubbles from there.
struct TouchEvent : Event {
    TouchEvent(TouchPhase phase, Point position, Point previous, Point start);

    bool began() const { return phase == TouchPhase::began; }
    bool moved() const { return phase == TouchPhase::moved; }
    bool ended() const { return phase == TouchPhase::ended; }
    /// The object on which the touch began.
    DisplayObject* touched() const;
    Point positionIn(const DisplayObject* space) const;

    TouchPhase phase;
    /// In stage coordinates: now, at the step before, and where the touch began.
    Point position;
    Point previous;
    Point start;
};

struct FrameEvent : Event {
    explicit FrameEvent(double passedSeconds);
    double passedSeconds;
};

namespace Events {

/// Sent at once to an object and then to all below it, when it comes onto the stage or is about to leave it.
inline constexpr std::string_view kAddedToStage = "addedToStage";
inline constexpr std::string_view kRemovedFromStage = "removedFromStage";
/// Sent at every logic step to the objects on the stage that listen for it.
inline constexpr EventName<FrameEvent> kEnterFrame{"enterFrame"};
inline constexpr EventName<TouchEvent> kTouch{"touch"};

inline constexpr std::string_view kTriggered = "triggered";
inline constexpr std::string_view kChange = "change";
inline constexpr std::string_view kComplete = "complete";

}  // namespace Events
