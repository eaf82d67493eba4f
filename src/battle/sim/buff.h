#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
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
    bool has(BuffKind kind) const { return (mHeldKinds & bit(kind)) != 0; }
    /// Null when it is not held.
    const Buff* find(BuffKind kind) const { return has(kind) ? &mHeld[index(kind)] : nullptr; }
    Buff* find(BuffKind kind) { return has(kind) ? &mHeld[index(kind)] : nullptr; }
    double valueOf(BuffKind kind) const { return has(kind) ? mHeld[index(kind)].value : 0; }
    bool hasAny(bool (*isOfGroup)(BuffKind)) const;
    /// Whether it holds any of a set of kinds, each `bit(kind)`.
    bool hasAnyOf(std::uint32_t kinds) const { return (mHeldKinds & kinds) != 0; }
    static constexpr std::uint32_t bit(BuffKind kind) { return 1u << index(kind); }
    /// Whether it holds none at all.
    bool empty() const { return mHeldKinds == 0; }

    void set(const Buff& buff) {
        mHeld[index(buff.type)] = buff;
        mHeldKinds |= bit(buff.type);
    }
    void erase(BuffKind kind) { mHeldKinds &= ~bit(kind); }
    void clear() { mHeldKinds = 0; }

    /// In the order of the kinds. The visitor may erase buffs; one that it erases before its turn is not visited.
    template <class Visitor>
    void forEach(Visitor visit) {
        for (std::uint32_t left = mHeldKinds; left != 0; left &= left - 1) {
            const auto kind = static_cast<std::size_t>(std::countr_zero(left));
            if (mHeldKinds & (1u << kind)) visit(mHeld[kind]);
        }
    }

private:
    static constexpr std::size_t index(BuffKind kind) { return static_cast<std::size_t>(kind); }

    std::array<Buff, kBuffKinds> mHeld{};
    /// One bit for each kind held.
    std::uint32_t mHeldKinds = 0;
};
