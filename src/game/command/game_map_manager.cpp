#include "game/command/game_map_manager.h"

#include <algorithm>

#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/textures.h"
#include "rules/player_record.h"

namespace {

constexpr MessageId kExplorationStage{90660};
constexpr int kMostLanes = 3;
constexpr int kFightersPerLane = 2;

GameMapManager::Map modeMap(const char* id, const std::string& name, int lanes, Value backgrounds, int win,
                            int layout) {
    auto map = std::make_shared<GameMapData>(Value::object(
        {{"id", id}, {"name", name}, {"line", Value::array({lanes, backgrounds})}, {"win", Value::array({win})}}));
    map->layoutIndex = layout;
    return map;
}

/// The layout that the next map of a table of layouts made at random takes, drawn ahead so that its grounds could be
/// decoded while the player lines up.
std::map<std::string, int, std::less<>> drawnLayouts;
const Logout::Reset kForgetDrawnLayouts{Logout::Step::battle, [] { drawnLayouts.clear(); }};

int takeLayout(std::string_view layoutsName, int count) {
    const auto drawn = drawnLayouts.find(layoutsName);
    if (drawn == drawnLayouts.end()) return Random::below(count);
    const int layout = drawn->second;
    drawnLayouts.erase(drawn);
    return layout < count ? layout : Random::below(count);
}

/// A layout is [the message of its name, its lanes' backgrounds].
GameMapManager::Map layoutMap(const char* id, const char* layoutsName, int layout, int lanes, int win) {
    const Value layouts = GlobalData::$mConfig_simple[layoutsName];
    if (layout < 0 || layout >= layouts.size()) layout = takeLayout(layoutsName, layouts.size());
    const Value row = layouts[layout];
    return modeMap(id, GlobalLanguageStr::getLanguageStr(row[0]), lanes, row[1], win, layout);
}

std::string randomHeroId() {
    const auto& heroes = AvatarManager::getOnlyExample();
    std::string id = heroes.getRandomId();
    while (id == AvatarManager::NULL_AVATAR && !GlobalData::$mConfig_avatar.empty()) id = heroes.getRandomId();
    return id;
}

Value randomTeam(int lanes, int perLane, bool isEnemy) {
    constexpr double kDeepest = 0.4;
    constexpr double kLeaderChance = 0.7;
    constexpr double kDropChance = 0.6;

    Value team = Value::array();
    const int count = Random::below(lanes * perLane) + lanes;
    for (int i = 0; i < count; ++i) {
        const std::string id = randomHeroId();
        const int lane = (isEnemy ? i : count - 1 - i) % lanes;
        const Value row =
            Value::array({id, 1, 1, lane, Random::unit() * kDeepest, Random::unit() < kLeaderChance ? 1 : 0});
        if (isEnemy) {
            for (const Value& drop : {Value(kDropChance), Value(5), Value(id)}) row.push(drop);
        }
        team.push(row);
    }
    return team;
}

struct RandomMapStyle {
    const char* id;
    const char* name;
    int backgrounds;
    /// The first two of the win rules that are drawn from.
    int commonRule;
};

GameMapManager::Map randomMap(const RandomMapStyle& style, int lanes, int perLane) {
    if (lanes <= 0) lanes = 1 + Random::below(kMostLanes);
    const Value backgrounds = Value::array();
    for (int i = 0; i < kMostLanes; ++i) backgrounds.push(concat("mg00", 1 + Random::below(style.backgrounds)));

    // Each further lane opens four more rules.
    const std::vector<std::vector<int>> rules{
        {style.commonRule}, {style.commonRule}, {-1}, {0}, {1}, {0, 1}, {-1}, {-1}, {2}, {0, 2}, {1, 2}, {0, 1, 2}};
    return std::make_shared<GameMapData>(
        Value::object({{"id", style.id},
                       {"name", style.name},
                       {"line", Value::array({lanes, backgrounds})},
                       {"team1", randomTeam(lanes, perLane, false)},
                       {"team2", randomTeam(lanes, perLane, true)},
                       {"win", Value::arrayOf(rules[Random::below(std::min(lanes, kMostLanes) * 4)])}}));
}

/// The exploration's field for the next fight is drawn as soon as the last one is taken, and its picture is held while
/// a worker thread decodes it and a later frame puts it on the card, so that the line-up finds it ready instead of
/// waiting for both at its first drawing.
struct NextField {
    int layout = GameMapManager::kAny;
    Texture picture;
};
NextField nextExplorationField;
const Logout::Reset kForgetNextField{Logout::Step::battle, [] { nextExplorationField = {}; }};

Value explorationFields() {
    return GlobalData::$mConfig_simple["explore"]["line"][1];
}

void drawNextExplorationField(const Value& fields) {
    if (fields.empty()) return;
    const int layout = Random::below(fields.size());
    // A leading "-" shows the field mirrored.
    std::string picture = fields[layout].text();
    if (picture.starts_with('-')) picture.erase(0, 1);
    nextExplorationField = {layout, GlobalFunction::getTextureByBD(picture)};
    nextExplorationField.picture.prepareAhead();
}

/// Later tables replace the stages of earlier ones.
std::vector<Value> stageTables() {
    using namespace GlobalData;
    if (MainConfig::$isFightTest) return {$mConfig_combat_main};
    return {$mConfig_combat_ploy, $gConfig_combat_main, $mConfig_combat_association, $mConfig_combat_main};
}

}  // namespace

