#include "game/ports/top_bar.h"

#include "game/global/config_tables.h"
#include "game/global/player.h"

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
    const Value limit = GlobalData::$mConfig_simple["score_config"][2];
    $userData().add("score", delta);
    if ($userData()["score"].number() > limit.number()) $userData().set("score", limit);
}

void TopBar::updateCoin(int delta) {
    $userData().add("coin", delta);
    drawCoin();
}

void TopBar::updateExp(int lv, double exp) {
    if (lv > 0) $userData().set("lv", lv);
    if (exp != -1) $userData().set("exp", exp);
    drawExp();
}

void TopBar::updateEn(const Value& instant) {
    if (instant.exists()) $userData().set("energy", instant);
    drawEnergy();
}

void TopBar::updateFragmentEn(const Value& instant) {
    if (instant.exists()) $userData()["attrs"].set("fragment_energy", instant);
    drawFragmentEnergy();
}
