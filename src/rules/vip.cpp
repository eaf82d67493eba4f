/*
 * Sets the rate at which coins earn VIP experience, and credits that experience to the player's
 * record. A credit passes the level and time checks first, then goes to addVipExp, which writes
 * level and experience back. Times here are in seconds.
 */
#include "rules/vip.h"

#include "core/numbers.h"
#include "rules/player_record.h"

namespace Rules {

double vipRate(const Tables& tables, std::string_view zone, double now) {
    const VipConfig config = tables.vip();
    const double opened = secondsOf(tables.table("zone_config")[zone][1]);
    const bool isLaunch = opened <= now && now < opened + config.launchMinutes() * 60;
    // The launch rate applies only where it is not below the normal one.
    return isLaunch && config.launchRate() >= config.rate() ? config.launchRate() : config.rate();
}

double vipSecondsLeft(const Value& player, double now) {
    const double left = secondsOf(player[PlayerRecord::vip_time]) - now;
    return player[PlayerRecord::vip_lv] && left > 0 ? left : 0;
}

void addVipExp(const Tables& tables, const Value& player, double amount) {
    int level = player[PlayerRecord::vip_lv].integer();
    double exp = cutToInt(player[PlayerRecord::vip_exp].numberOr(0) + amount);
    // Each level's need is deducted and the rest carried on: 250 at level 1 with needs of 100 and
    // 120 ends at level 3 with 30. At the top level experience just accumulates.
    for (; level < tables.vip().topLevel(); ++level) {
        const double need = tables.vipRow(level)["need_exp"].number();
        // Negated so that a need that is not a number also stops the loop.
        if (!(exp >= need)) break;
        exp -= need;
    }
    player.set(PlayerRecord::vip_lv, level);
    player.set(PlayerRecord::vip_exp, exp);
}

double vipExpToLevel(const Tables& tables, int level) {
    double total = 0;
    for (int below = 1; below < level; ++below) total += tables.vipRow(below)["need_exp"].integer();
    return total;
}

VipCredit creditCoinSpent(const Tables& tables, const Value& player, double experience, double now, bool isFlat) {
    if (player[PlayerRecord::vip_lv].integer() <= 0) return VipCredit::notVip;
    if (!isFlat && vipSecondsLeft(player, now) <= 0) return VipCredit::expired;
    addVipExp(tables, player, experience);
    return VipCredit::earned;
}

}  // namespace Rules
