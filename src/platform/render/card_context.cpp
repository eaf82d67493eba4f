/*
 * Gives threads their own graphics contexts that share with one root context, and lets threads
 * take turns. The root that `current` describes can be published with `share`, read on another
 * thread with `shared` and passed to `useSharing`, which makes or keeps that thread's own context.
 * Turns rest on a separate mutex, with a count for each thread so that they can nest.
 */
#include "platform/render/card_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <atomic>
#include <mutex>
#include <utility>

namespace {

std::mutex sharedMutex;
std::optional<CardContext::Root> sharedRoot;

/// This thread's own context and the root that it shares with; it lasts as long as the thread.
struct OwnContext {
    CardContext::Root root;
    EGLContext context = EGL_NO_CONTEXT;
    /// The root for which no context could be made, so as not to try again at every picture.
    CardContext::Root refused;
};
thread_local OwnContext own;

std::mutex turnMutex;
std::atomic<int> awaitingTurn{0};
/// How often this thread has taken its turn and not yet ended it.
thread_local int turnsTaken = 0;

// Only threads that find the mutex taken are counted, so `turnsAwaited` tells how many are held
// up.
void takeTurn() {
    if (turnMutex.try_lock()) return;
    ++awaitingTurn;
    turnMutex.lock();
    --awaitingTurn;
}

}  // namespace

// Just the outermost turn of a thread locks, since locking a `std::mutex` twice on one thread is
// undefined.
CardContext::Turn::Turn() {
    if (turnsTaken++ == 0) takeTurn();
}

CardContext::Turn::~Turn() {
    if (--turnsTaken == 0) turnMutex.unlock();
}

// Inside three nested turns `mTaken` is 3 and the mutex is unlocked once; the destructor locks it
// once and sets the count back to 3. Outside a turn the mutex is left alone.
CardContext::TurnGivenUp::TurnGivenUp() : mTaken(std::exchange(turnsTaken, 0)) {
    if (mTaken > 0) turnMutex.unlock();
}

CardContext::TurnGivenUp::~TurnGivenUp() {
    if (mTaken > 0) takeTurn();
    turnsTaken = mTaken;
}

int CardContext::turnsAwaited() {
    return awaitingTurn.load();
}

std::optional<CardContext::Root> CardContext::current() {
    const EGLContext context = eglGetCurrentContext();
    if (context == EGL_NO_CONTEXT) return std::nullopt;
    const EGLDisplay display = eglGetCurrentDisplay();
    EGLint id = 0;
    EGLConfig config = EGL_NO_CONFIG_KHR;
    EGLint found = 0;
    // The config is looked up by its id, so that `useSharing` can create a context with the same
    // one; without a match it stays `EGL_NO_CONFIG_KHR`.
    if (eglQueryContext(display, context, EGL_CONFIG_ID, &id) && id > 0) {
        const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
        if (!eglChooseConfig(display, wanted, &config, 1, &found) || found != 1) config = EGL_NO_CONFIG_KHR;
    }
    return Root{display, context, config};
}

std::optional<CardContext::Root> CardContext::shared() {
    const std::scoped_lock lock(sharedMutex);
    return sharedRoot;
}

void CardContext::share(std::optional<Root> root) {
    const std::scoped_lock lock(sharedMutex);
    sharedRoot = root;
}

bool CardContext::useSharing(const Root& root) {
    // This does not make the context current again: should another have become current, the answer
    // is false.
    if (own.context != EGL_NO_CONTEXT && own.root == root) return eglGetCurrentContext() == own.context;
    if (own.refused == root) return false;
    if (own.context != EGL_NO_CONTEXT) {
        // EGL puts off destroying a context that is still current, so it is released first.
        eglMakeCurrent(own.root.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(own.root.display, own.context);
        own.context = EGL_NO_CONTEXT;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    const EGLContext made = eglBindAPI(EGL_OPENGL_ES_API)
                                ? eglCreateContext(root.display, root.config, root.context, attributes)
                                : EGL_NO_CONTEXT;
    if (made == EGL_NO_CONTEXT || !eglMakeCurrent(root.display, EGL_NO_SURFACE, EGL_NO_SURFACE, made)) {
        if (made != EGL_NO_CONTEXT) eglDestroyContext(root.display, made);
        own.refused = root;
        return false;
    }
    own.root = root;
    own.context = made;
    return true;
}

bool CardContext::sharesWith(const Root& root) {
    const EGLContext context = eglGetCurrentContext();
    if (context == EGL_NO_CONTEXT) return false;
    // The thread's own context counts only for the root that it was made with.
    return context == root.context || (context == own.context && own.root == root);
}
