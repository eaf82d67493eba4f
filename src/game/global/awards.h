#pragma once

#include <string>
#include <string_view>

#include "core/halves.h"
#include "core/ref.h"
#include "core/value.h"

class Container;
class DisplayObject;
class Scroller;

/// What an award says. An award is one entry of an award map: {"gold": 500, "avatar": {"A_1001_2": 1}}.
struct AwardText {
    std::string type;
    int num = 0;
    /// One line, and the same with every count doubled for the daily check-in.
    std::string msg;
    std::string check_in_msg;
    std::string baseName;
    /// How rare it is, from 0 to 2.
    int vType = 0;
};
/// A plain value, which a reply's halves may keep.
template <>
struct Halves::KeepsData<AwardText> : std::true_type {};

struct AwardView : AwardText {
    /// The icon, which explains itself when tapped, with its count label and fragment mark. Empty for an unknown type.
    Ref<Container> ui;
    /// The count label, when there is one.
    Ref<DisplayObject> text;
    /// Of the icon before scaling.
    double width = 0;
    double height = 0;
};

struct AwardLook {
    /// Stands before some of the messages.
    std::string info;
    bool showCount = true;
    /// -1 leaves the icon as it is.
    double scale = -1;
    /// The list that holds the icon: taps are ignored while it scrolls.
    Scroller* list = nullptr;
    /// The record of an awarded piece, for its picture.
    Value awardData;
};

/// One award card.
struct AwardCard {
    std::string type;
    std::string msg;
    /// The award's value.
    Value item;
    /// Whether the message is put into the card's own sentence.
    bool addMsg = true;
    /// The hero above the card; by default the awarded one, else the first of "show_id".
    std::string avatarId;
    /// When given, a line says that its "need_vip" is required.
    Value vipRequirement;
    Value awardData;
};

/// Showing awards. None of this changes the player's record.
namespace GlobalFunction {

/// The texts alone.
AwardText describeAward(std::string_view type, const Value& value, std::string_view info = {});
AwardView getAwardByType(std::string_view type, const Value& value, const AwardLook& look = {});
/// The name of a one-entry map of coin, gold, score, energy or a hero; empty for any other.
std::string check_awardNmae(const Value& award);

/// Shows a card as soon as those before it have been closed: `popAward({type, message, value})`.
void popAward(AwardCard card);
/// Queues the cards of an award map, under the "info" and "icon" of a reward entry.
void showReward2(const Value& entry, const Value& awards);
/// The same for each entry of a list and its "rewards_dict", with a sound.
void showReward(const Value& entries);

}  // namespace GlobalFunction
