#pragma once

#include <string>
#include <string_view>

#include "core/value.h"
#include "platform/scene/container.h"

/// What the peak's screens share: the closed hours, robots, zones and the face-down squads of a player's card.
namespace PeakView {

/// The peak's part of the configuration.
Value config();

/// In the closed hours it says so and is true; nothing is sent then.
bool refusedWhenClosed();

/// A robot's level as the peak shows it, and the first hero of its line-up.
int robotLevel(std::string_view uid);
std::string robotHero(std::string_view uid);

std::string zoneName(const Value& zone);

/// A squad's or a bout's number as a numeral word; English texts take the figure.
std::string numeral(int number);

/// The row of the record list made from an entry of "user.get_msg"'s `pvp_msg.server_pvp`, the `index`th; a robot's
/// level raised as the peak shows it.
Value recordRow(const Value& message, int index);

/// How many of the squads of a player at this place are face down, from the last.
int hiddenSquads(int rank);

/// A hero's card from an entry [id, level, morph] or [id, ..., morph], named by the hero, or the empty slot's frame for
/// "" ("empty"). The card back instead when the squad is face down ("back").
Ref<DisplayObject> slotCard(const Value& entry, bool faceDown, double scale);

/// How a row of five slots looks besides its heroes.
struct SquadLook {
    /// The leader's tag on a filled first slot, where a squad is being lined up against.
    bool leaderTag = false;
    /// The slots' numbers, 1 to 5, on their frames.
    bool numbered = false;
};

/// Five slots side by side at `scale`, "slot0" to "slot4".
Ref<Container> squadRow(const Value& heroes, bool faceDown, double scale, double gap, SquadLook look = {});

}  // namespace PeakView
