#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/owner.h"
#include "core/ref.h"
#include "core/value.h"
#include "game/global/message_id.h"
#include "platform/scene/container.h"
#include "platform/scene/geometry.h"

class Effect;
class Image;
class ItemBossTeam;
class QOZ_Scale9Button;

/// What the guild boss's fight pop-up shares with the boss in the water: its width, the view's height, the attack
/// button's two texts and the member's boss record.
namespace GuildBoss {

constexpr MessageId kReady{97906}, kWaiting{97917};
constexpr double kWidth = 640;
constexpr double kViewHeight = 620;

/// The member's boss record: the boss, the attack log and the free attacks.
Value record();
/// How long until the next attack may be made without clearing the cool-down; zero or less when it may.
double msToNextAttack();
/// Half of what a stage taller than the design's 960 adds, in whole pixels; zero on the design stage.
double tallShift();

}  // namespace GuildBoss

/// The boss in the water, the team and the attack button. It plays the boss's arrival, sway, counter-attack and death;
/// the button takes no touches while one of them runs.
class PanelGuildBossInfo : public Container {
public:
    using Attack = std::function<void(bool clearCooldown)>;
    using Factors = std::array<double, 3>;

    PanelGuildBossInfo(Attack attack, int kills);

    QOZ_Scale9Button* btn_Attack = nullptr;

    /// Puts every card into one state: 0 revive, 1 attack, 2 stop, 3 grey, 4 hit.
    void check_teamClip(int state);
    void BOSS_Attack();
    void BOSS_Die(int index);
    void chengerColor(int index);

    Factors tint() const;
    bool isBusy() const { return mBusy; }

    /// An attack that never got its answer: the button takes touches again, as it was before the press.
    void attackFailed();
    void attackAnswered() { mGreyedByLastAttack = false; }

private:
    void addCards();
    void onTRIGGERED_Fight();
    void setBusy(bool busy);
    /// Only the latest sequence goes on: its timed steps die with their owner.
    void startSequence();
    void tweenRemove();
    void BOSS_Come();
    void BOSS_Sit();
    void repeatSJ();
    Effect effectAtMouth(const char* name);
    void fireBullet(int k);
    void blink(int switches, double restoreAfter);
    void setTint(const Factors& factors);

    Attack mAttack;
    int mKills;
    bool mBusy = false;
    bool mGreyedByLastAttack = false;
    Image* mBackground = nullptr;
    Ref<Container> mGroup;
    Image* mBody = nullptr;
    Image* mHead = nullptr;
    Image* mWater = nullptr;
    Ref<Container> mEffects;
    Ref<Container> mSequence;
    // Effects end by themselves.
    Weak<DisplayObject> mCharge;
    Weak<DisplayObject> mMouth;
    Point mHeadRest;
    Point mBodyRest;
    std::vector<ItemBossTeam*> mCards;
};
