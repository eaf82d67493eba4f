#include "platform/host/host.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/clock.h"
#include "core/huge_pages.h"
#include "core/log.h"
#include "platform/animation/animation_clock.h"
#include "platform/assets/asset_store.h"
#include "platform/host/window.h"
#include "platform/render/halo_sheets.h"
#include "platform/render/painter.h"
#include "platform/render/renderer.h"

namespace {

constexpr double kStepMs = Host::kStepSeconds * Clock::kSecondMs;
/// After a longer stall the rest of the lost time is given up, or the game would freeze while it catches up.
constexpr double kMaxBacklogMs = 2000;
/// How often the pages that no screen uses any more are looked for, and free memory is handed back: a second.
constexpr int kStepsBetweenSweeps = 60;
/// A sweep that falls due waits for a quiet step, one in which the main thread has done little since it last finished a
/// step or a picture, so that it does not add up to a millisecond to the frame that handles a reply or opens a screen.
/// It waits a second at most.
constexpr double kQuietStepMs = 0.3;
constexpr int kStepsASweepWaitsAtMost = 60;
/// Pixels come and go in large blocks: pictures, pages and the software renderer's copies of them. From this size on,
/// each gets pages of its own, which go back to the system as soon as it is freed. Otherwise the allocator soon takes
/// such blocks from its heap too, where what they leave behind stays resident for whatever small comes next.
constexpr int kOwnPagesFromBytes = 512 * 1024;

Host* currentHost = nullptr;

/// The main thread's own time, which tells a busy step from a quiet one whatever else the machine is doing.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * Clock::kSecondMs + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

KeyEvent::KeyEvent(Key key) : Event(HostEvents::kKeyDown), key(key) {}

TextEvent::TextEvent(std::string_view type, std::string text) : Event(type), text(std::move(text)) {}

struct Host::State {
    Ref<Stage> stage;
    std::unique_ptr<Window> window;
    DrawList picture;
    Texture sideImage;
    std::string clipboard;
    std::function<void()> whenPictureDrawn;
    int picturesDrawn = 0;
    bool active = true;
    bool quit = false;
    bool givesBackMemory = false;
    int stepsSinceSweep = 0;
    /// The main thread's CPU time when it last finished a step or a picture.
    double frameWorkDoneMs = 0;

    /// Notes when the step or the picture of its scope is done, whichever way it ends.
    struct FrameWork {
        State& state;
        ~FrameWork() { state.frameWorkDoneMs = threadCpuMs(); }
    };

    void record(Bitmap::Extent size, const Matrix& view) { recordInto(picture, size, view); }

    void recordInto(DrawList& list, Bitmap::Extent size, const Matrix& view) const {
        list.reset(size.width, size.height);
        HaloSheets sheets;
        Painter painter(list, view, &sheets);
        if (sideImage && view.tx > 0) drawSides(painter);
        if (painter.clip({0, 0, stage->size().width, stage->size().height})) painter.drawChild(*stage);
        sheets.finish(list);
    }

    Bitmap::Extent stageExtent() const { return {cutToInt(stage->size().width), cutToInt(stage->size().height)}; }

    void drawSides(Painter& painter) const {
        const double scale = stage->size().height / sideImage.height();
        painter.drawTransformed(sideImage, Matrix::placing({0, 0}, {-scale, scale}));
        painter.drawTransformed(sideImage, Matrix::placing({stage->size().width, 0}, {scale, scale}));
    }

    void recordAtStageSize() { record(stageExtent(), {}); }
    /// The list must not keep textures alive between pictures.
    void forgetPicture() { picture.reset(0, 0); }
};

Host::Host(const Options& options) : mState(std::make_unique<State>()) {
    // A threshold that is set stays where it is, instead of rising to the largest block freed so far.
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFromBytes);
    if (!options.offscreen) {
        Renderer::releaseShared();
        mState->window = std::make_unique<Window>(*this, options);
    }
    mState->stage = make<Stage>(options.stageSize);
    currentHost = this;
}

Host::~Host() {
    mState->stage->dispose();
    RefCounted::releasePending();
    mState->stage = nullptr;
    mState->sideImage = {};
    AnimationClock::releaseShared();
    RefCounted::releasePending();
    // Whatever was disposed last may have asked for a clock again.
    AnimationClock::releaseShared();
    RefCounted::releasePending();
    DisplayObject::layOutAll();
    AssetStore::releaseShared();
    Renderer::releaseShared();
    currentHost = nullptr;
}

Host* Host::current() {
    return currentHost;
}

Stage* Host::stage() const {
    return mState->stage;
}

void Host::run(const std::function<void()>& poll) {
    double nextStepMs = Clock::steadyMs();
    while (!hasQuit()) {
        const int idleMs = cutToInt(std::ceil(std::max(0.0, nextStepMs - Clock::steadyMs())));
        if (mState->window) Log::guarded("input", [&] { mState->window->pumpEvents(idleMs); });
        if (poll) Log::guarded("services", poll);

        const double now = Clock::steadyMs();
        nextStepMs = std::max(nextStepMs, now - kMaxBacklogMs);
        if (nextStepMs > now) continue;
        for (; nextStepMs <= now && !hasQuit(); nextStepMs += kStepMs) step();
        Log::guarded("drawing", [this] { render(); });
    }
}

void Host::quit() {
    if (!std::exchange(mState->quit, true)) stage()->dispatch(HostEvents::kExiting);
}

