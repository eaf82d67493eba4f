/*
 * Keeps a dispatcher's listeners and calls those whose name fits an event, on the dispatcher
 * itself or up its chain of bubble parents. Removing a listener only ends it; the entry is erased
 * once no dispatch is walking the list. `dispatchDepth` carries that rule between `invoke` and
 * `dropEndedListeners`.
 */
#include "core/events.h"

#include <algorithm>

#include "core/log.h"

struct EventDispatcher::Listener {
    std::string name;
    const Owner* owner;
    Lifetime lifetime;
    HandlerId id;
    Callback callback;
    bool once;

    bool active() const { return lifetime.alive(); }
    // An emptied lifetime looks the same as an owner that is gone, so `active` covers both cases.
    void end() { lifetime = {}; }

    // A null argument leaves that part unchecked. A handler whose id has no type matches no wanted
    // id, so it is never taken for a duplicate and can only be removed by name or owner.
    bool matches(const std::string_view* wantedName, const Owner* wantedOwner, const HandlerId* wantedId) const {
        if (!active() || (wantedName && name != *wantedName) || (wantedOwner && owner != wantedOwner)) return false;
        if (!wantedId) return true;
        return id.type && wantedId->type && *id.type == *wantedId->type && id.address == wantedId->address &&
               id.key == wantedId->key;
    }
};

Event::Event(std::string_view type, Value data, bool bubbles) : type(type), data(std::move(data)), bubbles(bubbles) {}
Event::~Event() = default;

// Deleting the list destroys each `Listener`, whose full definition stands only in this source.
void EventDispatcher::EndListeners::operator()(Listeners* listeners) const noexcept {
    delete listeners;
}

void EventDispatcher::add(std::string_view name, const Owner* owner, const HandlerId& id, Callback callback,
                          bool once) {
    if (isDisposed()) return;
    if (!mListeners) mListeners.reset(new Listeners);
    dropEndedListeners();
    auto& listeners = mListeners->list;
    // The same handler with the same name and owner is kept once, and the first registration's
    // `once` stands.
    if (std::ranges::any_of(listeners, [&](const auto& known) { return known->matches(&name, owner, &id); })) return;
    listeners.push_back(
        std::make_unique<Listener>(std::string(name), owner, owner->lifetime(), id, std::move(callback), once));
    onListenerAdded(name);
}

void EventDispatcher::remove(const std::string_view* name, const Owner* owner, const HandlerId* id) {
    // Most display objects never listen to anything, and every one of them is emptied so when disposed.
    if (!mListeners || mListeners->list.empty()) return;
    for (const auto& listener : mListeners->list) {
        if (listener->matches(name, owner, id)) listener->end();
    }
    dropEndedListeners();
}

bool EventDispatcher::hasListener(std::string_view name) const {
    return mListeners && std::ranges::any_of(mListeners->list, [&](const auto& known) {
               return known->matches(&name, nullptr, nullptr);
           });
}

void EventDispatcher::dispatch(std::string_view name, Value data, bool bubbles) {
    // A bubbling event goes on even without listeners here, since a parent may have some.
    if ((!mListeners || mListeners->list.empty()) && !bubbles) return;
    Event event(name, std::move(data), bubbles);
    dispatch(event);
}

void EventDispatcher::dispatch(Event& event) {
    event.target = this;
    if (!event.bubbles) return invoke(event);

    // The road is fixed first, because listeners may take the tree apart.
    std::vector<EventDispatcher*> road;
    for (EventDispatcher* step = this; step; step = step->bubbleParent()) road.push_back(step);
    for (EventDispatcher* step : road) {
        step->invoke(event);
        // Checked after the whole step, so the other listeners on the same dispatcher still hear a
        // stopped event. `stoppedAtOnce` cuts off the loop in `invoke` instead.
        if (event.stopped) break;
    }
}

void EventDispatcher::invoke(Event& event) {
    if (!mListeners) return;
    // The block stays while the dispatch runs, though the list in it may grow.
    Listeners& listeners = *mListeners;
    ++listeners.dispatchDepth;
    // The count is fixed first, so a listener added by a callback waits for the next dispatch.
    // Growing the list moves only the pointers, and `listener` below stays valid.
    const std::size_t count = listeners.list.size();
    for (std::size_t i = 0; i < count && !event.stoppedAtOnce; ++i) {
        Listener& listener = *listeners.list[i];
        if (listener.name != event.type || !listener.active()) continue;
        // Ended before the call, so that a dispatch from inside the callback does not run it a
        // second time.
        if (listener.once) listener.end();
        event.currentTarget = this;
        Log::guarded(event.type, [&] { listener.callback(event); });
    }
    // The depth falls before the clean-up, which otherwise would do nothing. In a nested dispatch
    // it is still above 0 here, and the outermost one erases the entries.
    --listeners.dispatchDepth;
    dropEndedListeners();
}

void EventDispatcher::dropEndedListeners() {
    // A running dispatch walks the list by position, and may be inside one of these callbacks.
    if (!mListeners || mListeners->dispatchDepth > 0) return;
    std::erase_if(mListeners->list, [](const auto& listener) { return !listener->active(); });
}

void EventDispatcher::onDispose() {
    removeListeners();
    RefCounted::onDispose();
}
