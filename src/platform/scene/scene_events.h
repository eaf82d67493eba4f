#pragma once

#include "core/events.h"
#include "platform/scene/geometry.h"

class DisplayObject;

/// A touch is cancelled for an object when something else, such as a scrolling list, takes it over.
enum class TouchPhase { began, moved, ended, cancelled };

/// One step of a finger, or of the mouse with its button down. It goes to the object on which the touch began, and
/// bubbles from there.
struct TouchEvent : Event {
    TouchEvent(TouchPhase phase, Point position, Point previous, Point start);

    bool began() const { return phase == TouchPhase::began; }
    bool moved() const { return phase == TouchPhase::moved; }
    bool ended() const { return phase == TouchPhase::ended; }
    bool cancelled() const { return phase == TouchPhase::cancelled; }
    /// The object on which the touch began, or the one that took it over.
    DisplayObject* touched() const;
    Point positionIn(const DisplayObject* space) const;

    TouchPhase phase;
    /// In stage coordinates: now, at the step before, and where the touch began.
    Point position;
    Point previous;
    Point start;
};

/// A turn of the mouse wheel. It bubbles from the object under the pointer.
struct WheelEvent : Event {
    WheelEvent(Point position, Point notches);

    /// In stage coordinates.
    Point position;
    /// Positive toward the right and the bottom of the content.
    Point notches;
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
inline constexpr EventName<WheelEvent> kWheel{"wheel"};
/// Sent to the stage before a beginning touch goes to its object, which cannot stop it. For losing the focus.
inline constexpr EventName<TouchEvent> kAnyTouchBegan{"anyTouchBegan"};

inline constexpr std::string_view kTriggered = "triggered";
inline constexpr std::string_view kChange = "change";
inline constexpr std::string_view kComplete = "complete";

}  // namespace Events
