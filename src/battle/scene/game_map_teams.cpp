// Building the teams: from the line-up and the stage, and from a reply.

#include <algorithm>
#include <array>

#include "battle/scene/game_map.h"
#include "core/log.h"
#include "game/global/campaign.h"
#include "game/global/config_tables.h"
#include "game/global/fight_state.h"
#include "game/global/player.h"
#include "game/module/avatar.h"
#include "game/ports/guide.h"
#include "rules/player_record.h"

namespace {

/// A drop this share of the lane too deep, or this far behind the player's end, still counts.
constexpr double kDepthTolerance = 0.1;
// Measured in lane lengths from the enemy's end: with a lane of 1000, a drop up to position 1200
// is accepted.
constexpr double kFurthestBack = 1.2;
/// A random line-up keeps a beginner's heroes at least this deep, below the level at this position of `start_lv`.
constexpr double kBeginnerDepth = 0.2;
constexpr int kBeginnerLevel = 1;

/// Evenly across the middle of a lane.
double spreadOffset(std::size_t index, std::size_t count) {
    // Dividing by one more than the count keeps both ends clear of the edges. Three fighters stand
    // at -0.25, 0 and 0.25 of `sideOffset`, and a single one stands at 0.
    return (static_cast<double>(index + 1) / static_cast<double>(count + 1) - 0.5) * GameMapConfig::sideOffset;
}

std::shared_ptr<MapFighter> memberOf(std::shared_ptr<Fighter> fighter) {
    return std::make_shared<MapFighter>(std::move(fighter));
}

Avatar heroOf(const LineUpItem& item, bool isHelper) {
    // The player's own campaign heroes are made from the id alone, with an empty record, and get
    // their destiny and DN afterwards. Helpers, and heroes of the other modes, are made from the
    // item's record.
    const bool isOwnInCampaign = GlobalData::$isPVE() && !isHelper;
    Avatar hero(item.id, isOwnInCampaign ? Value() : item.record);
    if (!isHelper && !GlobalData::$isExploration()) hero.setEquips();
    if (isOwnInCampaign) hero.setDestinyAndDN();
    return hero;
}

bool isPlaced(const std::shared_ptr<MapFighter>& hero) {
    return hero->fighter->line() != Fighter::kNotPlaced;
}

}  // namespace

void GameMap::resetField() {
    battleView().clearAvatar();
    // The presenter must not go on pointing at a fighter of the teams that the reset below
    // replaces.
    mPresenter.currentAvatar = nullptr;
    mPresenter.actionDelay = 0;
    mRoster.reset(*mMap, &mPresenter);
}

void GameMap::addToField(int team, const std::shared_ptr<MapFighter>& member) {
    // A hero without a place joins the roster too, and just gets no token on a lane. That keeps
    // the roster's order equal to the line-up's, on which the remembered offsets rely.
    mRoster.add(team, member);
    if (!isPlaced(member)) return;
    member->token().ready();
    member->token().refreshPos(member->spot());
    member->token().addToLane(member->fighter->line(), 0);
}

void GameMap::initMap(const std::vector<LineUpItem>& items) {
    const bool hasHelper = GlobalData::$isPVE() && !GlobalData::$isNoFriendToPVE;
    mLineUp.clear();
    // Offsets are remembered by index, so those of the former line-up would land on the wrong
    // fighters.
    mTeam1Offsets.clear();
    for (const LineUpItem& item : items) {
        // The helper is the last item. It is told by address and not by id, since the player may
        // own the same hero.
        const bool isHelper = hasHelper && &item == &items.back();
        const auto hero = memberOf(std::make_shared<Fighter>(heroOf(item, isHelper)));
        hero->isOthers = isHelper;
        hero->indexID_s = item.indexID_s;
        // The position in the line-up; number 0 is the one that `place` makes a leader in any
        // mode.
        hero->actionNum = static_cast<int>(mLineUp.size());
        mLineUp.push_back(hero);
    }
    initAvatar();
    spreadLanes();
}

void GameMap::initAvatar() {
    resetField();
    for (const auto& hero : mLineUp) addToField(1, hero);

    for (std::size_t i = 0; i < mMap->team1List.size(); ++i) {
        const auto ally = memberOf(makeStageFighter(*mMap, mMap->team1List[i], 1, mDiff));
        // Stage allies are numbered on from the line-up: behind five heroes the first ally is
        // number 5, and finds its remembered offset at index 5.
        const std::size_t place = mLineUp.size() + i;
        // An offset of 0 counts as not remembered, and the ally is spread evenly with the others.
        const bool isRemembered = place < mTeam1Offsets.size() && mTeam1Offsets[place] != 0;
        ally->actionNum = static_cast<int>(place);
        ally->offset = isRemembered ? mTeam1Offsets[place] : spreadOffset(i, mMap->team1List.size());
        addToField(1, ally);
    }
    for (std::size_t i = 0; i < mMap->team2List.size(); ++i) {
        const auto enemy = memberOf(makeStageFighter(*mMap, mMap->team2List[i], 2, mDiff));
        enemy->offset = spreadOffset(i, mMap->team2List.size());
        addToField(2, enemy);
        // The enemies already stand in their lanes, but the player does not see them yet.
        enemy->token().setVisible(false);
    }
}

