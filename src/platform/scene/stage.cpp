/*
 * Runs the root of the display tree: touches and wheel turns go through a hit test and come out as
 * events, `advance` hands out frame events, and `draw` skips what an opaque cover hides. The
 * system layer hangs on the stage without being one of its children, so hit testing, drawing and
 * disposal each handle it separately. Listeners, covers and the touched object are held weakly and
 * checked before use, because an event's listeners can change the tree.
 */
#include "platform/scene/stage.h"

#include <algorithm>

namespace {

Stage* currentStage = nullptr;

bool replacesWhatIsBehind(Blend::Factor source, Blend::Factor destination) {
    using enum Blend::Factor;
    // For an opaque pixel, source alpha is 1 and one minus it is 0, so these pairs all give source
    // * 1 + behind * 0.
    return (source == one || source == sourceAlpha) && (destination == zero || destination == oneMinusSourceAlpha);
}

/// The way down from the stage to an object that covers all that the painter has still to draw, as it would be drawn
/// now; nothing when it would not cover all, or not opaquely.
std::vector<Painter::CoverStep> pathIfCovering(const DisplayObject& cover, const Painter& painter) {
    std::vector<Painter::CoverStep> path;
    Matrix toStage;
    std::vector<Blend> blends;
    for (const DisplayObject* at = &cover; const Container* parent = at->parent(); at = parent) {
        if (!at->visible() || at->alpha() != 1 || at->filter() || parent->clipRect()) return {};
        const int index = parent->indexOf(at);
        if (index < 0) return {};
        path.push_back({parent, static_cast<std::size_t>(index)});
        toStage = toStage.then(at->transform());
        blends.push_back(at->blend());
        if (!parent->parent()) {
            if (parent != Stage::current()) return {};
            break;
        }
    }
    // The blend that the object is drawn with is the nearest that it or a parent sets, factor by factor.
    Blend::Factor source = Blend::normal().source;
    Blend::Factor destination = Blend::normal().destination;
    // Collected from the object upward, so the reverse walk begins at the outermost parent and the
    // nearest setting is written last.
    for (auto blend = blends.rbegin(); blend != blends.rend(); ++blend) {
        if (blend->source != Blend::Factor::inherited) source = blend->source;
        if (blend->destination != Blend::Factor::inherited) destination = blend->destination;
    }
    const Matrix toPixels = toStage.then(painter.matrix());
    // With rotation or skew, the transformed bounds would be larger than the area really painted,
    // so such an object never counts as covering.
    if (path.empty() || toPixels.b != 0 || toPixels.c != 0 || !replacesWhatIsBehind(source, destination)) return {};
    const Rect covered = toPixels.apply(cover.localBounds());
    const Rect& seen = painter.clipArea();
    if (covered.x > seen.x || covered.y > seen.y || covered.right() < seen.right() ||
        covered.bottom() < seen.bottom()) {
        return {};
    }
    std::reverse(path.begin(), path.end());
    return path;
}

/// Whether the first path ends at an object drawn after the second's.
bool drawnLater(const std::vector<Painter::CoverStep>& first, const std::vector<Painter::CoverStep>& second) {
    // Child indices are compared from the stage down: {2, 0} is later than {1, 5} since 2 is above
    // 1, and a path that continues another counts as later than it.
    return std::lexicographical_compare(
        second.begin(), second.end(), first.begin(), first.end(),
        [](const Painter::CoverStep& a, const Painter::CoverStep& b) { return a.child < b.child; });
}

}  // namespace

Stage::Stage(Size size) : mSize(size), mSystemLayer(make<Container>()) {
    currentStage = this;
    mOnStage = true;
    mSystemLayer->mParent = this;
    mSystemLayer->mOnStage = true;
}

Stage::~Stage() {
    if (currentStage == this) currentStage = nullptr;
}

Stage* Stage::current() {
    return currentStage;
}

void Stage::setStageSize(Size size) {
    mSize = size;
    markChanged();
}

