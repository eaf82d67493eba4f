#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// clang-format off
enum class BuffKind {
    // Harmful.
    stun, silence, weak, sunder, poison, burn, evil,
    // Helpful.
    shield, strong, taunt, bless, steel, hitup, fleeup, critup, toughup, purify,
    // The lifetime of a summoned fighter.
    summon,
    // Never held: they move the fighter on arrival.
    pull, push,
    // From a passive skill book, for the whole fight.
    asuck, back, avenge,
};
// clang-format on

inline constexpr std::size_t kBuffKinds = static_cast<std::size_t>(BuffKind::avenge) + 1;

constexpr bool isDebuff(BuffKind kind) {
    return kind <= BuffKind::evil;
}
constexpr bool isGoodBuff(BuffKind kind) {
    return kind >= BuffKind::shield && kind <= BuffKind::purify;
}
/// Also the id of the effect that marks its holder.
std::string_view buffName(BuffKind kind);

/// A timed state of a fighter.
struct Buff {
    BuffKind type;
    /// The holder's own actions that it still lasts.
    int round = 0;
    /// A rate, a bonus, a shield's amount or the base of a tick, by kind.
    double value = 0;
};

/// What one fighter holds: at most one buff of each kind.
class Buffs {
public:
    bool has(BuffKind kind) const { return find(kind) != nullptr; }
    /// Null when it is not held.
    const Buff* find(BuffKind kind) const { return mHeld[index(kind)] ? &*mHeld[index(kind)] : nullptr; }
    Buff* find(BuffKind kind) { return mHeld[index(kind)] ? &*mHeld[index(kind)] : nullptr; }
    double valueOf(BuffKind kind) const { return has(kind) ? find(kind)->value : 0; }
    bool hasAny(bool (*isOfGroup)(BuffKind)) const;

    void set(const Buff& buff) { mHeld[index(buff.type)] = buff; }
    void erase(BuffKind kind) { mHeld[index(kind)].reset(); }
    void clear() { mHeld = {}; }

    /// The visitor may erase buffs.
    template <class Visitor>
    void forEach(Visitor visit) {
        for (std::optional<Buff>& buff : mHeld) {
            if (buff) visit(*buff);
        }
    }

private:
    static std::size_t index(BuffKind kind) { return static_cast<std::size_t>(kind); }

    std::array<std::optional<Buff>, kBuffKinds> mHeld;
};
