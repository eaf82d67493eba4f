#pragma once

#include <string>
#include <string_view>

#include "core/ref.h"
#include "game/global/message_id.h"
#include "platform/scene/geometry.h"

class Container;
class QOZ_Scale9Button;
class QOZ_TextField;
class TextField;

/// What the leader's pop-ups share: the management menu, the join applications and the member list.
namespace GuildManagement {

/// A refusal or a notice in the error pop-up, its text read as markup.
void showMessage(MessageId id);
/// How many members the guild's level holds.
int capacityNow();
/// A button of the pop-ups, in their white text.
Ref<QOZ_Scale9Button> guildButton(MessageId label, std::string_view name, Size size, std::string_view skin);
/// A text set left in its width, which lets touches through.
Ref<TextField> leftText(std::string text, double size, Color color, double width);
/// The plate at the top of a pop-up of `width` that counts the members, named "member_count".
QOZ_TextField* addMemberCount(Container* panel, double width);

}  // namespace GuildManagement