void GameMap::place(MapFighter& hero, int lane, double depth) const {
    // A helper leads if its record says so, and in exploration all own heroes do. The call below
    // adds whoever is first in the line-up.
    const bool leads = hero.isOthers ? hero.fighter->mData["isF"].looseEquals(1) : GlobalData::$isExploration();
    hero.fighter->goFight(1, lane, depth, leads || hero.actionNum == 0);
    // Keeps the depth as a share of the lane, which is the form that `teamParameter` sends, while
    // the fighter itself holds a position.
    hero.placement = {hero.fighter->id, lane, depth};
}

void GameMap::rememberOffsets() {
    // Offsets are taken while the teams are being set up. Once a reply is in, the stored ones must
    // stay, because `addRecordedTeam` gives them back to the rebuilt team.
    if (mIsFight || mReply) return;
    mTeam1Offsets.clear();
    for (const auto& member : mRoster.team(1)) mTeam1Offsets.push_back(member->offset);
}

void GameMap::randomEmbattle() {
    battleView().purge();
    const int beginnersBelow = GlobalData::$mConfig_simple["start_lv"][kBeginnerLevel].integer();
    const double nearest = GlobalData::$userData()[PlayerRecord::lv].integer() < beginnersBelow ? kBeginnerDepth : 0;
    const double span = field().constants().MAX_POS_PER - nearest;

    // Filled from the highest lane down and taken from the back, so the lowest lane without a
    // configured fighter is manned first. When the list runs out, lanes are drawn at random.
    std::vector<int> unmanned;
    for (int lane = mMap->line - 1; lane >= 0; --lane) {
        if (mMap->getConfigLineNum(lane) == 0) unmanned.push_back(lane);
    }
    // A copy is shuffled, because the order of `mLineUp` decides action numbers and the indexes of
    // `myList`.
    MapFighters heroes = mLineUp;
    Random::shuffle(heroes);
    for (const auto& hero : heroes) {
        const int lane = unmanned.empty() ? Random::below(mMap->line) : unmanned.back();
        if (!unmanned.empty()) unmanned.pop_back();
        // The drawn share is rounded to hundredths before the minimum is added: 0.123 becomes
        // 0.12, or 0.32 for a beginner.
        place(*hero, lane, roundHalfUp(Random::unit() * span * 100) / 100 + nearest);
        hero->offset = (0.5 - Random::unit()) * GameMapConfig::sideOffset;
        hero->dropToken();
    }
    // Without remembered offsets, `initAvatar` spreads the stage's allies evenly again; the heroes
    // keep the offsets just drawn.
    mTeam1Offsets.clear();
    initAvatar();
    spreadLanes();
}

bool GameMap::checkAdd(double x, double pos) const {
    const BattleConstants& measures = field().constants();
    // Rounds to the nearest lane: an x of 1.4 lane widths is lane 1, and 1.6 is lane 2. For team 1
    // a smaller position is deeper, so the depth limit is the lower bound. A drop within the
    // tolerance passes here, and `addAvatar` pulls it back to the deepest place allowed.
    return field().hasLane(cutToInt(roundHalfUp(x / GameMapConfig::lineOffset))) &&
           pos >= Fighter::posAtDepth(measures.MAX_POS_PER + kDepthTolerance, 1, measures.LINE_POS) &&
           pos <= kFurthestBack * measures.LINE_POS;
}

MapFighter* GameMap::getSameAvatar(std::string_view heroId, bool isHelper) const {
    for (const auto& hero : mLineUp) {
        // There is one helper at most, so its id is not compared and may be empty. The pointer
        // belongs to `mLineUp` and must not be kept beyond the next `initMap`.
        if (hero->isOthers == isHelper && (isHelper || hero->fighter->id == heroId)) return hero.get();
    }
    return nullptr;
}

void GameMap::addAvatar(MapFighter& hero, int lane, int pos, double offset) {
    const BattleConstants& measures = field().constants();
    lane = std::clamp(lane, 0, mMap->line - 1);
    const int deepest = Fighter::posAtDepth(measures.MAX_POS_PER, 1, measures.LINE_POS);
    // The hero stands exactly where the server will put it from the depth that is sent.
    place(hero, lane, Fighter::getPosPer(field().getFinalPos(1, lane, std::max(pos, deepest)), 1, measures.LINE_POS));
    hero.offset = std::clamp<double>(offset, -GameMapConfig::sideOffset, GameMapConfig::sideOffset);
    hero.token().ready();

    mPresenter.actionDelay = 0;
    // The hero must be held by a shared pointer, as those of the line-up are, or
    // `shared_from_this` throws.
    mPresenter.enter(hero.shared_from_this(), true);
    rememberOffsets();
    guide().nextGuideStep();
}

