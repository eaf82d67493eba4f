#pragma once

#include <vector>

#include "game/ui/item_base.h"

class AnimationClock;
class FrameClip;
class Image;

/// A hero of the player's first team as the boss screens show it, in a cell of 90 by 90. It only animates: the
/// screen drives every card of its row together, through `applyTeamClip`.
class ItemBossTeam : public ItemBase {
public:
    static constexpr double kSide = 90;

    explicit ItemBossTeam(bool guild = false) : isGuild(guild) {}

    /// A beam rises towards the boss, `distance` pixels above the row, leaning as the card stands in `target`;
    /// centring measures the lean from the middle. On the zone boss, coins fly off the spark.
    void setClip_fight(double distance = 0, DisplayObject* target = nullptr, bool centring = false);
    /// Shakes the portrait after `delayMs` of wall-clock time, as when the boss strikes back.
    void setClip_hit(double delayMs);
    /// Grey while the player has to wait.
    void setClip_del();
    void clearAvatarFilter();
    void clearClip_fight();
    /// Kind 2 is the super revive's effect; any other the revive's.
    void setClip_reLife(int kind = 0);

    /// A row may draw the beams of all its cards together, which costs far fewer draw calls: `under` holds four layers
    /// (coins, beam loops, beams, sparks) below the cards and `over` the sparks' effects above them. Both stand where
    /// the row stands. Without them the card holds its beam itself.
    void setSharedLayers(Container* under, Container* over);

    bool isAttacking() const { return mClock != nullptr; }
    bool isGrey() const;
    int steps() const { return mSteps; }

    const bool isGuild;

protected:
    void init(const Value& hero) override;
    void layoutWH() override { setSize(kSide, kSide); }
    void onREMOVED_FROM_STAGE() override;

private:
    void onFrame(double seconds);
    void startBeam();
    void step();
    void addCoin();
    /// Puts a part of the beam into its shared layer, or into the card from the bottom.
    void placePart(DisplayObject* part, int layer);
    Point sharedOffset() const;

    Ref<AnimationClock> mClock;
    Ref<AnimationClock> mCoinClock;
    Ref<FrameClip> mDoorGlow;
    Ref<FrameClip> mBeamLoop;
    Ref<Image> mBeam;
    Ref<Image> mSpark;
    std::vector<Weak<DisplayObject>> mSparks;
    Ref<Container> mCoins;
    Weak<DisplayObject> mTarget;
    Weak<Container> mUnder;
    Weak<Container> mOver;
    Point mCoinTarget;
    double mBossYV = 0;
    /// The portrait's scale at rest, which fits it to the cell.
    double mBaseScale = 1;
    int mSteps = 0;
    int mLastFrame = -1;
    bool mBeamShown = false;
};

/// The states that a boss screen gives every card of its row at once.
enum class TeamClip { revive = 0, attack = 1, stop = 2, grey = 3, hit = 4 };
