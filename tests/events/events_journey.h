#pragma once

#include <string>
#include <string_view>

#include "core/json.h"
#include "core/strings.h"
#include "game/global/language.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "support/journey.h"

/// A journey through the tabs of the activity hub, each shown by itself under the hub's strip as the centre screen
/// "activity_tab" of the driver, whose data is the tab's id, against the server.
struct EventsJourney : Journey {
    using Journey::Journey;

    static constexpr char kHost[] = "activity_tab";

    /// Builds the tab anew, as the hub does at each choice of it.
    void openTab(std::string_view id) {
        if (screen() == kHost) {
            router()->reopen(kHost, std::string(id));
        } else {
            open(kHost, Value(std::string(id)));
        }
        settle();
    }

    /// How many times the client has sent "user.OPERATION".
    int sent(std::string_view operation) { return static_cast<int>(server().calls(concat("user.", operation)).size()); }

    /// Whether a message, its placeholders filled, is on the screen.
    bool says(int message, const auto&... arguments) const {
        // The brackets only colour what they hold.
        std::string words = GlobalLanguageStr::getLanguageStr(message, arguments...);
        std::erase_if(words, [](char c) { return c == '[' || c == ']'; });
        for (const std::string& shown : texts()) {
            if (contains(shown, words)) return true;
        }
        return false;
    }

    /// Closes the award cards on show; gives how many there were.
    int dismissAwardCards() {
        int cards = 0;
        while (tree().find("PanelAwardTips") != std::string::npos && cards < 20) {
            ++cards;
            tapAt({5, 5});
            settle();
        }
        return cards;
    }

    /// Closes award cards and the other pop-ups until nothing but the screen is left.
    void closePopUps() {
        for (int i = 0; i < 20 && ::game().isPopUp_Open(); ++i) {
            wait(1);
            tapAt({320, 900});
        }
    }

    /// The client's record and the server's agree on what the events change, coins and VIP among them.
    void expectSameRecord() {
        const Value own = player();
        const Value kept = server().player();
        for (const char* field : {"coin", "gold", "medal", "vip_lv", "vip_exp", "task", "avatar_soul", "equip_soul"}) {
            EXPECT_EQ(Json::stringify(own[field]), Json::stringify(kept[field])) << field;
        }
        EXPECT_EQ(own["avatars"].keys(), kept["avatars"].keys());
        for (const char* field : {"gamble_index", "time_pay", "fund", "activity_score", "lottery_activity", "roulette",
                                  "spend_rank", "groupon", "dust", "culture_book"}) {
            EXPECT_EQ(Json::stringify(own["attrs"][field]), Json::stringify(kept["attrs"][field])) << field;
        }
        EXPECT_EQ(Json::stringify(own["records"]["welfare_times"]), Json::stringify(kept["records"]["welfare_times"]));
    }
};
