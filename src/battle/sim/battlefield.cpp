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
    mFiled.reserve(2 * kUsualTeam);
    mFiledFrom.resize(2 * mLaneWinners.size() + 2);
}

Fighter& Battlefield::add(int team, std::shared_ptr<Fighter> fighter, int index) {
    Fighters& list = mTeams[team == 1 ? 0 : 1];
    const bool isLast = index >= static_cast<int>(list.size());
    list.insert(list.begin() + std::clamp(index, 0, static_cast<int>(list.size())), fighter.get());
    Fighter& added = *mOwned.emplace_back(std::move(fighter));
    ++mJoined;
    if (!mLanesFiled || lanes() == 1 || (isLast && !hasLane(added.line))) return added;
    if (!isLast) {
        fileLanes();
        return added;
    }
    // A summon joins at the end of its team, and so at the end of its lane's file.
    const std::size_t slot = (team == 1 ? 0 : mLaneWinners.size()) + added.line;
    mFiled.insert(mFiled.begin() + static_cast<std::ptrdiff_t>(mFiledFrom[slot + 1]), &added);
    for (std::size_t later = slot + 1; later < mFiledFrom.size(); ++later) ++mFiledFrom[later];
    keepFileEdges();
    return added;
}

void Battlefield::keepFileEdges() const {
    if (lanes() > kLanesKept) return;
    for (std::size_t slot = 0; slot < mFiledFrom.size(); ++slot) mFileEdges[slot] = mFiled.data() + mFiledFrom[slot];
}

void Battlefield::fileLanes() const {
    // Sorted by counting, in two passes over the field: it comes at the start and when someone changes lanes.
    // Each slot's size is counted two places on, the sizes are summed into where each slot ends, and each fighter is
    // put where the count one place on says, which then says where the slot before it ends.
    if (lanes() == 1) return;
    const std::size_t lanesOfTeam = mLaneWinners.size();
    std::ranges::fill(mFiledFrom, 0);
    for (std::size_t team = 0; team < mTeams.size(); ++team) {
        for (const Fighter* fighter : mTeams[team]) {
            if (hasLane(fighter->line)) ++mFiledFrom[team * lanesOfTeam + fighter->line + 2];
        }
    }
    for (std::size_t slot = 2; slot < mFiledFrom.size(); ++slot) mFiledFrom[slot] += mFiledFrom[slot - 1];
    if (mFiled.size() != mFiledFrom.back()) mFiled.resize(mFiledFrom.back());
    for (std::size_t team = 0; team < mTeams.size(); ++team) {
        for (Fighter* fighter : mTeams[team]) {
            if (hasLane(fighter->line)) mFiled[mFiledFrom[team * lanesOfTeam + fighter->line + 1]++] = fighter;
        }
    }
    mLanesFiled = true;
    keepFileEdges();
}

void Battlefield::fileLanesOf(int team) const {
    // A team's fighters in lanes keep their number when some of them move between lanes, and so the place of the
    // team's files among the others: only its own slots are counted and filled again, as `fileLanes` does.
    constexpr std::size_t kUsualLanes = 4;
    const std::size_t lanesOfTeam = mLaneWinners.size();
    if (lanes() == 1) return;
    if (!mLanesFiled || lanesOfTeam > kUsualLanes) return fileLanes();
    const std::size_t firstSlot = team == 1 ? 0 : lanesOfTeam;
    std::array<std::size_t, kUsualLanes + 1> ends{};
    const Fighters& fighters = getTeamList(team);
    for (const Fighter* fighter : fighters) {
        if (hasLane(fighter->line)) ++ends[fighter->line + 1];
    }
    const std::size_t from = mFiledFrom[firstSlot];
    ends[0] = from;
    for (std::size_t lane = 1; lane <= lanesOfTeam; ++lane) ends[lane] += ends[lane - 1];
    if (ends[lanesOfTeam] != mFiledFrom[firstSlot + lanesOfTeam]) return fileLanes();
    std::copy_n(ends.begin(), lanesOfTeam, mFiledFrom.begin() + static_cast<std::ptrdiff_t>(firstSlot));
    for (Fighter* fighter : fighters) {
        if (hasLane(fighter->line)) mFiled[ends[fighter->line]++] = fighter;
    }
    keepFileEdges();
}

bool Battlefield::isFiledAsPlaced(int team, int lane, FighterSpan filed) const {
    Fighters placed;
    for (Fighter* fighter : getTeamList(team)) {
        if (fighter->line == lane) placed.push_back(fighter);
    }
    return std::ranges::equal(placed, filed);
}

