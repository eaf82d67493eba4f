// Month cards. The package gives the card's gems at once; its gems a day come as a gift mail on each UTC day of the
// card's period, the day that it is bought first. A day's mail goes out at the first call of that day, and days that
// no call saw are each paid at the next one, as a nightly mail to every holder would have been.

#include <algorithm>

#include "core/clock.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/mail.h"
#include "server/features/population.h"
#include "server/features/top_ups.h"
#include "server/frame/world.h"

namespace standin {
namespace {

constexpr int kGemsADay = 1;
constexpr int kCardDays = 2;
constexpr int kListLength = 4;

// Texts
constexpr int kGemsOfTheDay = 72816;

/// Each card that was bought keeps, in the hidden record, the first day that it has not paid ("next") and the days
/// that it still pays ("left"), so that a day is paid once whichever call comes first.
Value ledgers(Character& character) {
    return character.hidden.ensureObject("month_cards");
}

void payDaysDue(Context& context, Character& character) {
    const Value cards = character.hidden["month_cards"];
    if (!cards) return;
    const double today = startOfDay(context.nowMs());
    for (const auto& [id, ledger] : cards.members()) {
        const Value award = Value::object({{"coin", tablesOf(context).simple("mon_card")[id][kGemsADay]}});
        while (ledger["left"].number() > 0 && ledger["next"].number() <= today) {
            ledger.add("left", -1);
            ledger.add("next", Clock::kDayMs);
            giveGift(context, character.uid, kGemsOfTheDay, Value::array({ledger["left"]}), award);
        }
    }
}

void checkCards(WorldCheck& check) {
    for (const std::string& id : check.tables()["system_simple"]["mon_card"].keys()) {
        check.expectList("system_simple/mon_card/" + id, kListLength);
        check.expectRow("system_simple/mon_card/" + id, "pay_config", Value(id));
    }
}

}  // namespace

void startMonthCardDays(Context& context, Character& character, const std::string& packageId) {
    const Value card = tablesOf(context).simple("mon_card")[packageId];
    if (!card || isSimulated(character)) return;
    // A buyer who was away is paid the days of the card that ran then before the new days are counted.
    payDaysDue(context, character);
    const Value ledger = ledgers(character).ensureObject(packageId);
    if (ledger["left"].numberOr(0) <= 0)
        ledger.set("next", std::max(ledger["next"].numberOr(0), startOfDay(context.nowMs())));
    ledger.add("left", card[kCardDays].number());
    payDaysDue(context, character);
}

namespace {

const Feature kMonthCard = Feature("month_card").newDay(payDaysDue).checkWorld(checkCards);

}  // namespace
}  // namespace standin
