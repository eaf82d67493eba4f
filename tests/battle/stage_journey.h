#pragma once

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "core/json.h"
#include "drive/line_up.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "support/journey.h"

/// A veteran for whom every stage is open, who gets into fights without the line-up screen.
class StageJourney : public Journey {
public:
    explicit StageJourney(Options options = {}) : Journey(Player::veteran, withEveryStage(std::move(options))) {}

    /// Returns as the doors begin to close.
    GameMap& begin(std::string_view id, int speedLevel = GameMapLayer::kTopSpeedLevel) {
        GameMapLayer::fpsLv = speedLevel;
        GlobalData::$pvp_rival = Value::object({{"id", "r_8_0"}, {"indexID_s", 4321}});
        GlobalData::$tempPVE_type = GlobalConfig::STATUS_PVE_NORMAL;
        GlobalData::$tempPVE_battleID = CombatData::getBattleId(id);
        GlobalData::$tempPVE_combatID = std::string(id);
        GameMap& map = startFightWithFirstTeam(id);
        wait(0);
        waitFor("doors");
        return map;
    }

    void playToEnd() { waitFor("endVeil", 600); }

    void leave() {
        wait(kVeilRefusesSeconds);
        tapAt(kOnVeil);
    }

    /// Asks for a stored fight, as the results and the lists of records do.
    void playStored(std::string_view kind, const Value& reply = {}) {
        GlobalData::$mEventDispatcher->dispatch(MainEvent::STAGE_GAME, Value::object({{"fun", kind}, {"re", reply}}));
    }

    static constexpr double kVeilRefusesSeconds = 2.5;
    static constexpr Point kOnVeil{320, 600};

private:
    static Options withEveryStage(Options options) {
        if (!options.record) options.record = Value::object();
        if (!options.record.has("cid")) options.record.set("cid", "M_007_1");
        options.record.set("attrs", Json::parse(R"({"energy_extra": 900, "avatar_len": 500})"));
        return options;
    }
};
