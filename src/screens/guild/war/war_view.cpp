/*
 * Helpers that turn the war's settings, replies and numbers into what its screens show. Settings
 * are read through the guild's record at each call, so divisions follow the table held there.
 * Replies are judged by their result code, and a player found outside the guild gets a message and
 * a reload of the guild screen. The functions keep no state of their own.
 */
#include "screens/guild/war/war_view.h"

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/message_id.h"
#include "game/global/number_texts.h"
#include "game/global/ui_factories.h"
#include "rules/guild_war.h"
#include "screens/guild/guild_record.h"

namespace GuildWar {

namespace {

constexpr MessageId kNotInGuild{97835};
constexpr int kRefused = -2;

}  // namespace

Value settings() {
    return Guild::settings()["the_guild_pvp"];
}

bool leftGuild(const Value& reply, bool refusalToo) {
    const Value code = reply["data"]["res_code"];
    // With `refusalToo` unset, a reply of -2 gives false here, and the caller must deal with it.
    if (!code.looseEquals(Guild::kNotInGuild) && !(refusalToo && code.looseEquals(kRefused))) return false;
    GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(kNotInGuild), true);
    Guild::announceReload();
    return true;
}

int divisionOf(const Value& warZone, bool openSeventh) {
    return Rules::guildWarDivision(settings()["war_zone"], warZone.numberOr(0), openSeventh);
}

std::string numeral(int number) {
    return MainConfig::$isEnglish ? concat(number) : GlobalFunction::getNumber(number);
}

std::string zoneName(const Value& zone) {
    return GlobalData::$mConfig_zones[zone.text()][0].text();
}

Ref<DisplayObject> mark(bool won) {
    Ref<Image> image = GlobalFunction::createImage(won ? "UI_guildBattle_win_0_0000" : "UI_guildBattle_lose_0_0000");
    image->setName(won ? "win_mark" : "loss_mark");
    image->setTouchable(false);
    return image;
}

Ref<TextField> line(std::string text, double width, double size, unsigned color, double height) {
    Ref<TextField> field = GlobalFunction::createTextField(width, height, std::move(text), {}, size, color);
    field->setTouchable(false);
    return field;
}

std::string literally(int message, std::initializer_list<Value> arguments) {
    const Value escaped = Value::array();
    // Escaped before insertion, so that characters with a meaning in the message's format, in a
    // player's name for instance, show as plain text.
    for (const Value& argument : arguments) escaped.push(GlobalLanguageStr::escaped(argument));
    return GlobalLanguageStr::replaceStrArr(GlobalLanguageStr::textOf(message), escaped);
}

}  // namespace GuildWar
