/*
 * Pairs each fighter of a battle with the object that holds its sideways place and token. The
 * battlefield decides who is in a team and in which order; mMembers only finds the object for a
 * fighter. Team lists are therefore built anew from the field through `of`, which makes an object
 * at first sight. reset has to come first, since the battle and its field are reached through what
 * it creates.
 */
#include "battle/scene/roster.h"

#include <algorithm>
#include <cmath>

#include "battle/scene/battle_view.h"

namespace {

constexpr double kBossScale = 1.3;
constexpr double kSmallScale = 0.8;
constexpr int kSpreadPasses = 5;

/// Halfway between the nearest neighbours to the left and to the right, or the lane's sides.
double middleOfGap(const MapFighter& me, const MapFighters& lane) {
    double left = -GameMapConfig::sideOffset;
    double right = GameMapConfig::sideOffset;
    for (const auto& other : lane) {
        // Measured sideways and along the lane together, so a fighter far ahead or behind does not
        // push.
        const double distance = std::hypot(other->offset - me.offset, other->fighter->pos() - me.fighter->pos());
        if (other.get() == &me || distance >= GameMapConfig::NEAREST_OFFSET) continue;
        if (other->offset <= me.offset) {
            left = std::max(left, other->offset);
        } else {
            right = std::min(right, other->offset);
        }
    }
    // Neighbours at -20 and 40 give 10; with none near, the sides cancel out to 0.
    return (left + right) / 2;
}

}  // namespace

double MapFighter::getScale() const {
    // Asked first, so a boss keeps its size whatever its team or buffs.
    if (isBoss) return kBossScale;
    return fighter->team == 0 || fighter->buffs.has(BuffKind::summon) ? kSmallScale : 1;
}

FighterToken& MapFighter::token() {
    if (!mToken) mToken = battleView().makeToken(*this);
    return *mToken;
}

void Roster::reset(const CombatData& map, BattleObserver* observer) {
    mMembers.clear();
    mBattle = std::make_unique<Battle>(map.tables(), map.line, map.win, observer);
}

void Roster::add(int team, const std::shared_ptr<MapFighter>& member, int index) {
    field().add(team, member->fighter, index);
    mMembers.push_back(member);
}

std::shared_ptr<MapFighter> Roster::of(const Fighter& fighter) {
    // Matched by address, so a copy of a fighter would not be found.
    const auto found = std::ranges::find(mMembers, &fighter, [](const auto& member) { return member->fighter.get(); });
    if (found != mMembers.end()) return *found;
    return mMembers.emplace_back(std::make_shared<MapFighter>(field().share(fighter)));
}

MapFighters Roster::team(int team) {
    MapFighters members;
    for (const Fighter* fighter : field().getTeamList(team)) members.push_back(of(*fighter));
    return members;
}

MapFighters Roster::all() {
    MapFighters members = team(1);
    std::ranges::copy(team(2), std::back_inserter(members));
    return members;
}

void Roster::autoPos(int lane, bool tween) {
    if (!field().hasLane(lane)) return;
    MapFighters members = all();
    std::erase_if(members,
                  [&](const auto& member) { return member->fighter->line() != lane || !member->fighter->isAlive(); });

    for (int pass = 0; pass < kSpreadPasses; ++pass) {
        for (const auto& member : members) {
            if (member->fighter->isStand()) member->offset = 0;
            // A standing fighter keeps the centre, and the others arrange themselves around it.
            member->offsetAim =
                member->fighter->isStand() ? 0 : (middleOfGap(*member, members) + member->offsetAim) / 2;
        }
        // A separate loop, so that aims are not taken from a half-moved lane. Both steps go
        // halfway: from 0, a gap centred at 40 gives an aim of 20 and an offset of 10.
        for (const auto& member : members) member->offset = (member->offsetAim + member->offset) / 2;
    }
    for (const auto& member : members) member->token().spreadTo(member->offset, tween);
}
