#pragma once

#include "core/json.h"
#include "core/strings.h"
#include "game/global/fight_state.h"
#include "game/global/language.h"
#include "game/global/text_markup.h"
#include "screens/arenas/panel_center_pvp.h"
#include "support/journey.h"

/// A player with a team that wins every arena fight, at the arena's hub.
class ArenaJourney : public Journey {
public:
    explicit ArenaJourney(Player player = Player::veteran, Options options = {}) : Journey(player, std::move(options)) {
        PanelCenterPVP::$tabBarSelectedIndex = PanelCenterPVP::kFragments;
    }

    int sent(std::string_view operation) { return static_cast<int>(server().calls(concat("user.", operation)).size()); }

    /// Whether a message is on the screen, however it is wrapped and coloured.
    bool says(int message, const auto&... arguments) const {
        return showsWords(GlobalLanguageStr::getLanguageStr(message, arguments...));
    }
    bool showsWords(const std::string& text) const {
        const auto bare = [](const std::string& words) { return replaceAll(replaceAll(words, " ", ""), "\n", ""); };
        return contains(bare(join(texts(), "")), bare(Tools::clearString(text)));
    }

    /// Closes a message.
    void dismiss() {
        wait(1);
        tapAt({5, 5});
    }

    /// Empties the stamina of the arena and of snatching, or fills it again.
    void setStamina(bool full) {
        const double empty = server().clockMs();
        const Value attrs = Value::object({{"fragment_energy", Value::date(full ? empty - 86'400'000 : empty)}});
        server().editPlayer(Value::object({{"attrs", attrs}}));
        player()["attrs"].set("fragment_energy", attrs["fragment_energy"]);
    }

    /// Makes the first team far stronger than any rival, on the server and in the client.
    void trainTeam() {
        const Value heroes = Value::object();
        for (const Value& key : player()["team"][0].elements()) {
            if (key) heroes.set(key, Value::object({{"hp", 9'000'000}, {"ap", 90'000}}));
        }
        server().editPlayer(Value::object({{"avatars", heroes}}));
        player().set("avatars", server().player()["avatars"]);
    }

    /// Changes the record on both sides.
    void edit(const char* changes) {
        server().editPlayer(Json::parse(changes));
        for (const auto& [key, value] : Json::parse(changes).members()) player().set(key, server().player()[key]);
    }

    void openRanked() {
        PanelCenterPVP::$tabBarSelectedIndex = PanelCenterPVP::kRanked;
        // Asking for the screen that is shown would change nothing.
        if (screen() == "center_pvp") open("center_main");
        open("center_pvp");
        settle();
    }

    /// From the line-up to the screen that the results lead back to, with the first prize card.
    void fightFromLineUp() {
        tap("btn_name_play");
        waitFor("startFight", 60);
        waitFor("endVeil", 600);
        wait(2.5);
        tapAt({320, 600});
        wait(2);
        // A tier's first gift comes as a card of its own, over the prize cards.
        for (int cards = 0; cards < 3 && shows("_pop_bg_"); ++cards) {
            tapAt({5, 5});
            wait(1);
        }
        waitFor("card1", 30);
        tap("card1");
        wait(3);
        tap("panel_fightaward/close");
        wait(2);
        tap("close");
        settle();
    }

    void expectSameRecord() {
        const Value kept = server().player();
        for (const char* key : {"mark", "gold", "exp", "lv"}) EXPECT_EQ(player()[key], kept[key]) << key;
        EXPECT_EQ(player()["records"]["current_rank"], kept["records"]["current_rank"]);
        for (const char* key : {"pvp_count", "pvp_sucess_count", "pvp_rank"})
            EXPECT_EQ(player()["attrs"][key], kept["attrs"][key]) << key;
    }
};
