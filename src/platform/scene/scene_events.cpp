/*
 * Fills in the scene's events, of which touch and wheel events are made to bubble.
 */
#include "platform/scene/scene_events.h"

#include "platform/scene/display_object.h"

TouchEvent::TouchEvent(TouchPhase phase, Point position, Point previous, Point start)
    : Event(Events::kTouch, {}, true), phase(phase), position(position), previous(previous), start(start) {}

DisplayObject* TouchEvent::touched() const {
    // Null when there is no target or it is not a display object.
    return dynamic_cast<DisplayObject*>(target);
}

Point TouchEvent::positionIn(const DisplayObject* space) const {
    // Null stands for the stage's coordinates, in which the position already is.
    return space ? space->globalToLocal(position) : position;
}

WheelEvent::WheelEvent(Point position, Point notches)
    : Event(Events::kWheel, {}, true), position(position), notches(notches) {}

FrameEvent::FrameEvent(double passedSeconds) : Event(Events::kEnterFrame), passedSeconds(passedSeconds) {}
