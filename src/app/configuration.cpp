#include "app/configuration.h"

#include <algorithm>

#include "core/log.h"
#include "editions/native_sdk.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/named_texts.h"
#include "game/global/player.h"
#include "net/operations.h"
#include "rules/heroes/hero_tables.h"
#include "rules/ids.h"

Value GlobalFunction::formateConfig(Value config, const Value& tables) {
    if (!config.isObject()) config = Value::object();
    for (const auto& [name, table] : tables.members()) config.set(name, table);
    return config;
}

namespace Configuration {

namespace {

void rememberVersion(const std::string& version) {
    SendAndSelect::$cfgVersion = version;
    GlobalLocalStore::setVersion_cfg(version);
}

/// Each skill that a hero's template or a book names is a row of the skill tables, as the tables would be once
/// these are taken.
bool holdTheSkillsNamed(const Value& tables, const Value& cached) {
    const auto table = [&](std::string_view name) { return tables.has(name) ? tables[name] : cached[name]; };
    const Value skills = table("skill"), bookSkills = table("bookskill");
    const auto isHeld = [&](const Value& id) {
        const std::string key = id.text();
        return key.empty() || skills[key].isObject() || bookSkills[key].isObject();
    };
    constexpr int kNormal = 10, kLeader = 11, kTriggered = 13, kBook = 8;
    const auto heroHolds = [&](const Value& hero) {
        const Value properties = hero["pl"];
        return isHeld(properties[kNormal]) && isHeld(properties[kLeader]) && isHeld(properties[kTriggered]);
    };
    return std::ranges::all_of(table("avatar").elements(), heroHolds) &&
           std::ranges::all_of(table("equip").elements(),
                               [&](const Value& piece) { return isHeld(piece["pl"][kBook]); });
}

/// Whether a text reads as a hero's template ("A_1060_5") or an owned hero's key ("A_1060_5|17").
bool isHeroId(std::string_view id) {
    constexpr std::string_view kPrefix = "A_";
    constexpr std::size_t kCodeDigits = 4;
    const auto isDigit = [](char letter) { return letter >= '0' && letter <= '9'; };
    if (!id.starts_with(kPrefix)) return false;
    id.remove_prefix(kPrefix.size());
    id = id.substr(0, id.find('|'));
    return id.size() > kCodeDigits + 1 && std::all_of(id.begin(), id.begin() + kCodeDigits, isDigit) &&
           id[kCodeDigits] == '_' && std::all_of(id.begin() + kCodeDigits + 1, id.end(), isDigit);
}

/// Whether each hero's id that `value` holds, as a text or as a key at any depth, names a template of `heroes`.
bool holdsOnlyHeroesOf(const Value& value, const Value& heroes) {
    const auto isHeld = [&](std::string_view id) {
        if (!isHeroId(id)) return true;
        const std::string held = Rules::templateOf(id);
        return held == HeroTables::NULL_AVATAR || heroes[held].isObject();
    };
    if (value.isText()) return isHeld(value.view());
    const auto holds = [&](const Value& inner) { return holdsOnlyHeroesOf(inner, heroes); };
    const auto memberHolds = [&](const Value::Entry& member) { return isHeld(member.first) && holds(member.second); };
    return std::ranges::all_of(value.namedMembers(), memberHolds) &&
           (!value.isArray() || std::ranges::all_of(value.elements(), holds));
}

/// Each hero that the other tables or the player's record name is in the hero table, as the tables would be once these
/// are taken: a hero of none is made as a blank one.
bool holdTheHeroesNamed(const Value& tables, const Value& cached, const Value& record) {
    const Value heroes = tables.has("avatar") ? tables["avatar"] : cached["avatar"];
    // The cached tables count only where the reply does not replace them.
    const auto holds = [&](const Value& held, bool replaced) {
        return std::ranges::all_of(held.namedMembers(), [&](const Value::Entry& table) {
            return table.first == "avatar" || (replaced && tables.has(table.first)) ||
                   holdsOnlyHeroesOf(table.second, heroes);
        });
    };
    return !heroes.isObject() || (holds(tables, false) && holds(cached, true) && holdsOnlyHeroesOf(record, heroes));
}

/// Each text that the code names is in the message table, or built into the client.
bool holdTheTextsNamed(const Value& texts) {
    return !texts.exists() || std::ranges::all_of(GlobalLanguageStr::namedTexts(), [&](int id) {
        return texts[id].isText() || GlobalLanguageStr::hasBuiltInText(id);
    });
}

void apply(Value config, const Value& data) {
    EventDispatcherANE::$callBack = nullptr;
    if (data["cfg"].exists()) {
        config = GlobalFunction::formateConfig(std::move(config), data["cfg"]);
        // The tables go first: a crash in between must not leave old ones under the new version.
        GlobalLocalStore::setConfig_obj(config);
    }
    rememberVersion(data["cfg_version"].text());
    GlobalData::applyConfig(std::move(config));
    GlobalData::$isService = true;
}

}  // namespace

bool isUsable(const Value& data, const Value& cached, const Value& record) {
    const Value tables = data["cfg"];
    if (!tables.exists()) return cached.isObject();
    if (!tables.identity() || (tables.empty() && !cached.isObject())) return false;
    const bool keepKinds = std::ranges::none_of(tables.members(), [&](const Value::Member& table) {
        const Value held = cached[table.first];
        return held.identity() && table.second.kind() != held.kind();
    });
    // Each of the message table's entries is a text: one of another kind would leave its message without words.
    const Value texts = tables["return_msg_config"];
    const bool textsAreWords =
        std::ranges::all_of(texts.namedMembers(), [](const Value::Entry& text) { return text.second.isText(); });
    return keepKinds && textsAreWords && holdTheTextsNamed(texts) && holdTheSkillsNamed(tables, cached) &&
           holdTheHeroesNamed(tables, cached, record);
}

void fetch(OnStage<> applied, bool whole, Undo refused) {
    const Value cached = GlobalLocalStore::getConfig_obj();
    if (whole || !cached.isObject()) rememberVersion("");

    SendServiceAMFFun::send_get_config(
        Value::object({{"lan_type", GlobalData::$gameLanguage}}),
        RecordHalf::keeping(
            [](const Value& reply, const Value& cached, const OnStage<>& applied) {
                if (!isUsable(reply["data"], cached, GlobalData::$userData())) {
                    Log::warn("The server sent no usable tables");
                    SendAndSelect::$SendServiceAMFDispatcher->dispatch(NetEvent::ERROR_SERVICE);
                    return;
                }
                apply(cached, reply["data"]);
                applied();
            },
            cached, std::move(applied)),
        std::move(refused));
}

}  // namespace Configuration
