#pragma once

#include <string_view>

#include "core/value.h"

class Hero;
struct AvatarData;

/// The exploration run: an army of own heroes walks a trail of battle and gift nodes, a battle and then a gift for
/// every stage. Client and server read the same configuration and the same prices from here.
namespace Rules {

/// The block "explore" of the simple configuration.
class ExploreConfig {
public:
    explicit ExploreConfig(Value explore) : mExplore(std::move(explore)) {}

    int unlockLevel() const { return mExplore["unlock_lv"].integer(); }
    int mapMax() const { return mExplore["map_max"].integer(); }
    int teamMax() const { return mExplore["team_max"].integer(); }
    int freeRestarts() const { return mExplore["refresh_num"].integer(); }
    int restartPrice() const { return mExplore["refresh_price"].integer(); }
    int reviveVipLevel() const { return mExplore["relive_vip"].integer(); }
    /// Whether the gift of a stage has the second chest's look.
    bool hasSecondChest(int stage) const { return mExplore["box_kind"][stage - 1].number() != 0; }

    /// The most leadership that an army's heroes may take together, for the player's own leadership.
    int leadershipCap(double ownLeadership) const;
    /// The price of the next reroll of the stage's modifier, after `rerolls` made.
    int rerollPrice(int rerolls) const;
    /// The price of the next revive, after `revives` bought.
    int revivePrice(int revives) const;

private:
    Value mExplore;
};

/// Where a run stands, from its record's `stage` and `current_stage_finish`.
struct RunPosition {
    int stage = 1;
    bool battleWon = false;
    int mapMax = 0;

    int nodes() const { return 2 * mapMax; }
    /// The node to play next; above `nodes()` once the run is complete.
    int currentNode() const { return 2 * stage - (battleWon ? 0 : 1); }
    bool isComplete() const { return currentNode() > nodes(); }
    bool isBattleWon(int battleStage) const { return battleStage < stage || (battleStage == stage && battleWon); }
    bool isGiftOpened(int giftStage) const { return giftStage < stage; }
    /// The stage number that the screens show.
    int shownStage() const { return stage < mapMax ? stage : mapMax; }

    static RunPosition of(const Value& run, int mapMax);
};

/// Nodes per map picture, battles and gifts together.
inline constexpr int kNodesPerMap = 14;
/// The place of a node on its map picture, 1 to 14, and the picture counted from the bottom, from 1.
int placeOfNode(int node);
int mapOfNode(int node);
int mapsFor(int nodes);

/// A stage's modifier [attribute, group, value, kind]: one statistic raised or cut for a group of heroes.
struct StageModifier {
    std::string attribute;
    std::string group;
    double value = 0;
    /// 0 for an amount, anything else for a rate.
    int kind = 0;

    static StageModifier of(const Value& record);
    bool isRate() const { return kind != 0; }
    bool isRaise() const { return isRate() ? value >= 1 : value > 0; }
    /// "all" and any group other than "1" to "10" take in every hero.
    bool matches(const AvatarData& hero) const;
    /// Changes the fighter's frozen statistic when the hero matches. Hit points that were full stay full.
    void applyTo(Hero& fighter) const;
};

}  // namespace Rules
