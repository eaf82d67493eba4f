#include "platform/scene/stage.h"

#include "platform/render/painter.h"

namespace {
Stage* currentStage = nullptr;
}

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
    if (event.ended() || event.cancelled()) mTouched = nullptr;
    if (touched) touched->dispatch(event);
}

void Stage::takeOverTouch(DisplayObject* taker) {
    DisplayObject* touched = mTouched.get();
    if (!touched || touched == taker) return;
    mTouched = taker;

    std::vector<DisplayObject*> losers;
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

void Stage::advance(double seconds) {
    std::erase_if(mFrameListeners, [](const Weak<DisplayObject>& listener) {
        if (!listener) return true;
        listener->mGetsFrames = listener->mOnStage && listener->hasListener(Events::kEnterFrame);
        return !listener->mGetsFrames;
    });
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
    Container::draw(painter);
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
    if (currentStage == this) currentStage = nullptr;
}
