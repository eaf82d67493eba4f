#pragma once

#include <string_view>
#include <vector>

#include "game/ui/base_layer.h"
#include "platform/scene/texture.h"

class GameMap;

/// The doors that slide shut before a fight, show both sides, and open on the battle view, which has meanwhile taken
/// the place of the screens. The layer lies on the game's root for just that long.
class DoorLayer : public BaseLayer {
public:
    /// Starts decoding the doors' pictures, which the picture that follows a fight's reply shows first, on the
    /// decoding threads; they stay decoded for as long as the textures given back are held.
    static std::vector<Texture> decodeAhead();

    /// Plays the whole sequence for the controller's fight.
    void doorClose(GameMap& map);
    void clear() override;

private:
    /// 1 is the player's door, at the bottom; -1 is the other side's.
    using Side = int;

    void addDoor(Side side);
    void doorWait(GameMap& map);
    void addEmblem();
    void addPortrait(Side side, std::string_view res, double staySeconds);
    void addPowerPanel(const GameMap& map, double staySeconds);
    void swapMap(GameMap& map, double extraSeconds);
    void replaceScreens(bool keepsSecondLayer);
    void doorOpen();

    /// Owns what is scheduled for the present sequence.
    Scope mSequence;
    std::vector<std::pair<Side, Weak<DisplayObject>>> mDoors;
};