GameMapData::GameMapData(const Value& entry) : CombatData(heroTables(), entry) {}

Difficulty GameMapData::getDiffConfig(int diff) {
    return {*heroTables(), diff};
}

std::string GameMapData::battleName() const {
    const Value chapter = GlobalData::$config_battle_main()[battleId()];
    return chapter.orElse(GlobalData::$mConfig_battle_ploy[battleId()])["name"].text();
}

bool GameMapData::isFinnal() const {
    return isFinalOf(GlobalData::$config_battle_main());
}

Value GameMapData::story() const {
    return GlobalData::$config_battle_main()[battleId()]["story"];
}

std::vector<std::string> GameMapData::grounds() const {
    std::vector<std::string> pictures;
    for (int lane = 0; lane < line && lane < std::ssize(bgList); ++lane) {
        std::string_view ground = bgList[lane];
        if (ground.starts_with('-')) ground.remove_prefix(1);
        if (!ground.empty() && std::ranges::find(pictures, ground) == pictures.end()) pictures.emplace_back(ground);
    }
    return pictures;
}

const GameMapManager& GameMapManager::getOnlyExample() {
    static GameMapManager manager;
    static std::vector<Value> loaded;
    static std::shared_ptr<const HeroTables> loadedHeroes;

    std::vector<Value> current = stageTables();
    if (loadedHeroes != heroTables() || !std::ranges::equal(loaded, current, &Value::sameAs)) {
        manager.mMaps.clear();
        for (const Value& table : current) manager.loadData(table);
        loaded = std::move(current);
        loadedHeroes = heroTables();
    }
    return manager;
}

void GameMapManager::loadData(const Value& table) {
    for (const auto& [key, entry] : table.members()) {
        if (!entry.isObject()) continue;
        entry.set("id", key);
        mMaps[key] = std::make_shared<GameMapData>(entry);
    }
}

GameMapManager::Map GameMapManager::getData(std::string_view id) const {
    const auto found = mMaps.find(id);
    return found == mMaps.end() ? nullptr : found->second;
}

GameMapManager::Map GameMapManager::getPVPData(int layout, int lanes) {
    return layoutMap("V_000_0", "pvp_line", layout, lanes, WinRule::suddenDeath);
}

GameMapManager::Map GameMapManager::getExtremeData(int layout) {
    return layoutMap("V_002_0", "pvp_line", layout, 2, WinRule::suddenDeath);
}

GameMapManager::Map GameMapManager::getBattleOfThePeak(int layout) {
    return layoutMap("V_000_0", "BattlePVP_line", layout, 2, WinRule::suddenDeath);
}

std::vector<std::string> GameMapManager::groundsAhead(Mode mode) {
    const auto [layoutsName, make] = [mode]() -> std::pair<const char*, Map (*)(int)> {
        switch (mode) {
            case Mode::arena: return {"pvp_line", [](int layout) { return getPVPData(layout); }};
            case Mode::arenaOfOneLane: return {"pvp_line", [](int layout) { return getPVPData(layout, 1); }};
            case Mode::tournament: return {"pvp_line", getExtremeData};
            case Mode::peak: return {"BattlePVP_line", getBattleOfThePeak};
            case Mode::fragment: return {"frag_line", getFragmentData};
        }
        return {"", nullptr};
    }();
    const int count = GlobalData::$mConfig_simple[layoutsName].size();
    if (!make || count == 0) return {};
    const auto [drawn, isNew] = drawnLayouts.try_emplace(layoutsName, 0);
    if (isNew) drawn->second = Random::below(count);
    return make(drawn->second)->grounds();
}

GameMapManager::Map GameMapManager::getFragmentData(int layout) {
    constexpr int kTheOnlyLane = 0;
    return layoutMap("V_001_0", "frag_line", layout, 1, kTheOnlyLane);
}

GameMapManager::Map GameMapManager::getExplorationData() {
    const Value explore = GlobalData::$mConfig_simple["explore"];
    const int stage = std::min(GlobalData::$userData()[PlayerRecord::exploration][PlayerRecord::stage].integer(),
                               explore["map_max"].integer());
    const Value backgrounds = explorationFields();
    int layout = nextExplorationField.layout;
    if (layout < 0 || layout >= backgrounds.size()) layout = Random::below(backgrounds.size());
    drawNextExplorationField(backgrounds);
    return modeMap("V_003_0", GlobalLanguageStr::getLanguageStr(kExplorationStage, stage), 1,
                   Value::array({backgrounds[layout]}), WinRule::suddenDeath, layout);
}

Texture GameMapManager::prepareExplorationField() {
    if (nextExplorationField.layout == kAny) drawNextExplorationField(explorationFields());
    return nextExplorationField.picture;
}

GameMapManager::Map GameMapManager::getRandomData(int lanes) {
    return randomMap({"M_999_9", "随机战斗", 5, WinRule::annihilation}, lanes, kFightersPerLane);
}

GameMapManager::Map GameMapManager::initData(int lanes, int perLane) {
    return randomMap({"M_000_0", "测试战斗", 3, WinRule::majority}, lanes, perLane < 0 ? kFightersPerLane : perLane);
}
