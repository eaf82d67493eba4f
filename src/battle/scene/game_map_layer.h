#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game/ui/base_layer.h"
#include "platform/animation/animation_clock.h"

class AvatarLayer;
class Battlefield;
class BgLayer;
class DoorLayer;
class InfoLayer;
class LineLayer;
class UiLayer;

/// The battle view and its clock. It cuts the view into one clipped column a lane, with the separators, effects, HUD
/// and banners above them. Everything timed in a battle runs on its clock, so one switch pauses all of it and one
/// factor speeds it up. Whoever shows a battle puts `mapStage()` into the scene; off the stage the clock stands still.
class GameMapLayer : public RefCounted {
public:
    /// The factor on time at each speed level.
    static constexpr std::array FPS_LIST{1, 2, 4, 10};
    static constexpr int kTopSpeedLevel = FPS_LIST.size() - 1;

    /// The chosen speed level, which carries over to the next battle, and the highest that this battle allows.
    static inline int fpsLv = 1;
    static inline int canFpsLv = 1;
    /// A won campaign fight is repeated by itself.
    static inline bool isAuto = false;
    /// False pauses the battle.
    static inline bool isPlay = true;
    /// From the first round to the end of the fight, which is when the speed level counts.
    static inline bool isReady = false;

    static GameMapLayer& gl();
    /// At the top level there is no time for bullets, effects and death scenes.
    static bool isFastest() { return fpsLv == kTopSpeedLevel; }
    /// A change shows a toast, and switching off dispatches "autoOff".
    static void setAuto(bool on);

    GameMapLayer();
    ~GameMapLayer() override;

    BaseLayer* mapStage() const { return mMapStage; }
    /// Holds the lanes.
    BaseLayer* mgLayer() const { return mMgLayer; }
    LineLayer* lineLayer() const { return mLineLayer; }
    BaseLayer* effectLayer() const { return mEffectLayer; }
    UiLayer* uiLayer() const { return mUiLayer; }
    InfoLayer* infoLayer() const { return mInfoLayer; }
    /// It is no part of the view, and puts itself on the game's root.
    DoorLayer* doorLayer() const { return mDoorLayer; }

    // The clock
    AnimationClock& juggler() const { return *mJuggler; }
    /// Without a delay, it calls before it returns. The call is dropped with its owner, and by `clear`.
    void delayCall(const Owner* owner, double delay, std::function<void()> call);
    /// Plays a sound after a delay.
    void delaySound(double delay, std::string sound, double gain = 1);

    // The lanes
    /// Builds the lanes and their separators, and makes the view visible.
    void show(int lanes);
    int lanes() const { return static_cast<int>(mLanes.size()); }
    /// The lane's container, whose origin is on its middle line. Null for a lane that there is not.
    Container* getLineSpr(int lane) const;
    BgLayer* getLineBg(int lane) const;
    /// A negative index counts from the top, which is -1. A lane that there is not takes nothing.
    void addAvatar(DisplayObject* token, int lane, int index = 0);
    /// Draws the lower tokens of each lane over the higher.
    void sortAvatar();
    /// Takes every token off its lane.
    void clearAvatar();
    /// Shuts the gates of the lanes that are newly decided, and lets the others take their room.
    void closeLine(const Battlefield& field);
    /// Lifts the lanes, and lets them slide down into place.
    void startMg();
    void moveMg();

    /// Undoes any scaling and clipping by a screen that borrowed the view.
    void restorePlacement();
    /// Ends the battle's view: nothing that was scheduled will happen.
    void clear();

protected:
    void onDispose() override;

private:
    struct Lane {
        Ref<Container> column;
        Ref<BgLayer> background;
        Ref<AvatarLayer> tokens;
    };

    const Lane* laneAt(int lane) const;
    void onEnterFrame(const FrameEvent& frame);
    void shut(int lane, int winner);
    void widen(Container* column, double left, double width);
    void slideSeparator(int lane, double x);
    Tween& afterGates(DisplayObject* object);
    /// The lanes and the separators.
    std::vector<DisplayObject*> ground() const;

    Ref<AnimationClock> mJuggler;
    Ref<BaseLayer> mMapStage;
    Ref<BaseLayer> mMgLayer;
    Ref<LineLayer> mLineLayer;
    Ref<BaseLayer> mEffectLayer;
    Ref<UiLayer> mUiLayer;
    Ref<InfoLayer> mInfoLayer;
    Ref<DoorLayer> mDoorLayer;
    std::vector<Lane> mLanes;
};

/// A tween on the battle's clock.
inline Tween& battleTween(Owner* target, double seconds) {
    return GameMapLayer::gl().juggler().tween(target, seconds);
}
