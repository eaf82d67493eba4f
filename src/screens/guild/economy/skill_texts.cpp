/*
 * Turns the configured guild skills into rows and draws their texts. The settings are read anew on
 * each call and no state is kept here. The list and the single lookup build their rows the same
 * way, so callers can pass either to the drawing functions. A row must keep its id, by which the
 * effect of a level is looked up in the settings again.
 */
#include "screens/guild/economy/skill_texts.h"

#include "core/sort.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/message_id.h"
#include "game/global/text_style.h"
#include "screens/guild/guild_record.h"

using GlobalLanguageStr::getLanguageStr;

namespace GuildSkillTexts {

namespace {

constexpr MessageId kName{90797}, kEffect{90761}, kValue{2004}, kFixed1003{90806}, kFixed1004{90807};

Value rowOf(const std::string& id, const Value& skill) {
    // Any language but "tw" takes the "_cn" fields.
    const bool traditional = MainConfig::$gameLanguage == "tw";
    return Value::object({{"id", id},
                          {"name", traditional ? skill["name"] : skill["name_cn"]},
                          {"description", traditional ? skill["description"] : skill["description_cn"]},
                          {"icon", skill["icon"]},
                          {"level", skill["level"]}});
}

Value skills() {
    return Guild::settings()["guild_graduate"]["guild_graduate_skill"];
}

}  // namespace

std::vector<Value> skillRows() {
    std::vector<Value> rows;
    for (const auto& [id, skill] : skills().members()) rows.push_back(rowOf(id, skill));
    using enum SortOrder;
    // Compared as numbers, so that icon 10 follows 9.
    sortOn(rows, {{"icon", SortAs::number, ascending}});
    return rows;
}

Value skillRow(const Value& id) {
    const Value skill = skills()[id.text()];
    // An unknown id gives an empty value, which tests false; callers can check the row itself.
    return skill ? rowOf(id.text(), skill) : Value();
}

std::string effectAt(const Value& row, int level) {
    // JSON-like keys are text, so level 3 is looked up as "3".
    const Value entry = skills()[row["id"].text()]["level"][std::to_string(level)];
    return row["description"].text() + getLanguageStr(kValue, entry["value"]);
}

void addNameAndEffect(Container* parent, const Value& row, Point at, double width) {
    const std::string id = row["id"].text();
    // For these two ids the fixed text replaces the configured description.
    const std::string effect = id == "gs_1003"   ? getLanguageStr(kFixed1003)
                               : id == "gs_1004" ? getLanguageStr(kFixed1004)
                                                 : row["description"].text();
    auto name =
        GlobalTextStyle::getTextField(getLanguageStr(kName, row["name"]), 22, 0xFFCC66, HAlign::left, width, 32);
    name->setTouchable(false);
    name->setName("skill_name");
    parent->add(name, at);
    auto line = GlobalTextStyle::getTextField(getLanguageStr(kEffect, effect), 18, 0xFFF0D0, HAlign::left, width, 56);
    line->setTouchable(false);
    line->setName("skill_effect");
    // The name is 32 high, so this leaves 4 between the lines.
    parent->add(line, {at.x, at.y + 36});
}

}  // namespace GuildSkillTexts