bool Host::hasQuit() const {
    return mState->quit;
}

void Host::step() {
    const State::FrameWork done{*mState};
    AnimationClock::system().advance(kStepSeconds);
    if (mState->active) {
        AnimationClock::main().advance(kStepSeconds);
        stage()->advance(kStepSeconds);
    }
    DisplayObject::layOutAll();
    RefCounted::releasePending();
    const bool givesBack = std::exchange(mState->givesBackMemory, false);
    const double busyMs = threadCpuMs() - mState->frameWorkDoneMs;
    const int steps = ++mState->stepsSinceSweep;
    const bool due = steps >= kStepsBetweenSweeps &&
                     (busyMs < kQuietStepMs || steps >= kStepsBetweenSweeps + kStepsASweepWaitsAtMost);
    if (givesBack || due) {
        AssetStore::shared().letGoOfUnusedPages();
        mState->stepsSinceSweep = 0;
        // The allocator keeps the pages of what was freed inside its heap, so what a large thing once used, and what
        // the screens closed since left between the blocks still in use, would stay resident for good; handed back,
        // they are found again by whatever is made next. So are the huge pages kept from the large trees let go
        // since, which a reply decoded meanwhile would have filled again.
        malloc_trim(0);
        HugePages::giveBackKept();
    }
}

void Host::giveBackMemory() {
    mState->givesBackMemory = true;
}

void Host::setSideImage(Texture texture) {
    mState->sideImage = std::move(texture);
}

void Host::render() {
    const State::FrameWork done{*mState};
    Window* window = mState->window.get();
    if (window && window->isMinimized()) return;
    DisplayObject::layOutAll();
    const bool damaged = window && window->takeDamaged();
    if (!stage()->takeChanged() && !damaged) return;

    if (window) {
        window->shapeFor(stage()->size());
        mState->record(window->pixelSize(), window->view());
        Renderer& renderer = Renderer::shared();
        if (window->copiesAreas()) {
            const std::span<const Rect> areas = renderer.drawForCopying(mState->picture, damaged);
            mState->forgetPicture();
            if (areas.empty()) return;
            window->presentAreas(areas, [&renderer](const Rect& area, std::uint8_t* pixels, int pitch) {
                renderer.readCopied(area, pixels, pitch);
            });
        } else {
            const bool drawn = renderer.drawToWindow(mState->picture, damaged, window->keepsPicture());
            mState->forgetPicture();
            // Something moved, but nothing that shows: the window keeps its picture.
            if (!drawn) return;
            window->present();
        }
    } else {
        mState->recordAtStageSize();
        Renderer::shared().drawOffScreen(mState->picture, true);
        mState->forgetPicture();
    }
    ++mState->picturesDrawn;
    if (auto then = std::exchange(mState->whenPictureDrawn, nullptr)) then();
}

void Host::recordPicture(DrawList& list) {
    const State::FrameWork done{*mState};
    DisplayObject::layOutAll();
    if (Window* window = mState->window.get()) {
        window->shapeFor(stage()->size());
        mState->recordInto(list, window->pixelSize(), window->view());
    } else {
        mState->recordInto(list, mState->stageExtent(), {});
    }
}

int Host::picturesDrawn() const {
    return mState->picturesDrawn;
}

void Host::whenPictureDrawn(std::function<void()> then) {
    mState->whenPictureDrawn = std::move(then);
}

Bitmap Host::capture() {
    DisplayObject::layOutAll();
    mState->recordAtStageSize();
    Bitmap bitmap = Renderer::shared().capture(mState->picture, true);
    mState->forgetPicture();
    return bitmap;
}

bool Host::saveScreenshot(const std::filesystem::path& file) {
    return capture().savePng(file);
}

double Host::pixelsPerUnit() const {
    return mState->window ? mState->window->view().a : 1;
}

void Host::startTextInput(const Rect& field) {
    if (mState->window) mState->window->startTextInput(field);
}

void Host::stopTextInput() {
    if (mState->window) mState->window->stopTextInput();
}

std::string Host::clipboardText() const {
    return mState->window ? mState->window->clipboardText() : mState->clipboard;
}

void Host::setClipboardText(const std::string& text) {
    mState->clipboard = text;
    if (mState->window) mState->window->setClipboardText(text);
}

void Host::pressKey(Key key) {
    KeyEvent event(key);
    // The device's own pages stand above the game and hear its keys first, the topmost first, as a phone's do.
    const std::vector<Ref<DisplayObject>> pages = stage()->systemLayer()->children();
    for (auto page = pages.rbegin(); page != pages.rend() && !event.handled; ++page) {
        if (!(*page)->isDisposed()) (*page)->dispatch(event);
    }
    if (!event.handled) stage()->dispatch(event);
    if (!event.handled && key == Key::home && mState->window) mState->window->minimize();
}

void Host::typeText(std::string_view text) {
    TextEvent event(HostEvents::kTextInput, std::string(text));
    stage()->dispatch(event);
}

void Host::composeText(std::string_view text) {
    TextEvent event(HostEvents::kTextComposing, std::string(text));
    stage()->dispatch(event);
}

void Host::setActive(bool active) {
    if (std::exchange(mState->active, active) == active) return;
    if (!active) stage()->takeOverTouch(nullptr);
    stage()->dispatch(active ? HostEvents::kActivate : HostEvents::kDeactivate);
}
