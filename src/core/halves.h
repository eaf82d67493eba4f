#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/owner.h"
#include "core/value.h"

/// Two kinds of callback that outlive the screen that made them, and cannot reach it by mistake.
///
/// `Detached` is for what must happen whatever became of the screen, such as storing a reply in the player's record.
/// It is a function that captures nothing, and any values it needs are handed over by copy and checked to be data:
///
///     Detached<const Value&> store = Detached<const Value&>::keeping(
///         [](const Value& reply, const std::string& key) { storeHero(key, reply["data"]); }, mKey);
///
/// `OnStage` is for what draws. It is bound to a display object and runs only while that object is alive and on
/// stage, and it is handed the object rather than capturing it:
///
///     OnStage<const Value&> show = drawOn(this, &PanelChest::celebrate);
///     OnStage<const Value&> show = drawOn(this, [](PanelChest& shown, const Value& reply) { shown.show(reply); });
///     OnStage<const Value&> show = drawOn(this, &PanelChest::celebrate).orElse(Bag::refreshLists);
///
/// A lambda that captures anything does not compile, nor does keeping a pointer, `Weak`, `Ref`, `std::function` or a
/// closure. An owner that is not a display object is "on stage" while it is alive.

namespace Halves {

/// A function, a function pointer or a lambda without captures.
template <class F>
concept CapturesNothing = std::is_function_v<std::remove_pointer_t<F>> || std::is_member_function_pointer_v<F> ||
    (std::is_class_v<F>&& std::is_empty_v<F>);

/// How many drawing halves have found their owner gone or off stage; tests read it.
inline int skippedDrawings = 0;

}  // namespace Halves

template <class... Arguments>
class Detached;
template <class... Arguments>
class OnStage;

namespace Halves {

template <class T>
struct IsHalf : std::false_type {};
template <class... A>
struct IsHalf<Detached<A...>> : std::true_type {};
template <class... A>
struct IsHalf<OnStage<A...>> : std::true_type {};

template <class T>
struct KeepsData : std::false_type {};

/// A callback made by code that no screen's header reaches (the request layer's flows, the editions' SDK steps), which
/// a half may keep as it would data. The layers' include check is what holds it to that.
template <class F>
struct FromBelow {
    F function;
};
template <class F>
struct KeepsData<FromBelow<F>> : std::true_type {};

/// What a callback may keep by copy: data, or another callback of these two kinds, but no way to an object. A struct
/// of data says so by specialising `Halves::KeepsData` beside it, because a struct may as well hold a pointer or a
/// `Ref` to a screen, and nothing in the language tells the two apart.
template <class T>
concept Keepable = IsHalf<T>::value || KeepsData<T>::value || std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <>
struct KeepsData<std::string> : std::true_type {};
template <>
struct KeepsData<Value> : std::true_type {};
template <class T>
struct KeepsData<std::vector<T>> : std::bool_constant<Keepable<T>> {};
template <class T>
struct KeepsData<std::optional<T>> : std::bool_constant<Keepable<T>> {};
template <class A, class B>
struct KeepsData<std::pair<A, B>> : std::bool_constant<Keepable<A> && Keepable<B>> {};
/// Data that several callbacks share, such as the outcomes of two requests that settle together.
template <class T>
struct KeepsData<std::shared_ptr<T>> : std::bool_constant<Keepable<T> && !std::is_base_of_v<Owner, T>> {};

}  // namespace Halves

template <class... Arguments>
class Detached {
public:
    Detached() = default;

    template <class F>
    requires Halves::CapturesNothing<F> && std::is_invocable_v<const F&, Arguments...> Detached(F function)
        : mRun(std::move(function)) {}

    /// `function` is called with the arguments and then with the kept values.
    template <class F, class... Kept>
    requires Halves::CapturesNothing<F> &&(Halves::Keepable<Kept>&&...) &&
        std::is_invocable_v<const F&, Arguments..., const Kept&...> static Detached keeping(F function, Kept... kept) {
        Detached half;
        half.mRun = [function, kept...](Arguments... arguments) { function(arguments..., kept...); };
        return half;
    }

    void operator()(Arguments... arguments) const {
        if (mRun) mRun(arguments...);
    }
    explicit operator bool() const { return static_cast<bool>(mRun); }

private:
    std::function<void(Arguments...)> mRun;
};

/// Made by `drawOn`; becomes an `OnStage` of whatever arguments its function takes after the object.
template <class Shown, class F, class Otherwise, class... Kept>
struct Drawing {
    Weak<Shown> owner;
    F function;
    Otherwise otherwise;
    std::tuple<Kept...> kept;

    /// What runs in its place when the owner is gone or off stage, such as redrawing the lists below. It captures
    /// nothing, and takes the same arguments or none.
    template <class G>
    requires Halves::CapturesNothing<G> Drawing<Shown, F, G, Kept...> orElse(G fallback)
    const { return {owner, function, std::move(fallback), kept}; }
};

template <class... Arguments>
class OnStage {
public:
    OnStage() = default;

    template <class Shown, class F, class Otherwise, class... Kept>
    OnStage(Drawing<Shown, F, Otherwise, Kept...> drawing) {
        mRun = [drawing = std::move(drawing)](Arguments... arguments) {
            Shown* shown = drawing.owner.get();
            if constexpr (requires { shown->isOnStage(); }) {
                if (shown && !shown->isOnStage()) shown = nullptr;
            }
            if (!shown) {
                ++Halves::skippedDrawings;
                if constexpr (std::is_invocable_v<const Otherwise&, Arguments...>) {
                    drawing.otherwise(arguments...);
                } else if constexpr (std::is_invocable_v<const Otherwise&>) {
                    drawing.otherwise();
                }
                return;
            }
            std::apply(
                [&](const Kept&... kept) {
                    if constexpr (std::is_invocable_v<const F&, Shown&, Arguments..., const Kept&...>) {
                        std::invoke(drawing.function, *shown, arguments..., kept...);
                    } else {
                        static_assert(std::is_invocable_v<const F&, Shown&, const Kept&...>,
                                      "a drawing half takes its owner, then the arguments or none, then what it keeps");
                        // It draws from what it keeps alone, and needs nothing of the reply.
                        std::invoke(drawing.function, *shown, kept...);
                    }
                },
                drawing.kept);
        };
    }

    void operator()(Arguments... arguments) const {
        if (mRun) mRun(arguments...);
    }
    explicit operator bool() const { return static_cast<bool>(mRun); }

private:
    std::function<void(Arguments...)> mRun;
};

/// Binds `function` to `owner`: it runs only while `owner` is alive and on stage, with the owner as its first argument
/// and the kept values last. `function` is a member function of the owner or a lambda that captures nothing.
template <class Shown, class F, class... Kept>
requires Halves::CapturesNothing<F> &&
    (Halves::Keepable<Kept>&&...)Drawing<Shown, F, std::nullptr_t, Kept...> drawOn(Shown* owner, F function,
                                                                                   Kept... kept) {
    return {Weak<Shown>(owner), std::move(function), nullptr, {std::move(kept)...}};
}
