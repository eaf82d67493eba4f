/*
 * Puts battle figures into words and scatters points. A win text comes from the language tables
 * piece by piece: the kind of rule gives either a complete sentence or the lanes to take with an
 * ending, and the number of lanes can go in front.
 */
#include "game/global/game_map_tools.h"

#include "core/random.h"
#include "core/strings.h"
#include "game/command/game_map_manager.h"
#include "game/global/language.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kEveryLane{30030};
constexpr MessageId kLeft{30031};
constexpr MessageId kMiddle{30032};
constexpr MessageId kRight{30033};
constexpr MessageId kLane{30034};
constexpr MessageId kAnyTwoLanes{30035};
constexpr MessageId kSeparator{30036};
constexpr MessageId kToWin{30040};
constexpr MessageId kLaneCount{30042};
constexpr MessageId kAnnihilation{30043};
constexpr MessageId kSuddenDeath{30045};

std::string laneName(int lane, int laneCount) {
    if (lane < 0 || lane >= laneCount) return "";
    // The ends are tested first, so two lanes are left and right with no middle, while in four
    // lanes both 1 and 2 are called middle.
    return getLanguageStr(lane == 0 ? kLeft : lane == laneCount - 1 ? kRight : kMiddle);
}

std::string lanesToTake(const WinRule& rule, int laneCount) {
    // A majority of one or two lanes is all of them, so "any two" is used only from three lanes
    // up.
    if (rule.kind == WinRule::majority) return getLanguageStr(laneCount > 2 ? kAnyTwoLanes : kEveryLane);
    // A rule that names as many lanes as the map has is told as every lane, not as a list.
    if (laneCount == 1 || std::ssize(rule.lanes) >= laneCount) return getLanguageStr(kEveryLane);
    std::vector<std::string> names;
    for (const int lane : rule.lanes) names.push_back(laneName(lane, laneCount));
    // Lanes 0 and 2 of three give left, separator, right, and the word for lane once at the end.
    return join(names, getLanguageStr(kSeparator)) + getLanguageStr(kLane);
}

std::string winCondition(const CombatData& map) {
    if (map.win.kind == WinRule::annihilation) return getLanguageStr(kAnnihilation);
    if (map.win.kind == WinRule::suddenDeath) return getLanguageStr(kSuddenDeath);
    return lanesToTake(map.win, map.line) + getLanguageStr(kToWin);
}

}  // namespace

std::string GameMapTools::toPercentage(double ratio) {
    return concat(roundHalfUp(ratio * 100), "%");
}

Point GameMapTools::getRandomPos(Point point, int radius) {
    // Each axis has its own draw, so points fill a square, not a circle. A draw of 0.75 with a
    // radius of 20 moves the point by (1.5 - 1) * 20 = 10.
    const auto scatter = [&] { return (Random::unit() * 2 - 1) * radius; };
    return point + Point{scatter(), scatter()};
}

std::string GameMapTools::getWinStr(const CombatData& map, bool withLanes) {
    return (withLanes ? getLanguageStr(kLaneCount, map.line) : "") + winCondition(map);
}

std::string GameMapTools::getWinStr(std::string_view combatId, bool withLanes) {
    const auto map = GameMapManager::getOnlyExample().getData(combatId);
    return map ? getWinStr(*map, withLanes) : "";
}
