#pragma once

#include "core/json.h"
#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/text_markup.h"
#include "game/ui/item_base.h"
#include "net/request_layer.h"
#include "rules/ids.h"
#include "support/journey.h"

/// A veteran's journey through the hero screens. When it ends, client and server must agree on the heroes and on all
/// that they cost.
class HeroJourney : public Journey {
public:
    enum Tab { kList, kLevelUp, kStarUp, kFoster, kSell };

    /// The JSON is merged into the record before the login. "@" and a template stand for the key of that hero.
    explicit HeroJourney(const std::string& changes = "{}")
        : Journey(Player::veteran, {.record = Json::parse(R"({"attrs": {"avatar_len": 150}})")}) {
        if (changes != "{}") edit(changes);
    }

    ~HeroJourney() {
        const Value kept = server().player();
        for (const char* field : {"gold", "coin", "vip_exp", "team"}) EXPECT_EQ(player()[field], kept[field]) << field;
        for (const char* field : {"dn", "sp", "culture_book", "avatar_culture", "avatar_talent"}) {
            EXPECT_EQ(player()["attrs"][field], kept["attrs"][field]) << field;
        }
        EXPECT_THAT(player()["avatars"].keys(), testing::UnorderedElementsAreArray(kept["avatars"].keys()));
        for (const auto& [key, record] : kept["avatars"].members()) {
            for (const auto& [field, value] : record.members()) EXPECT_EQ(hero(key)[field], value) << key << field;
        }
    }

    void edit(std::string changes) {
        for (const std::string& key : player()["avatars"].keys())
            changes = replaceAll(changes, "@" + Rules::templateOf(key), key);
        server().editPlayer(Json::parse(changes));
        logInAfresh();
    }

    void logInAfresh() {
        restartClient();
        finishLoading();
        logInAgain();
    }

    /// Until the next login, every request is answered at once with this data, and none reaches the server.
    void answerWith(const Value& data) {
        SendAndSelect::hooks.isForcedGuide = [] { return true; };
        SendAndSelect::hooks.guideData = [data](std::string_view) { return data; };
    }

    /// The key of the first hero of a template.
    std::string keyOf(std::string_view templateId) const {
        for (const std::string& key : player()["avatars"].keys()) {
            if (Rules::templateOf(key) == templateId) return key;
        }
        throw std::runtime_error(concat("No hero ", templateId));
    }
    Value hero(std::string_view key) const { return player()["avatars"][key]; }

    void openTab(Tab tab) {
        if (screen() != "center_social_main_avatar") open("center_social_main_avatar");
        tap(concat("tabBar/tab", static_cast<int>(tab)));
    }
    ItemBase& row(const std::string& key) {
        scrollTo(key);
        return dynamic_cast<ItemBase&>(*find(key));
    }
    void tapHero(const std::string& key) { tap(&row(key)); }
    void openTask(Tab tab, const std::string& key) {
        openTab(tab);
        tapHero(key);
    }

    /// Whether the dialog on show has this message, whatever its colours and line breaks.
    bool tells(int message, const auto&... arguments) const {
        const auto bare = [](const std::string& text) {
            return replaceAll(replaceAll(Tools::clearString(text), "\n", ""), " ", "");
        };
        return shows("dialog") &&
               contains(bare(join(texts(), "")), bare(GlobalLanguageStr::getLanguageStr(message, arguments...)));
    }
    /// Taps a dialog without buttons away.
    void dismiss() { tapAt({320, 900}); }
    int sent(std::string_view method) { return static_cast<int>(server().calls(method).size()); }
};

/// A fostering of this hero that waits to be decided, as a member of "attrs".
inline std::string fosteringOf(std::string_view key) {
    return concat(R"("avatar_culture": {"eqid": ")", key, R"(", "num": 10, "type": "coin", "save_status": {"hp": 2}})");
}
