#include "screens/guide/guide_data.h"

#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/config_tables.h"
#include "game/global/main_config.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "rules/ids.h"
#include "rules/player_record.h"
#include "screens/guide/guide.h"

using namespace GlobalData;

namespace {

constexpr char kGuidedStage[] = "M_000_1";
constexpr int kMonsterLevel = 15;

// The ids of the main guide at which the sandbox changes.
constexpr int kAfterFight = 3;
constexpr int kAfterStarUp = 4;
constexpr int kAfterDraw = 5;
constexpr int kAfterTeamChange = 6;

/// The first hero begins a star lower, one meal short of the top level.
constexpr int kTraineeLevel = 22;
constexpr int kTraineeExp = 2225;
constexpr int kSecondHeroLevel = 5;

constexpr std::pair<std::string_view, const char*> kPlainReplies[] = {
    {"user.get_friends", "re0004"}, {"user.online_user", "re0013"}, {"user.swallow_avatar", "re0015"},
    {"user.star_up", "re0016"},     {"user.task_info", "re0064"},
};

/// A copy of an entry, with its texts and dates filled in.
Value canned(std::string_view name) {
    return Tools::formateGuideObj($mConfig_guide_new[name]).orElse(Value::object());
}

/// A copy of the real hero with this instance number, or else of its understudy, as it was when it was new.
/// A record that a damaged reply left in the hero's place still gives the hero's key, which the guide leads to.
Value freshHero(std::string_view instance, std::string_view understudy, int level) {
    Value hero = canned(understudy);
    for (const auto& [key, owned] : $mUserData[PlayerRecord::avatars].members()) {
        if (Rules::instanceOf(key) != instance) continue;
        if (owned.isObject()) hero = owned.clone();
        hero.set("aid", key);
    }
    hero.set("exp", 0);
    hero.set("lv", level);
    hero.set("slv", 1);
    return hero;
}

Value firstHero() {
    return freshHero("0", "avatar001", 1);
}

Value secondHero() {
    return freshHero("1", "avatar002", kSecondHeroLevel);
}

Value fightReply() {
    const Value reply = canned("re0018");
    const std::string monster = GuideData::monsterId();
    for (const auto& [instance, entry] : {std::pair{"|4", "re0018_1"}, {"|5", "re0018_2"}}) {
        const Value dropped = canned(entry);
        dropped.set("aid", monster + instance);
        reply.ensureObject("get_avatars").set(monster + instance, dropped);
    }
    return reply;
}

Value drawReply() {
    const Value hero = secondHero();
    return Value::object({{"new_avatars", Value::object({{hero["aid"].text(), hero}})},
                          {"attrs", $mUserData[PlayerRecord::attrs].clone()},
                          {"records", $mUserData[PlayerRecord::records].clone()}});
}

Value taskReply() {
    const Value reply = canned("re0027");
    reply.set("avatars", $gUserData["avatars"].clone());
    return reply;
}

void addOwned(const Value& record, const Value& hero) {
    record.ensureObject("avatars").set(hero["aid"], hero);
}

/// Brings the record to where the ids before this one have left it.
void playUpTo(const Value& record, int id) {
    if (id >= kAfterFight) {
        const Value fight = fightReply();
        for (const char* key : {"lv", "exp", "gold", "coin"}) record.set(key, fight[key]);
        if (id == kAfterFight) record.set("avatars", fight["get_avatars"]);
    }

    const Value first = firstHero();
    if (id < kAfterStarUp) {
        first.set("aid", Rules::withMoreStars(first["aid"].text(), -1));
        first.set("lv", kTraineeLevel);
        first.set("exp", kTraineeExp);
    }
    addOwned(record, first);
    const Value team = record.ensureArray("team").ensureArray(0);
    team.set(0, first["aid"]);

    const Value second = secondHero();
    if (id >= kAfterDraw) addOwned(record, second);
    if (id >= kAfterTeamChange) team.set(1, second["aid"]);
}

}  // namespace

Value GuideData::getReData(std::string_view method) {
    if (method == "user.pk_combat") return fightReply();
    if (method == "user.wager_avatar") return drawReply();
    if (method == "user.task_done") return taskReply();
    for (const auto& [operation, entry] : kPlainReplies) {
        if (method == operation) return canned(entry);
    }
    return {};
}

std::string GuideData::monsterId() {
    const AvatarData* hero = AvatarManager::getOnlyExample().getData(Rules::templateOf(firstHero()["aid"].text()));
    const bool isPhysical = hero && hero->damageType == AvatarData::DAMAGE_PHYSICAL;
    return isPhysical ? MainConfig::MONSTER_PHYSICAL : MainConfig::MONSTER_MAGIC;
}

void GuideData::buildCampaign() {
    $gConfig_battle_main = canned("battle001");
    $gConfig_combat_main = canned("combat001");
    const Value enemies = $gConfig_combat_main[kGuidedStage]["team2"];
    if (!enemies.isArray()) return;
    const std::string monster = monsterId();
    // Each goes in front of the last. Both are sure to drop themselves.
    for (const double depth : {0.25, 0.22}) {
        enemies.insertAt(0, Value::array({monster, kMonsterLevel, 1, 0, depth, 0, 1, kMonsterLevel, monster}));
    }
}

Value GuideData::sandboxRecord(std::string_view group, int id) {
    if (group != Guide::GROUP_A && group != Guide::GROUP_B) return $mUserData;
    const Value record = canned("user001");
    // What the canned record leaves out starts as a new character's would, so that no screen of the guide meets a
    // field of the record that is missing.
    const Value start = PlayerRecord::newRecord(GlobalData::tables());
    for (const PlayerRecord::Field& field : PlayerRecord::fields()) {
        const Value holder = PlayerRecord::holderOf(record, field.within);
        if (!holder.has(field.key) && field.start != PlayerRecord::Start::absent) {
            holder.set(field.key, PlayerRecord::holderOf(start, field.within)[field.key]);
        }
    }
    for (const char* key : {"name", "uid", "zone"}) record.set(key, $mUserData[key]);
    if (group == Guide::GROUP_A) playUpTo(record, id);
    return record;
}

void GuideData::clear() {
    $gUserData = {};
    $gConfig_battle_main = {};
    $gConfig_combat_main = {};
}
