// What the player does with his fingers and keys.

#include "drive/driver.h"

#include <cmath>

#include "core/strings.h"
#include "drive/scene_search.h"
#include "platform/scene/stage.h"

void Driver::quickTapAt(Point point) {
    host().stage()->touch(TouchPhase::began, point);
    // The finger stays down for one step of virtual time, so the client runs between press and
    // release; only the release counts as the player's touch.
    step();
    handleTouch([&] { host().stage()->touch(TouchPhase::ended, point); });
}

void Driver::handleTouch(const std::function<void()>& dispatch) {
    // Counted before the dispatch, so the first touch is 1 and whatever the handlers send already
    // falls under the new number.
    ++mTouches;
    mTouching = true;
    dispatch();
    mTouching = false;
}

void Driver::tap(std::string_view query) {
    tapAt(pointOf(query));
}

void Driver::tap(DisplayObject* object) {
    // A null object takes the same way out as one that no finger can reach: the throw below.
    const std::optional<Point> point = object ? SceneSearch::reachablePoint(*object) : std::nullopt;
    if (!point) throw std::runtime_error(concat("The object cannot be reached. Shown:\n", tree()));
    tapAt(*point);
}

void Driver::tapAt(Point point) {
    quickTapAt(point);
    settle();
}

void Driver::quickTap(std::string_view query) {
    quickTapAt(pointOf(query));
}

void Driver::drag(Point from, Point to, double seconds) {
    // At least one step, so even a drag of zero seconds moves once, straight to `to`.
    const double steps = std::max(1.0, std::round(seconds / Host::kStepSeconds));
    host().stage()->touch(TouchPhase::began, from);
    for (double done = 1; done <= steps; ++done) {
        step();
        host().stage()->touch(TouchPhase::moved,
                              {std::lerp(from.x, to.x, done / steps), std::lerp(from.y, to.y, done / steps)});
    }
    handleTouch([&] { host().stage()->touch(TouchPhase::ended, to); });
    settle();
}

void Driver::type(std::string_view text) {
    // Typing bypasses `handleTouch`, so it does not raise the touch count.
    host().typeText(text);
    step();
}

void Driver::press(Key key) {
    handleTouch([&] { host().pressKey(key); });
    settle();
}
