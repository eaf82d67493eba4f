/*
 * Plays the boss tab in a journey and drives single hero cards by hand, to check how attack, grey,
 * revive and hit follow on one another. Each test opens the tab 30 seconds into the boss's window,
 * takes cards from the row, calls their clips directly and lets time pass with waits between the
 * checks.
 */
#include "bosses/boss_journey.h"
#include "platform/scene/container.h"
#include "screens/bosses/item_boss_team.h"

using namespace BossJourney;

namespace {

/// The entry view's row, whose cards stand still until they are told otherwise.
std::vector<ItemBossTeam*> cardsOf(Journey& game) {
    std::vector<ItemBossTeam*> cards;
    auto* row = static_cast<Container*>(game.find("bossTeam"));
    for (int i = 0; i < row->numChildren(); ++i) cards.push_back(static_cast<ItemBossTeam*>(row->childAt(i)));
    return cards;
}

// A card that has no coins container counts as having dropped none.
int coinsOf(ItemBossTeam& card) {
    auto* coins = static_cast<Container*>(card.childByName("coins"));
    return coins ? coins->numChildren() : 0;
}

}  // namespace

TEST(BossHeroCard, AnAttackRunsItsStepsDropsCoinsAndCanBeRestartedOrEndedBySteps) {
    Journey game{Player::veteran, atWindow(30)};
    openBossTab(game);
    const std::vector<ItemBossTeam*> cards = cardsOf(game);
    ASSERT_EQ(cards.size(), 5) << "one card for each filled place of the first team";
    ItemBossTeam& card = *cards[0];
    auto* target = game.find("bossEnter");

    card.setClip_fight(300, target);
    EXPECT_TRUE(card.isAttacking());
    game.wait(1);
    const int stepsSoFar = card.steps();
    EXPECT_GT(stepsSoFar, 0);
    EXPECT_GT(coinsOf(card), 0) << "the zone boss drops coins";
    card.setClip_fight(300, target);
    // No time passes between the call and this check, so steps left over from the first attack
    // would show.
    EXPECT_EQ(card.steps(), 0) << "a second attack starts again";
    game.wait(4);
    EXPECT_FALSE(card.isAttacking()) << "thirty frame changes of the beam end it";

    // A guild card's beam drops nothing.
    auto guild = make<ItemBossTeam>(true);
    // The guild card gets the data of the card that did drop coins, so only its kind can explain
    // the difference.
    guild->setData(card.data());
    static_cast<Container*>(game.find("bossTeam"))->addChild(guild);
    guild->setClip_fight(300, target);
    game.wait(1.5);
    EXPECT_TRUE(guild->isAttacking());
    EXPECT_EQ(coinsOf(*guild), 0);
    // The card is disposed of in the middle of its attack, and the wait after it gives anything
    // still scheduled the time to run.
    guild->dispose();
    game.wait(0.5);
}

TEST(BossHeroCard, GreyStaysThroughAStopAndGoesWithAnAttackOrARevive) {
    Journey game{Player::veteran, atWindow(30)};
    openBossTab(game);
    ItemBossTeam& card = *cardsOf(game)[1];
    card.setClip_del();
    EXPECT_TRUE(card.isGrey());
    card.clearClip_fight();
    EXPECT_TRUE(card.isGrey());
    card.setClip_fight(300, game.find("bossEnter"));
    EXPECT_FALSE(card.isGrey());
    // Made grey once more, because the attack has just cleared it and the revive would have
    // nothing to undo.
    card.setClip_del();
    card.setClip_reLife(2);
    EXPECT_FALSE(card.isGrey());
    EXPECT_FALSE(card.isAttacking()) << "a revive ends the attack at once";
    card.setClip_hit(0);
    card.setClip_hit(100);
    game.wait(1);
    EXPECT_EQ(card.mAvatar->position(), (Point{45, 45})) << "two hits each move the portrait and bring it back";
}
