/*
 * Turns an entry of a combat table into the description of a fight, and works out its rewards,
 * costs and powers at a difficulty. The constructor reads the entry once, and the getters for
 * rewards and energy then look up a Difficulty in the shared tables at every call. Enemy power
 * takes a longer path: enemyPower makes a Hero of each enemy row, and getAvatarPower prepares it,
 * applies the stage's own values and the difficulty, and asks for its power. Chapter and stage are
 * read from the id, whose parts are split at underscores.
 */
#include "rules/heroes/combat_data.h"

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "core/tools.h"

namespace {

constexpr int kMaterialType = 6;

std::vector<CombatRow> readTeam(const Value& rows) {
    std::vector<CombatRow> team;
    for (const Value& row : rows.elements()) {
        if (!row.empty()) team.emplace_back(row);
    }
    return team;
}

}  // namespace

Difficulty::Difficulty(const HeroTables& tables, int diff) {
    const Value row = tables.simple("combat_diff")[diff];
    int position = 0;
    // The order of this list is the order of the row's columns, so the two must change together. A
    // factor without a number falls back to 1, which leaves its amount unscaled.
    for (double* factor : {&growthStats, &accuracyStats, &exp, &gold, &energy}) *factor = row[position++].numberOr(1);
}

CombatRow::CombatRow(const Value& row)
    : record(row),
      heroId(row[0].text()),
      lane(row[3].integer()),
      depth(row[4].numberOr(0)),
      isLeader(row[5].truthy()),
      dropRate(row[6].number()),
      dropId(row[8].text()),
      equipRecord(row[9] ? Value::object({{"eid", row[9]}, {"slv", row[10]}}) : Value()) {}

WinRule::WinRule(const Value& win) : kind(listedLanes) {
    const int first = win[0].integer();
    // A first element from -3 to -1 names a rule and lanes stays empty: -2 gives annihilation.
    // Otherwise every element is a lane, so [0, 2] makes lanes 0 and 2 count.
    if (first >= suddenDeath && first < 0) {
        kind = static_cast<Kind>(first);
        return;
    }
    for (const Value& lane : win.elements()) lanes.push_back(lane.integer());
}

CombatData::CombatData(std::shared_ptr<const HeroTables> tables, const Value& entry)
    : BaseDisplayData(entry),
      line(entry["line"][0].integer()),
      team1List(readTeam(entry["team1"])),
      team2List(readTeam(entry["team2"])),
      userPower(entry["ulv"].integer()),
      win(entry["win"]),
      energy(entry["energy"].integer()),
      exp(entry["exp"].integer()),
      gold(entry["gold"].integer()),
      limit(entry["limit"].isArray() ? entry["limit"] : Value::array({entry["limit"]})),
      preStory(entry["pre"]),
      new4attrs(entry["new_4attrs"]),
      equipDrop(entry["equip_drop"]),
      mTables(std::move(tables)) {
    for (const Value& background : entry["line"][1].elements()) bgList.push_back(background.text());
}

std::string CombatData::getBattleId(std::string_view combatId) {
    return concat(field(combatId, "_", 0), "_", field(combatId, "_", 1));
}

std::string CombatData::selfId() const {
    return field(id, "_", 2);
}

bool CombatData::isMain() const {
    return field(id, "_", 0) == "M";
}

bool CombatData::isW() const {
    return toUpper(field(id, "_", 0)) == "W";
}

bool CombatData::isFinalOf(const Value& battleTable) const {
    // Compared loosely because selfId is text, whatever type the table holds.
    return battleTable[battleId()]["combat"].looseEquals(selfId());
}

std::string CombatData::bossId() const {
    const auto leader = std::ranges::find_if(team2List, &CombatRow::isLeader);
    if (leader != team2List.end()) return leader->heroId;
    return team2List.empty() ? "" : team2List.front().heroId;
}

std::string CombatData::dropId() const {
    for (const CombatRow& enemy : team2List) {
        if (Rules::kindOf(enemy.heroId) == kMaterialType) return enemy.heroId;
    }
    return "";
}

int CombatData::getConfigLineNum(int lane) const {
    return static_cast<int>(std::ranges::count(team1List, lane, &CombatRow::lane));
}

int CombatData::getExp(int diff) const {
    return cutToInt(Difficulty(*mTables, diff).exp * exp);
}

int CombatData::getGold(int diff) const {
    return cutToInt(Difficulty(*mTables, diff).gold * gold);
}

int CombatData::getEnergy(int diff) const {
    return cutToInt(Difficulty(*mTables, diff).energy * energy);
}

int CombatData::getLimit(int diff) const {
    // The constructor wraps a lone limit in an array, so it is found here at difficulty 0.
    return limit[diff].integer();
}

int CombatData::getUserPower(int diff) const {
    if (diff == 0) return Tools::toEffectiveInt(userPower, 2);
    // Scales the advice as the enemies grow: 1000 against enemies of 500 that rise to 750 gives
    // 750 * (1000 / 500) = 1500. enemyPower returns a double, so the quotient keeps its fraction.
    return Tools::toInt(enemyPower(diff) * (userPower / enemyPower(0)));
}

double CombatData::enemyPower(int diff) const {
    double sum = 0;
    for (const CombatRow& row : team2List) {
        // Made afresh for every call, since getAvatarPower changes the hero that it measures and a
        // second scaling would add to the first.
        Hero enemy(mTables, row.heroId, row.record);
        sum += getAvatarPower(enemy, diff);
    }
    return sum;
}

double CombatData::getAvatarPower(Hero& hero, int diff, bool isLeader) const {
    hero.initFightAttr();
    initStageFighter(hero, diff);
    return std::floor(hero.getPower(isLeader));
}

void CombatData::initStageFighter(Hero& hero, int diff) const {
    // The stage's accuracy values must be in place before the difficulty is applied, or they would
    // overwrite the scaled ones and escape accuracyStats.
    initAvatarNew4attrs(hero);
    initAvatarDiff(hero, diff);
}

void CombatData::initAvatarNew4attrs(Hero& hero) const {
    if (!new4attrs) return;
    int position = 0;
    for (int* stat : {&hero.hit, &hero.flee, &hero.crit, &hero.tough}) *stat = new4attrs[position++].integer();
}

void CombatData::initAvatarDiff(Hero& hero, int diff) const {
    const Difficulty difficulty(*mTables, diff);
    for (int* stat : {&hero.hpMax, &hero.ap, &hero.dePh, &hero.deMa}) *stat = cutToInt(*stat * difficulty.growthStats);
    for (int* stat : {&hero.hit, &hero.flee, &hero.crit, &hero.tough})
        *stat = cutToInt(*stat * difficulty.accuracyStats);
    // Follows the scaling of hpMax, so that the fighter starts with full hit points: 1000 at a
    // growth factor of 1.5 gives 1500 for both.
    hero.hp = hero.hpMax;
}
