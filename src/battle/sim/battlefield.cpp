/*
 * Keeps who stands where, and who has won which lane. Each team is held twice, as a list in action
 * order and as rows of numbers for quick searches; the two must agree place by place, because
 * seated fighters read and write the rows. When a lane empties, `checkLineLose` notes the side
 * that has to leave it and records the lane's winner, after which `checkWin` applies the rule to
 * the whole fight.
 */
#include "battle/sim/battlefield.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

Battlefield::Battlefield(std::shared_ptr<const HeroTables> tables, int lanes, WinRule rule)
    : mTables(std::move(tables)),
      mRule(std::move(rule)),
      mLanes(std::max(lanes, 0)),
      mLaneWinners(mLanes),
      mRelining(mLaneWinners) {
    // Room for six a side and a few summons, so that making the teams moves no list.
    constexpr std::size_t kUsualTeam = 8;
    mOwned.reserve(2 * kUsualTeam);
    for (Fighters& team : mTeams) team.reserve(kUsualTeam);
}

Battlefield::~Battlefield() {
    // The lists hold plain pointers, which are still good here: `mOwned` is destroyed only after
    // this body.
    for (std::size_t side = 0; side < mTeams.size(); ++side) {
        for (std::size_t place = 0; place < mTeams[side].size(); ++place) {
            // One that has joined another field since is seated there.
            Fighter& fighter = *mTeams[side][place];
            if (fighter.isSeatedAt(mRows[side].hp(place))) fighter.unseat();
        }
    }
}

Fighter& Battlefield::add(int team, std::shared_ptr<Fighter> fighter, int index) {
    assert(!fighter->isSeated());
    const std::size_t side = team == 1 ? 0 : 1;
    Fighters& list = mTeams[side];
    // The default index is the greatest int, which is cut to the list's size and so appends; a
    // negative one puts the fighter first.
    const auto place = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), fighter.get());
    TeamRows& rows = mRows[side];
    const bool moved = rows.insert(place, fighter->hp(), fighter->line(), fighter->pos());
    // If the rows have moved, every seat points at old storage. Otherwise only the places from the
    // new one on have shifted: inserting at 2 among four seats 2 to 4 again.
    for (std::size_t seat = moved ? 0 : place; seat < list.size(); ++seat) {
        list[seat]->seatAt(rows.hp(seat), rows.line(seat), rows.pos(seat), rows.stand(seat));
    }
    Fighter& added = *mOwned.emplace_back(std::move(fighter));
    ++mJoined;
    return added;
}

std::shared_ptr<Fighter> Battlefield::share(const Fighter& fighter) const {
    const auto found = std::ranges::find(mOwned, &fighter, [](const auto& owned) { return owned.get(); });
    return found == mOwned.end() ? nullptr : *found;
}

void Battlefield::getLineAliveList(int team, int lane, Fighters& alive) const {
    alive.clear();
    for (Fighter* fighter : getTeamList(team)) {
        if (fighter->isAlive() && (lane < 0 || fighter->line() == lane)) alive.push_back(fighter);
    }
}

int Battlefield::countLineAlive(int team, int lane) const {
    return static_cast<int>(std::ranges::count_if(getTeamList(team), [lane](const Fighter* fighter) {
        return fighter->isAlive() && (lane < 0 || fighter->line() == lane);
    }));
}

bool Battlefield::checkStart() const {
    for (int lane = 0; lane < lanes(); ++lane) {
        if (countLineAlive(1, lane) == 0) return false;
    }
    return true;
}

int Battlefield::getForwardPos(int team, int lane) const {
    return team == 1 ? rowsOf(1).leastPosIn(lane, constants().LINE_POS) - constants().MIN_SPACE_POS
                     : rowsOf(team).greatestPosIn(lane, 0) + constants().MIN_SPACE_POS;
}

int Battlefield::getFinalPos(int team, int lane, int pos) const {
    const int front = getForwardPos(3 - team, lane);
    // Team 1 stays above the enemy's front and team 2 below it. With `LINE_POS` 100 and a front of
    // 40, team 1 aiming at 25 stops at 40. The lane's own edge is applied last, so it prevails
    // over the front.
    return team == 1 ? std::min(constants().LINE_POS, std::max(front, pos)) : std::max(0, std::min(front, pos));
}

int Battlefield::getNaerestFightLine(int lane) const {
    int nearest = kNoLane;
    for (int other = 0; other < lanes(); ++other) {
        if (other == lane || !isOpen(other)) continue;
        // Only a strictly nearer lane replaces the one found, so from lane 1 with 0 and 2 open the
        // answer is 0.
        if (nearest == kNoLane || std::abs(other - lane) < std::abs(nearest - lane)) nearest = other;
    }
    return nearest;
}

int Battlefield::getShowLine(int lane) const {
    int column = lane;
    // Each decided lane to the left takes off one column: lane 2 is shown in column 1 once lane 0
    // is decided. The bound keeps `kNoLane` from running past the lanes.
    for (int left = 0; left < std::min(lane, lanes()); ++left) column -= isOpen(left) ? 0 : 1;
    return column;
}

bool Battlefield::checkLineLose(int team, int lane) {
    if (!hasLane(lane)) return false;
    // A fight asks it at every death, so it compares the team's rows four at a time.
    if (rowsOf(team).anyAliveIn(lane)) return false;
    // Counted only when the lane had no team waiting, since `takeRelining` takes off one for the
    // lane however often it was marked.
    if (mRelining[lane] == 0) ++mRelinings;
    mRelining[lane] = 3 - team;
    signLineWin(3 - team, lane);
    return true;
}

void Battlefield::signLineWin(int team, int lane) {
    // The first result of a lane stands.
    if (!isOpen(lane)) return;
    mLaneWinners[lane] = team;
    if (mWinner == 0) mWinner = checkWin();
}

bool Battlefield::checkEnd() {
    // Both teams are looked at together, so one living fighter that is no building, on either
    // side, keeps the fight going.
    const auto canFight = [](const auto& fighter) { return fighter->isAlive() && !fighter->isStand(); };
    if (mWinner == 0 && std::ranges::none_of(mOwned, canFight)) giveToDefender();
    return mWinner != 0;
}

int Battlefield::checkWin() const {
    if (mRule.kind == WinRule::listedLanes) return winnerByListedLanes();
    if (mRule.kind == WinRule::majority) {
        const int needed = std::min(lanes(), 2);
        if (std::ranges::count(mLaneWinners, 1) >= needed) return 1;
        // Team 2 wins once the lanes left are too few for team 1: of 3 lanes it needs 2, of 5 it
        // needs 4.
        return std::ranges::count(mLaneWinners, 2) > lanes() - needed ? 2 : 0;
    }
    // Any other rule goes by the living in all lanes. Team 1 is tested first, so if both are wiped
    // out team 2 wins.
    if (countLineAlive(1) == 0) return 2;
    return countLineAlive(2) == 0 ? 1 : 0;
}

int Battlefield::winnerByListedLanes() const {
    int taken = 0;
    for (const int lane : mRule.lanes) {
        if (laneWinner(lane) == 2) return 2;
        if (laneWinner(lane) == 1) ++taken;
    }
    // A rule may list more lanes than the field has: three listed on a field of two need 2.
    return taken >= std::min(lanes(), static_cast<int>(mRule.lanes.size())) ? 1 : 0;
}
