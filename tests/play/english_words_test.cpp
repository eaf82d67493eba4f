#include <algorithm>
#include <string>
#include <vector>

#include "activities/hub_steps.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "events/events_journey.h"
#include "game/global/config_tables.h"
#include "game/ui/screen_table.h"
#include "guild/founding_journey.h"
#include "screens/guild/guild_record.h"

namespace {

/// Whether the text holds a character of the common Han block, U+4E00 to U+9FFF, which UTF-8 writes in three bytes
/// from E4 B8 80 to E9 BF BF.
bool holdsHan(std::string_view text) {
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if ((lead > 0xE4 && lead <= 0xE9) || (lead == 0xE4 && next >= 0xB8)) return true;
    }
    return false;
}

/// The shown words that an English player could not read.
std::vector<std::string> hanOnStage() {
    std::vector<std::string> found;
    for (std::string& text : SceneSearch::texts()) {
        if (holdsHan(text)) found.push_back(std::move(text));
    }
    return found;
}

#define EXPECT_ALL_ENGLISH(where) EXPECT_EQ(hanOnStage(), std::vector<std::string>{}) << (where)

}  // namespace

TEST(EnglishWords, HoldsHanFindsOnlyHan) {
    EXPECT_TRUE(holdsHan("To 我"));
    EXPECT_TRUE(holdsHan("一"));
    EXPECT_TRUE(holdsHan("龥"));
    EXPECT_FALSE(holdsHan("Guild notice: ★ ①，…"));
    EXPECT_FALSE(holdsHan("ゐ"));
}

// Texts that the Chinese editions show as fixed words, whatever the server's tables say, come from the tables in the
// English game: the guild's notice heading and ranks, the chat's line to oneself, the welfare's first coin purchase
// and the activity hub's tab without a picture.
TEST(EnglishWords, TheScreensWithFixedChineseWordsShowNoneOfThemInEnglish) {
    EventsJourney game{Player::veteran, {.english = true}};

    FoundingJourney::found(game, "Tidiers");
    game.settle();
    ASSERT_TRUE(game.shows("@97927")) << game.tree();
    EXPECT_ALL_ENGLISH("the guild's home tab without a notice");
    for (int rank = 0; rank <= 3; ++rank) EXPECT_FALSE(holdsHan(Guild::rankLabel(rank))) << rank;
    game.closePopUps();
    router()->reopen("center_main");
    game.settle();

    game.tap("chatroom_btn");
    game.waitFor("chat_lines");
    game.server().act("write_privately", {}, game.player()["zone"].text());
    game.waitFor("chat_badge");
    game.tap("@90716");
    game.waitFor("chat_sender");
    EXPECT_ALL_ENGLISH("a private line to the player");
    game.closeTopScreen();
    game.wait(0.5);

    game.openTab("welfare");
    game.tap("row_button_2");
    game.tap("buy_ten");
    ASSERT_TRUE(game.shows("dialog")) << game.tree();
    EXPECT_ALL_ENGLISH("the first purchase with coins");
    game.closePopUps();

    GlobalData::$mConfig_ploy_system_simple.set("fun_control", Value::array({"mystery", "task"}));
    HubSteps::openHub(game);
    ASSERT_TRUE(game.shows("dialog")) << game.tree();
    EXPECT_ALL_ENGLISH("a tab without a picture");
}

// Every screen opened by its id, with what its callers would give it, as a member of a guild of his own.
TEST(EnglishWords, NoScreenOpenedByItsIdShowsHanInEnglish) {
    Journey game{Player::veteran, {.english = true}};
    ASSERT_EQ(game.server().call("user.add_association",
                                 Value::object({{"icon", 4}, {"flag", 0}, {"name", "Ravens"}}))["data"]["res_code"],
              1);
    std::vector<std::string_view> ids = ScreenTable::ids();
    std::ranges::sort(ids);
    for (const std::string_view id : ids) {
        game.open(std::string(id));
        game.settle();
        for (const std::string& text : hanOnStage()) ADD_FAILURE() << id << ": " << text;
    }
}