std::shared_ptr<Fighter> Battlefield::share(const Fighter& fighter) const {
    const auto found = std::ranges::find(mOwned, &fighter, [](const auto& owned) { return owned.get(); });
    return found == mOwned.end() ? nullptr : *found;
}

void Battlefield::getLineAliveList(int team, int lane, Fighters& alive) const {
    alive.clear();
    for (Fighter* fighter : getTeamList(team)) {
        if (fighter->isAlive() && (lane < 0 || fighter->line == lane)) alive.push_back(fighter);
    }
}

int Battlefield::countLineAlive(int team, int lane) const {
    return static_cast<int>(std::ranges::count_if(getTeamList(team), [lane](const Fighter* fighter) {
        return fighter->isAlive() && (lane < 0 || fighter->line == lane);
    }));
}

bool Battlefield::checkStart() const {
    for (int lane = 0; lane < lanes(); ++lane) {
        if (countLineAlive(1, lane) == 0) return false;
    }
    return true;
}

int Battlefield::getForwardPos(int team, int lane) const {
    return forwardPosAmong(getTeamList(team), team, lane);
}

int Battlefield::forwardPosAmong(FighterSpan fighters, int team, int lane) const {
    // Each move asks it: the side is settled once, outside the loop over the team.
    const auto isInLane = [lane](const Fighter* fighter) { return fighter->isAlive() && fighter->line == lane; };
    if (team == 1) {
        int front = constants().LINE_POS;
        for (const Fighter* fighter : fighters) {
            if (isInLane(fighter)) front = std::min(front, fighter->pos);
        }
        return front - constants().MIN_SPACE_POS;
    }
    int front = 0;
    for (const Fighter* fighter : fighters) {
        if (isInLane(fighter)) front = std::max(front, fighter->pos);
    }
    return front + constants().MIN_SPACE_POS;
}

int Battlefield::getFinalPos(int team, int lane, int pos) const {
    return finalPosAmong(getTeamList(3 - team), team, lane, pos);
}

int Battlefield::finalPosAmong(FighterSpan enemies, int team, int lane, int pos) const {
    const int limit = forwardPosAmong(enemies, 3 - team, lane);
    return team == 1 ? std::min(constants().LINE_POS, std::max(limit, pos)) : std::max(0, std::min(limit, pos));
}

int Battlefield::getNaerestFightLine(int lane) const {
    int nearest = kNoLane;
    for (int other = 0; other < lanes(); ++other) {
        if (other == lane || !isOpen(other)) continue;
        if (nearest == kNoLane || std::abs(other - lane) < std::abs(nearest - lane)) nearest = other;
    }
    return nearest;
}

int Battlefield::getShowLine(int lane) const {
    int column = lane;
    for (int left = 0; left < std::min(lane, lanes()); ++left) column -= isOpen(left) ? 0 : 1;
    return column;
}

bool Battlefield::checkLineLose(int team, int lane) {
    if (!hasLane(lane)) return false;
    // A fight asks it at every death, so it goes through the lane's files.
    const auto isAlive = [lane](const Fighter* fighter) { return fighter->isAlive() && fighter->line == lane; };
    if (std::ranges::any_of(filedInLane(team, lane), isAlive)) return false;
    if (mRelining[lane] == 0) ++mRelinings;
    mRelining[lane] = 3 - team;
    signLineWin(3 - team, lane);
    return true;
}

void Battlefield::signLineWin(int team, int lane) {
    if (!isOpen(lane)) return;
    mLaneWinners[lane] = team;
    if (mWinner == 0) mWinner = checkWin();
}

bool Battlefield::checkEnd() {
    const auto canFight = [](const auto& fighter) { return fighter->isAlive() && !fighter->isStand(); };
    if (mWinner == 0 && std::ranges::none_of(mOwned, canFight)) giveToDefender();
    return mWinner != 0;
}

int Battlefield::checkWin() const {
    if (mRule.kind == WinRule::listedLanes) return winnerByListedLanes();
    if (mRule.kind == WinRule::majority) {
        const int needed = std::min(lanes(), 2);
        if (std::ranges::count(mLaneWinners, 1) >= needed) return 1;
        return std::ranges::count(mLaneWinners, 2) > lanes() - needed ? 2 : 0;
    }
    if (countLineAlive(1) == 0) return 2;
    return countLineAlive(2) == 0 ? 1 : 0;
}

int Battlefield::winnerByListedLanes() const {
    int taken = 0;
    for (const int lane : mRule.lanes) {
        if (laneWinner(lane) == 2) return 2;
        if (laneWinner(lane) == 1) ++taken;
    }
    return taken >= std::min(lanes(), static_cast<int>(mRule.lanes.size())) ? 1 : 0;
}