void Stage::touch(TouchPhase phase, Point position) {
    if (phase == TouchPhase::began) {
        // Ends a touch that is still running while position and start still belong to it, so its
        // cancel events carry the old values.
        takeOverTouch(nullptr);
        layOutAll();
        mTouchStart = mTouchPosition = position;
        mTouched = hitTest(position);
        TouchEvent notice(phase, position, position, position);
        notice.type = Events::kAnyTouchBegan;
        notice.bubbles = false;
        dispatch(notice);
    }

    TouchEvent event(phase, position, std::exchange(mTouchPosition, position), mTouchStart);
    DisplayObject* touched = mTouched.ifOnStage();
    // Cleared before the dispatch, so a listener that calls `takeOverTouch` at the end of a touch
    // finds none running.
    if (event.ended() || event.cancelled()) mTouched = nullptr;
    if (touched) touched->dispatch(event);
}

void Stage::takeOverTouch(DisplayObject* taker) {
    DisplayObject* touched = mTouched.get();
    if (!touched || touched == taker) return;
    mTouched = taker;

    std::vector<DisplayObject*> losers;
    // For a button in a row of a list, with the list as taker, the button and the row lose; a
    // taker that is no ancestor makes losers of the whole way to the root.
    for (DisplayObject* step = touched; step && step != taker; step = step->parent()) losers.push_back(step);
    for (DisplayObject* loser : losers) {
        TouchEvent event(TouchPhase::cancelled, mTouchPosition, mTouchPosition, mTouchStart);
        event.bubbles = false;
        loser->dispatch(event);
    }
}

void Stage::wheel(Point position, Point notches) {
    layOutAll();
    WheelEvent event(position, notches);
    if (DisplayObject* below = hitTest(position)) below->dispatch(event);
}

void Stage::addFrameListener(DisplayObject* object) {
    if (!std::exchange(object->mGetsFrames, true)) mFrameListeners.emplace_back(object);
}

void Stage::addCover(DisplayObject* object) {
    const auto listed = [object](const Weak<DisplayObject>& cover) { return cover.get() == object; };
    if (std::none_of(mCovers.begin(), mCovers.end(), listed)) mCovers.emplace_back(object);
}

std::vector<Painter::CoverStep> Stage::topCoverPath(const Painter& painter) {
    std::erase_if(mCovers, [](const Weak<DisplayObject>& cover) {
        return !cover || !cover->isOnStage() || !cover->coversBeneath();
    });
    std::vector<Painter::CoverStep> top;
    for (const Weak<DisplayObject>& cover : mCovers) {
        std::vector<Painter::CoverStep> path = pathIfCovering(*cover.get(), painter);
        if (!path.empty() && (top.empty() || drawnLater(path, top))) top = std::move(path);
    }
    return top;
}

void Stage::advance(double seconds) {
    // Clearing the flag along with the entry lets `addFrameListener` list the object again later.
    std::erase_if(mFrameListeners, [](const Weak<DisplayObject>& listener) {
        if (!listener) return true;
        listener->mGetsFrames = listener->mOnStage && listener->hasListener(Events::kEnterFrame);
        return !listener->mGetsFrames;
    });
    // Listeners added during the loop wait for the next step, and the index stays usable when the
    // vector grows.
    const std::size_t count = mFrameListeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        FrameEvent event(seconds);
        if (DisplayObject* listener = mFrameListeners[i].ifOnStage()) listener->dispatch(event);
    }
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable() || !Rect{0, 0, mSize.width, mSize.height}.contains(local)) return nullptr;
    if (DisplayObject* hit = mSystemLayer->hitTest(mSystemLayer->transform().inverted().apply(local))) return hit;
    DisplayObject* hit = Container::hitTest(local);
    return hit ? hit : this;
}

void Stage::draw(Painter& painter) {
    painter.skipUnder(topCoverPath(painter));
    Container::draw(painter);
    // The system layer is drawn above the cover, so the skipping must end before it.
    painter.skipUnder({});
    painter.drawChild(*mSystemLayer);
}

bool Stage::takeChanged() {
    return std::exchange(mChanged, false);
}

void Stage::onDispose() {
    disposeChildren();
    mSystemLayer->disposeChildren();
    // Listeners may have added more while those were leaving.
    static_cast<DisplayObject&>(*this).leaveStage();
    static_cast<DisplayObject&>(*mSystemLayer).leaveStage();
    mSystemLayer->mParent = nullptr;
    mSystemLayer->dispose();
    Container::onDispose();
    // A stage still referenced after disposal is no longer current, and a newer one that took its
    // place is left alone.
    if (currentStage == this) currentStage = nullptr;
}
