#pragma once

#include "core/json.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/text_markup.h"
#include "game/ports/guide.h"
#include "game/ui/equipment/item_equip.h"
#include "game/ui/game.h"
#include "screens/equipment/workshop/equip_function.h"
#include "support/journey.h"

/// Stands in for the guide while one hint is due.
struct DueHint : GuideControl, Owner {
    explicit DueHint(std::string hint) : type(std::move(hint)) { Port<GuideControl>::connect(this, this); }

    std::string checkGuideType() override { return type; }
    void doModuleGuide(std::string_view hint, int amount) override { progress += hint == type ? amount : 0; }
    int checkGuide(std::string_view talk, Callback) override {
        lastTalk = talk;
        return kNotStarted;
    }

    std::string type;
    int progress = 0;
    std::string lastTalk;
};

/// A veteran with some JSON merged into the record. At its end the client must hold what the server holds.
class EquipmentJourney : public Journey {
public:
    explicit EquipmentJourney(std::string_view record = "{}", Options options = {})
        : Journey(Player::veteran, with(record, std::move(options))) {}

    ~EquipmentJourney() {
        const Value kept = server().player();
        for (const char* key : {"my_equips", "as_equips", "gold", "coin", "mark", "vip_lv", "vip_exp", "fragment",
                                "avatar_soul", "equip_soul"}) {
            EXPECT_EQ(player()[key], kept[key]) << key;
        }
        for (const char* key : {"dust", "equip_forge"}) EXPECT_EQ(player()["attrs"][key], kept["attrs"][key]) << key;
        EXPECT_EQ(player()["records"]["coin_wash_count"], kept["records"]["coin_wash_count"]);
    }

    Value piece(std::string_view key) const { return player()["my_equips"][key]; }
    std::string worn(int place, int slot) const { return player()["as_equips"][place][slot].text(); }
    int sent(std::string_view operation) { return static_cast<int>(server().calls(concat("user.", operation)).size()); }
    Value lastSent(std::string_view operation) { return server().calls(concat("user.", operation)).back().params; }

    void openTab(EquipFunction function) {
        if (screen() == "equip_fun_change_base") return tap(concat("tabBar/tab", tabOf(function)));
        GlobalData::$tempEquipFunId = tabOf(function);
        open("equip_fun_change_base");
    }

    /// Taps a part of a piece's row.
    void tapRow(std::string_view key, std::string_view part = "function") {
        const std::string query = concat(key, "/", part);
        scrollTo(query);
        tap(query);
    }

    void choose(EquipFunction function, std::string_view key) {
        openTab(function);
        tapRow(key);
    }

    /// Opens the alchemy of a piece.
    void openAlchemy(std::string_view target) {
        open("equip_fun_panel_alchemy");
        tap("tabBar/tab1");
        tap("slot");
        tapRow(target);
    }

    /// The keys in the topmost list of pieces.
    std::vector<std::string> listed() const {
        std::vector<std::string> keys;
        for (const Value& key : dynamic_cast<List&>(*find("pieces")).items()) keys.push_back(key.text());
        return keys;
    }

    /// The same as ids of the table.
    std::vector<std::string> listedKinds() const {
        std::vector<std::string> ids = listed();
        for (std::string& id : ids) id = piece(id)["eid"].text();
        return ids;
    }

    /// Whether a message is on the screen, however it is wrapped and coloured.
    bool says(int message, const auto&... arguments) const {
        const auto bare = [](const std::string& text) { return replaceAll(replaceAll(text, " ", ""), "\n", ""); };
        const std::string words = Tools::clearString(GlobalLanguageStr::getLanguageStr(message, arguments...));
        return contains(bare(join(texts(), "")), bare(words));
    }

    bool pointsAt(std::string_view control) const {
        return shows("pointer") && find(control)->boundsIn(nullptr).contains(find("pointer")->localToGlobal({}));
    }

    /// Closes a message or an award card.
    void dismiss() {
        wait(1);
        tapAt({5, 5});
    }

    /// Taps a control, does something else while the reply is held back, and then lets it come.
    void tapAndMeanwhile(std::string_view control, std::string_view operation, const std::function<void()>& meanwhile) {
        server().holdNext(concat("user.", operation));
        quickTap(control);
        // The game takes no touches while it waits, until the reply to any other request lets them in again.
        ::game().setTouchable(true);
        meanwhile();
        server().release();
        settle();
    }

private:
    static Options with(std::string_view record, Options options) {
        options.record = Json::parse(record);
        return options;
    }
};
