#pragma once

#include <vector>

#include "game/ui/base_layer.h"

class GameMap;
class HudText;
class QOZ_Button;
class SpeedControl;

/// The battle's head-up display: title, round, win condition, lane signs, loot bag and buttons. At the end of a fight
/// it lays a veil over the field, and a touch on that is the way back to the screens.
class UiLayer : public BaseLayer {
public:
    UiLayer();
    ~UiLayer() override;

    /// Builds the display for a battle, hidden.
    void init(const GameMap& map);
    /// A fight that a wandering hero joins cannot be repeated, and so has no button for it.
    void show(bool withAutoButton = true);
    void clear() override;

    /// Shows the current battle's title.
    void addName();
    /// It turns yellow toward the round limit, and red there.
    void refreashRound(int round);
    void refreshRate();
    /// Marks a lane as won by a team; 0 does nothing.
    void changeSignBar(int lane, int sign);
    void pulseBag();
    /// Begins the end of the battle: the veil, the tips, and the return by a touch or by itself.
    void addWinSign(int winner);

private:
    void addFrame();
    void addHeadings(const GameMap& map);
    void addSignBar(int lanes);
    void addButtons(const GameMap& map);
    QOZ_Button* addCenterButton(std::string name);
    void addTestButtons();
    void toAuto();
    void refreshAuto();

    void addVeil();
    void addContinueLabel();
    void rePanel();
    void returnPanel();

    /// Holds everything; null outside a battle.
    Ref<Container> mSprFg;
    Weak<HudText> mMapName;
    Weak<HudText> mRound;
    Weak<DisplayObject> mBag;
    Weak<SpeedControl> mSpeed;
    Weak<QOZ_Button> mBtnToAuto;
    std::vector<Point> mLaneSigns;
    int mRoundLimit = 0;
};
