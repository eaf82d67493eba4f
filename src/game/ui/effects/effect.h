#pragma once

#include <optional>

#include "core/value.h"
#include "platform/scene/container.h"

class AnimationClock;

/// Where a fighter stands: its token, and that token's place plus its lane's.
struct EffectAnchor {
    Point position;
    Weak<DisplayObject> token;
};

/// What to show, where and how: an entry of the "effect" table (docs/effects.md lists its keys) and what only the
/// running game knows. A key that is 0, "" or false counts as not given. Copies share nothing, and an effect without
/// keys shows nothing, whatever is set on it.
///
///     DisplayTools::addEffectOne(DisplayTools::getAttrs("SIGN").at({320, 400}).in(this));
///     DisplayTools::addEffects(Effect::named("e024").with("m", "add").at(place).in(layer));
class Effect {
public:
    Effect() = default;
    /// Copies the keys, if they are an object.
    explicit Effect(const Value& keys);
    static Effect named(std::string_view id);

    explicit operator bool() const { return mKeys.value.isObject(); }
    Value operator[](std::string_view key) const { return mKeys.value[key]; }
    /// The key's number when it is given, else the fallback.
    double number(std::string_view key, double fallback = 0) const;

    // Each setter of a temporary gives it back as one, so that a chain passed on is moved rather than copied.
    Effect& with(std::string_view key, const Value& value) &;
    Effect&& with(std::string_view key, const Value& value) && { return std::move(with(key, value)); }
    /// The fixed position, "x" and "y".
    Effect& at(Point position) & { return with("x", position.x).with("y", position.y); }
    Effect&& at(Point position) && { return std::move(at(position)); }
    /// The start, "x1" and "y1", and the end, "x2" and "y2".
    Effect& from(Point start) & { return with("x1", start.x).with("y1", start.y); }
    Effect&& from(Point start) && { return std::move(from(start)); }
    Effect& to(Point end) & { return with("x2", end.x).with("y2", end.y); }
    Effect&& to(Point end) && { return std::move(to(end)); }
    Point start() const { return {number("x1"), number("y1")}; }
    Point end() const { return {number("x2"), number("y2")}; }
    Effect& in(Container* parent) &;
    Effect&& in(Container* parent) && { return std::move(in(parent)); }

    AnimationClock& clock() const;

    Weak<Container> par;
    /// The hero at whom it starts, and the one to whom it goes.
    std::optional<EffectAnchor> a1;
    std::optional<EffectAnchor> a2;
    /// When set, the effect is an after-image of this object.
    Weak<DisplayObject> mirrored;
    /// It runs on the main clock, not the battle's. Playing it in a parent decides this anew.
    bool isg = false;

private:
    struct OwnKeys {
        OwnKeys() = default;
        OwnKeys(const OwnKeys& other) : value(other.value.clone()) {}
        OwnKeys(OwnKeys&&) = default;
        OwnKeys& operator=(OwnKeys other) {
            value = std::move(other.value);
            return *this;
        }
        Value value;
    };

    OwnKeys mKeys;
};

namespace DisplayTools {

inline constexpr std::string_view MIRROR_ID = "mirror";

/// The entry of the "effect" table; an effect without keys when there is none, as in the offline fight test.
Effect getAttrs(std::string_view id);
/// Settles the start, the end and the direction, from the heroes where they are not given. What is settled stays.
Effect& formatAttrs(Effect& effect);
/// With a parent, the effect follows the battle's clock exactly when that parent lies in the battle view.
Effect& autoIsGlobal(Effect& effect);
/// The main clock, or the battle's while there is one.
AnimationClock& getJuggler(bool isg);

/// The direction from one point to another, from 0 up to a whole turn.
double directionOf(Point from, Point to);
double distanceOf(Point from, Point to);

}  // namespace DisplayTools
