/*
 * Writes changed figures into the player's record first and then calls the drawing hooks, which do
 * nothing unless a bar overrides them. Called without arguments, the methods for coins, experience
 * and energies just redraw.
 */
#include "game/ports/top_bar.h"

#include "game/global/config_tables.h"
#include "game/global/player.h"
#include "rules/player_record.h"

using GlobalData::$userData;

void TopBar::updateAll(bool pulse) {
    updateName();
    updateScore();
    updateGold(pulse);
    updateExp();
    updateEn();
    updateVip();
    updateFragmentEn();
    updateEnergy();
}

void TopBar::updateScore(int delta) {
    // With a limit of 100, a score of 95 and a delta of 10 is stored as 105 and then cut to 100. A
    // delta of 0 still applies the limit.
    const Value limit = GlobalData::$mConfig_simple["score_config"][2];
    $userData().add(PlayerRecord::score, delta);
    if ($userData()[PlayerRecord::score].number() > limit.number()) $userData().set(PlayerRecord::score, limit);
}

void TopBar::updateCoin(int delta) {
    $userData().add(PlayerRecord::coin, delta);
    drawCoin();
}

void TopBar::updateExp(int lv, double exp) {
    if (lv > 0) $userData().set(PlayerRecord::lv, lv);
    // An experience of 0 is a real value, so -1 marks "unchanged".
    if (exp != -1) $userData().set(PlayerRecord::exp, exp);
    drawExp();
}

void TopBar::updateEn(const Value& instant) {
    // An instant that a spoilt reply gives as another kind leaves the record's.
    if (instant.exists()) PlayerRecord::storeIfFits($userData(), PlayerRecord::energy, instant);
    drawEnergy();
}

void TopBar::updateFragmentEn(const Value& instant) {
    if (instant.exists())
        PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::fragment_energy, instant);
    drawFragmentEnergy();
}
