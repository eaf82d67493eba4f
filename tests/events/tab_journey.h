#pragma once

#include <string>
#include <string_view>

#include "core/strings.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "support/journey.h"

/// A tab of the activity hub shown by itself as the centre screen "activity_tab", against the server.
struct TabJourney : Journey {
    using Journey::Journey;

    static constexpr double kDayMs = 86'400'000;

    /// Builds the tab anew, as the hub does at each choice of it.
    void openTab(std::string_view id) {
        if (screen() == "activity_tab") {
            router()->reopen("activity_tab", std::string(id));
        } else {
            open("activity_tab", Value(std::string(id)));
        }
        settle();
    }

    int sent(std::string_view operation) { return static_cast<int>(server().calls(concat("user.", operation)).size()); }

    /// The figures that every reply of these events may change agree with the server's.
    void expectRecordAsServers() {
        const Value mine = player();
        const Value theirs = server().player();
        for (const char* field : {"coin", "gold", "vip_lv", "vip_exp", "medal", "avatar_soul", "equip_soul"})
            EXPECT_EQ(mine[field], theirs[field]) << field;
        EXPECT_EQ(mine["avatars"].size(), theirs["avatars"].size());
        for (const char* field : {"roulette", "spend_rank", "groupon", "dust", "culture_book"})
            EXPECT_EQ(mine["attrs"][field], theirs["attrs"][field]) << field;
        EXPECT_EQ(mine["records"]["welfare_times"], theirs["records"]["welfare_times"]);
    }

    /// Closes award cards and the like until nothing but the screen is left.
    void dismissCards() {
        for (int i = 0; i < 20 && ::game().isPopUp_Open(); ++i) {
            wait(1);
            tapAt({320, 900});
        }
    }
};
