#pragma once

#include <string>

#include "core/json.h"
#include "core/strings.h"
#include "game/global/language.h"
#include "support/journey.h"

/// A journey through the tabs of the activity hub, each shown by itself under the hub's strip as the centre screen
/// "activity_tab" of the driver, whose data is the tab's id.
struct EventsJourney : Journey {
    using Journey::Journey;

    static constexpr char kHost[] = "activity_tab";

    void openTab(const std::string& id) {
        // The router keeps a centre screen that is shown again, so the host is left first.
        if (screen() == kHost) closeTopScreen();
        open(kHost, id);
        settle();
    }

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

    /// The client's record and the server's agree on what the events change, coins and VIP among them.
    void expectSameRecord() {
        const Value own = player();
        const Value kept = server().player();
        for (const char* field : {"coin", "gold", "medal", "vip_lv", "vip_exp", "task", "avatar_soul"}) {
            EXPECT_EQ(Json::stringify(own[field]), Json::stringify(kept[field])) << field;
        }
        EXPECT_EQ(own["avatars"].keys(), kept["avatars"].keys());
        for (const char* field : {"gamble_index", "time_pay", "fund", "activity_score", "lottery_activity"}) {
            EXPECT_EQ(Json::stringify(own["attrs"][field]), Json::stringify(kept["attrs"][field])) << field;
        }
    }
};
