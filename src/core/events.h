#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/ref.h"
#include "core/value.h"

class EventDispatcher;

/// What a listener is told. An event with typed content derives from this and is named by an `EventName`.
struct Event {
    explicit Event(std::string_view type, Value data = {}, bool bubbles = false);
    virtual ~Event();

    /// Keeps a bubbling event from the objects further up.
    void stopPropagation() { stopped = true; }
    /// Also keeps it from this object's remaining listeners.
    void stopImmediatePropagation() { stopped = stoppedAtOnce = true; }

    std::string_view type;
    Value data;
    bool bubbles;
    /// Where the event was dispatched, and whose listeners are running now.
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;
    bool stopped = false;
    bool stoppedAtOnce = false;
};

/// The name of an event whose listeners receive a `Derived&`. Any plain text names an ordinary `Event`.
template <class Derived>
struct EventName {
    std::string_view name;
    constexpr operator std::string_view() const { return name; }
};

/// An event that carries one typed thing: `EventName<EventWith<Ref<Avatar>>>`.
template <class Content>
struct EventWith : Event {
    EventWith(std::string_view type, Content carried) : Event(type), content(std::move(carried)) {}
    Content content;
};

/// Names a registration of a lambda, which is otherwise never taken for a repeated one.
struct ListenerKey {
    std::string_view name;
};

/// Calls listeners by event name, at once and in the order of their registration.
///
///     button->on(Events::kTriggered, this, &PanelChest::open);
///     bus->on(MainEvent::UPDATE_GOLD, this, [this](const Event& event) { showGold(event.data); });
///
/// A handler is a lambda, a function or a member function of the owner, and takes the event or nothing. It stops
/// being called when its owner or the dispatcher is disposed. Registering the same function or member function for the
/// same name and owner again is ignored, and so is a lambda registered again under the same `ListenerKey`; a lambda
/// without a key is a registration of its own each time, since its captures may differ:
///
///     bus->on(MainEvent::UPDATE_CHAT, &mWhileShown, ListenerKey{"chat"}, [this] { showChat(); });
///
/// A listener added during a dispatch waits for the next one; a listener removed during a dispatch is not called any
/// more.
class EventDispatcher : public RefCounted {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override = default;

    template <class Name, class OwnerType, class Handler>
    void on(const Name& name, const OwnerType& owner, Handler handler) {
        add(name, &*owner, idOf(handler), adapt<typename EventOf<Name>::Type>(&*owner, std::move(handler)), false);
    }

    template <class Name, class OwnerType, class Handler>
    void on(const Name& name, const OwnerType& owner, ListenerKey key, Handler handler) {
        add(name, &*owner, idOf(key), adapt<typename EventOf<Name>::Type>(&*owner, std::move(handler)), false);
    }

    /// Like `on`, but the listener is removed just before its first call.
    template <class Name, class OwnerType, class Handler>
    void once(const Name& name, const OwnerType& owner, Handler handler) {
        add(name, &*owner, idOf(handler), adapt<typename EventOf<Name>::Type>(&*owner, std::move(handler)), true);
    }

    /// Removes one handler, the owner's handlers of one name, all of the owner's, or all of one name.
    template <class Handler>
    void off(std::string_view name, const Owner* owner, Handler handler) {
        const HandlerId id = idOf(handler);
        remove(&name, owner, &id);
    }
    void off(std::string_view name, const Owner* owner) { remove(&name, owner, nullptr); }
    void off(const Owner* owner) { remove(nullptr, owner, nullptr); }
    void removeListeners(std::string_view name) { remove(&name, nullptr, nullptr); }
    void removeListeners() {
        // Every dispatcher is emptied so as it is disposed, and most never had a listener.
        if (listensAtAll()) remove(nullptr, nullptr, nullptr);
    }

    bool hasListener(std::string_view name) const;

    void dispatch(std::string_view name, Value data = {}, bool bubbles = false);
    void dispatch(Event& event);
    template <class Content>
    void dispatch(EventName<EventWith<Content>> name, std::type_identity_t<Content> content) {
        EventWith<Content> event(name, std::move(content));
        dispatch(event);
    }

protected:
    /// False when a dispatch that does not bubble would call nobody, so that it need not be made at all.
    bool listensAtAll() const { return mListeners && !mListeners->list.empty(); }
    /// The next object that a bubbling event reaches.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    /// Called for every listener added, for a subclass that must know what is listened to.
    virtual void onListenerAdded(std::string_view) {}
    void onDispose() override;

private:
    using Callback = std::function<void(Event&)>;
    struct Listener;

    struct HandlerId {
        /// Null for a lambda or a `std::function`, which cannot be told from another and so never counts as repeated.
        const std::type_info* type = nullptr;
        std::array<char, 2 * sizeof(void*)> address{};
        std::string key;
    };

    template <class Name>
    struct EventOf {
        using Type = Event;
    };
    template <class Derived>
    struct EventOf<EventName<Derived>> {
        using Type = Derived;
    };

    template <class Handler>
    static HandlerId idOf(const Handler& handler) {
        HandlerId id;
        if constexpr (std::is_same_v<Handler, ListenerKey>) {
            id.type = &typeid(ListenerKey);
            id.key = handler.name;
        } else if constexpr (std::is_scalar_v<Handler>) {
            id.type = &typeid(Handler);
            std::memcpy(id.address.data(), &handler, sizeof handler);
        }
        return id;
    }

    template <class Expected, class OwnerType, class Handler>
    static Callback adapt([[maybe_unused]] OwnerType* owner, Handler handler) {
        if constexpr (!std::is_member_function_pointer_v<Handler>) {
            if constexpr (std::is_invocable_v<Handler&, Expected&>) {
                return
                    [handler = std::move(handler)](Event& event) mutable { handler(dynamic_cast<Expected&>(event)); };
            } else {
                return [handler = std::move(handler)](Event&) mutable { handler(); };
            }
        } else if constexpr (std::is_invocable_v<Handler, OwnerType*, Expected&>) {
            return [owner, handler](Event& event) { (owner->*handler)(dynamic_cast<Expected&>(event)); };
        } else {
            return [owner, handler](Event&) { (owner->*handler)(); };
        }
    }

    void add(std::string_view name, const Owner* owner, const HandlerId& id, Callback callback, bool once);
    /// A null argument matches everything.
    void remove(const std::string_view* name, const Owner* owner, const HandlerId* id);
    void invoke(Event& event);
    void dropEndedListeners();

    /// Made with the first listener, so that a dispatcher that never has one, as most display objects, carries one
    /// pointer. Kept once made: a dispatch under way walks it.
    struct Listeners {
        std::vector<std::unique_ptr<Listener>> list;
        int dispatchDepth = 0;
    };
    /// Out of line, where a listener is known, so that a dispatcher without listeners is destroyed inline.
    struct EndListeners {
        void operator()(Listeners* listeners) const noexcept;
    };
    std::unique_ptr<Listeners, EndListeners> mListeners;
};