void GameMap::removeAvatar(MapFighter& hero) {
    // The exchange clears the placement and tells whether there was one, so the token of a hero
    // that was not placed is left alone.
    if (std::exchange(hero.placement, std::nullopt)) hero.token().setVisible(false);
    hero.fighter->setLine(Fighter::kNotPlaced);
}

// One entry for each hero in line-up order, empty for those without a place, so an index here is
// also an index into `mLineUp`.
std::vector<std::optional<Placement>> GameMap::myList() const {
    std::vector<std::optional<Placement>> placements;
    for (const auto& hero : mLineUp) placements.push_back(hero->placement);
    return placements;
}

int GameMap::getMyListNum() const {
    return static_cast<int>(std::ranges::count_if(mLineUp, isPlaced));
}

namespace {

/// Whether every skill that a fighter's record names is one of the tables', as the fighter's making reads them.
bool namesKnownSkills(const HeroTables& tables, const Value& record) {
    return std::ranges::all_of(std::array{"skill", "leader_skill", "book_skill", "skillB"}, [&](const char* key) {
        const std::string id = record[key]["skid"].text();
        // An empty id means that the fighter has no such skill, which is fine; a named skill must
        // be found.
        return id.empty() || tables.skills().getData(id);
    });
}

}  // namespace

void GameMap::initByOrgin(const Value& data) {
    // The client's teams are used when both are there. With one missing, both sides come from the
    // server, so that the two sources are not mixed.
    const bool hasClientTeams = data["client_orgin_team_a"] && data["client_orgin_team_b"];
    const Value own = data[hasClientTeams ? "client_orgin_team_a" : "orgin_team_a"];
    const Value enemies = data[hasClientTeams ? "client_orgin_team_b" : "orgin_team_b"];
    // Returns before the reset, so a reply without both teams leaves the field and the first turn
    // as they were.
    if (!own || !enemies) return;
    if (hasClientTeams) Log::debug("自動使用原有前端初始化！！！！！！");

    resetField();
    addRecordedTeam(1, own);
    addRecordedTeam(2, enemies);
    spreadLanes();
    firstTeam = firstTeamOf(data);
}

void GameMap::addRecordedTeam(int team, const Value& records) {
    const std::vector<Value> list = records.elements();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A bad record costs one fighter and not the whole team. Both checks must come before the
        // fighter is made from the record.
        if (!list[i].isObject() || !field().hasLane(list[i]["line"].integer())) {
            Log::warn("A fighter of the reply stands outside the lanes, and is left out");
            continue;
        }
        if (!PlayerRecord::heroIdOf(list[i]["aid"], *field().tables()) ||
            !namesKnownSkills(*field().tables(), list[i])) {
            Log::warn(
                "A fighter of the reply is no hero of the tables or names a skill that they lack, and is left out");
            continue;
        }
        const auto member = memberOf(makeRecordedFighter(field().tables(), list[i], team));
        // The index runs over the records, skipped ones included. If the first of three is left
        // out, the others still stand at 0 and 0.25 of `sideOffset`, and remembered offsets stay
        // with their heroes.
        member->offset = team == 1 && i < mTeam1Offsets.size() ? mTeam1Offsets[i] : spreadOffset(i, list.size());
        addToField(team, member);
    }
}

/// Takes the helper's hero as the server used it, and the wandering hero.
void GameMap::completeLineUp(const Value& data) {
    MapFighter* helper = getSameAvatar({}, true);
    if (helper && PlayerRecord::heroIdOf(data["friend_avatar"]["aid"], *field().tables())) {
        Fighter& lent = *helper->fighter;
        // Overwrites the fighter in place, so whoever holds it sees the server's version. Lane and
        // position are read for the new fighter before the old one is replaced.
        lent = *makeHelper(field().tables(), data["friend_avatar"], lent.line(), lent.pos());
        // The old token was made for the hero as it was before the swap.
        helper->dropToken();
        helper->token().refreshPos(helper->spot());
        helper->token().addToLane(lent.line(), 0);
    }
    if (data["random_av"]) addRandom(data["random_av"]);
}

void GameMap::addRandom(const Value& place) {
    const Wanderer wanderer{GlobalFunction::getRndAvatarObj(mDiff)["random_team"]};
    // Without a list to draw from, or with a lane that the field lacks, the fight goes on without
    // the wandering hero.
    if (!wanderer.list || !field().hasLane(place["line"].integer()))
        return Log::warn("The wandering hero cannot be placed");
    mWanderer = memberOf(wanderer.makeFighter(*mMap, place, mDiff));
    mRoster.add(2, mWanderer, place["mark"].integer());
    mWanderer->token().refreshPos(mWanderer->spot());
}
