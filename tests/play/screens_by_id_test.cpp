#include "core/strings.h"
#include "drive/scene_search.h"
#include "support/journey.h"

// A screen opened by its id, as the driver and the shaking do, gets what its caller would have given it: a hero, a
// piece, a skill, a reply. Without it a screen shows unfilled texts or nothing at all, and nobody can judge its look.

namespace {

bool isUnfilled(const std::string& shown) {
    for (const char* mark : {"@0", "@1", "NaN", "undefined"}) {
        if (contains(shown, mark)) return true;
    }
    return false;
}

/// Opens the pop-up by its id and closes it again: it is the one on top, no text in it is left unfilled, and it shows
/// `words` unless they are empty.
void expectFilledPopUp(Journey& game, const char* screen, const char* words) {
    game.open(screen);
    game.settle();
    EXPECT_EQ(game.popUp(), screen);
    for (const std::string& text : SceneSearch::texts()) {
        EXPECT_FALSE(isUnfilled(text)) << screen << ": " << text;
    }
    if (*words) {
        EXPECT_TRUE(game.shows(words)) << screen;
    }
    game.closeTopScreen();
}

}  // namespace

TEST(ScreensById, PopUpsOpenedByTheirIdsShowWhatTheirCallersWouldGiveThem) {
    Journey game{Player::veteran};
    // The guild's pop-ups need a guild of the player's own.
    ASSERT_EQ(game.server().call("user.add_association",
                                 Value::object({{"icon", 4}, {"flag", 0}, {"name", "Ravens"}}))["data"]["res_code"],
              1);
    struct Case {
        const char* screen;
        /// Words that only what the caller gives brings; empty when the screen's own look is enough.
        const char* shows;
    };
    const Case cases[] = {
        {"panel_detail_avatar", ""},
        {"center_starup_start", "before"},
        {"center_better_start", ""},
        {"center_better_select", ""},
        {"pane_avatartalent_avatar", ""},
        {"morph_up", "cardAfter"},
        {"panel_detailall", ""},
        {"panel_detailDN", ""},
        {"panelequipattrs", ""},
        {"panel_equipchange", "replace"},
        {"panel_equipalchemy_start", ""},
        {"panel_equipalchemy_stuff_select", ""},
        {"equip_fun_rise", "mbtn_to"},
        {"equip_fun_wash", "wash"},
        {"equip_fun_magic", "dustTxt0"},
        {"equip_fun_book", "food0"},
        {"equip_fun_book_select", ""},
        {"panel_guild_skill_up", ""},
        {"panel_guild_skill_replace", ""},
        {"panel_guild_study_skill", ""},
        {"panel_guild_upgrade_info", ""},
        {"panel_guild_skill_message", ""},
        {"panel_boss_all_fight", ""},
        {"panel_boss_hert_rank", ""},
        {"panel_pvp15_rank_in", ""},
        {"panel_pvp15_record", "@98160"},
        {"pvp_rank_list", ""},
        {"pvp_defense_team", ""},
        {"panel_guild_ranking", "rank_1"},
        {"panel_membermanage", ""},
        {"panel_guild_day", ""},
        {"panel_reward_preview", "place_1"},
    };
    for (const Case& shown : cases) expectFilledPopUp(game, shown.screen, shown.shows);
}

TEST(ScreensById, PopUpsOpenedWithNothingShowNoPlaceHoldersAndSayWhatTheyLack) {
    struct Case {
        const char* screen;
        /// Shown in place of what is missing; empty when the screen shows its own look with nothing in it.
        const char* hint;
    };
    // Without a guild of the player's own, nothing is given to them.
    const Case cases[] = {
        {"panel_boss_all_fight", ""},
        {"panel_guild_ranklist", ""},
        {"panel_gvg_score", "@98166"},
        {"panel_pvp15_record_fight", "@98167"},
        {"panel_welfareinfo", "dust_line/x0"},
        {"panel_membermanage", "@97835"},
        {"panel_gvg_prizes", "prize_divisions"},
        {"panel_guild_ranking", "@90138"},
    };
    Journey game{Player::veteran};
    for (const Case& shown : cases) expectFilledPopUp(game, shown.screen, shown.hint);
}

TEST(ScreensById, TheMemberWorshipsFreeTierReadsInTheGamesLanguage) {
    Journey game{Player::veteran, {.english = true}};
    game.open("panel_member_worship");
    EXPECT_EQ(game.textOf("member_worship_tier_0"), "Free Worship");
    EXPECT_TRUE(game.shows("Free"));
}
