#pragma once

#include <vector>

#include "platform/scene/container.h"

class GameMap;
class ItemDDAvatar;
class MapFighter;
class PanelPVEembattleTeam;

/// Moves the heroes of the line-up onto the lanes, between them and off them. It holds a hidden card for each, of which
/// one follows the finger during a drag, so it belongs on top of its screen.
class LineUpPlacement : public Container {
public:
    explicit LineUpPlacement(PanelPVEembattleTeam* strip);
    ~LineUpPlacement() override;

    /// Starts over with this controller and the present team, placed at random.
    void setListDrag(GameMap* map);
    /// Places everyone anew, but at most twice a second.
    void shuffle();
    /// Give it every touch of the screen.
    void follow(const TouchEvent& touch);

    /// Says why, when a hero is off the map or a lane has nobody.
    bool checkComplete() const;

private:
    void randomEmbattle();
    void liftFromStrip();
    void liftFromMap(MapFighter& fighter);
    /// Sideways from the first lane's centre, and along the lanes.
    Point dropPoint() const;
    void drop();
    void endDrag();
    /// Null for a member that has no fighter.
    MapFighter* fighterOf(const ItemDDAvatar& card) const;
    void showMasks();

    Weak<PanelPVEembattleTeam> mStrip;
    Weak<GameMap> mMap;
    /// In the order of the heroes' numbers.
    std::vector<Ref<ItemDDAvatar>> mArr_drag;
    Ref<ItemDDAvatar> mCurr_drag;
    double mLastShuffleMs = 0;
};
