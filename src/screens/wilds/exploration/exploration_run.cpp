/*
 * Gives the exploration's screens one way to read and write the run's record, and shared helpers
 * for hero lists, card marks and price labels. The run and its counters are looked up in the
 * player's data on each call, so a caller sees what the last reply stored. The hero helpers work
 * on copies, so the fields they add for display do not reach the record.
 */
#include "screens/wilds/exploration/exploration_run.h"

#include <algorithm>
#include <numbers>

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/player.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/module/avatar.h"
#include "platform/scene/image.h"
#include "rules/player_record.h"

using namespace GlobalData;
using namespace GlobalFunction;

namespace ExplorationRun {

namespace {
constexpr char kRaised[] = "UI_equip_tag_0_0000";
constexpr char kCut[] = "UI_equip_tag_0_0001";
constexpr char kMarkName[] = "modifierMark";
}  // namespace

Rules::ExploreConfig config() {
    return Rules::ExploreConfig($mConfig_simple["explore"]);
}

Value run() {
    // The run's object is created if the player has none yet, so callers can read and set fields
    // without a check.
    return $userData().ensureObject(PlayerRecord::exploration);
}

bool isArmy(const Value& army) {
    return (army.isObject() || army.isArray()) && !army.empty();
}

void storeRunFields(const Value& data, std::initializer_list<std::string_view> keys) {
    const Value record = run();
    for (const std::string_view key : keys) {
        const PlayerRecord::Field* field = PlayerRecord::find(key);
        // The shape is checked only for keys that the record describes; a key without a
        // description is set as it comes.
        if (!field || PlayerRecord::fits(*field, data[key])) record.set(key, data[key]);
    }
}

Value times() {
    return PlayerRecord::holderOf($userData(), PlayerRecord::Within::explorationTimes);
}

Rules::RunPosition position() {
    return Rules::RunPosition::of(run(), config().mapMax());
}

int shownStage() {
    return position().shownStage();
}

Value withIds(const Value& army) {
    // Anything but an object, a list too, gives an empty object, since only an object has ids as
    // keys.
    const Value copy = army.isObject() ? army.clone() : Value::object();
    for (const auto& [key, entry] : copy.members()) {
        if (entry.isObject()) entry.set("id", key);
    }
    return copy;
}

void sortRows(std::vector<Value>& rows) {
    // A later key counts only when the earlier ones tie: with equal power, 5 stars at level 10
    // come before 4 stars at level 80.
    std::ranges::stable_sort(rows, [](const Value& a, const Value& b) {
        for (const char* key : {"power", "star", "lv"}) {
            if (a[key].number() != b[key].number()) return a[key].number() > b[key].number();
        }
        return toLower(a["id"].text()) < toLower(b["id"].text());
    });
}

std::vector<Value> sortedRows(const Value& heroes) {
    std::vector<Value> rows;
    for (const auto& [key, record] : heroes.members()) {
        // Entries whose key lacks this text, or whose value is no object, are left out of the
        // list.
        if (!contains(key, "A_1") || !record.isObject()) continue;
        const Value row = record.clone();
        // The avatar is built before the row is written to, and its level, stars and power then
        // replace those of the entry.
        const Avatar hero(key, row);
        row.set("id", key);
        row.set("lv", hero.lv);
        row.set("star", hero.getStar());
        row.set("power", hero.getPower(true));
        rows.push_back(row);
    }
    sortRows(rows);
    return rows;
}

void markModifier(Container& card, const std::string& heroId, double cardWidth) {
    // The old mark goes before any early return, so a card also loses its mark when the new
    // modifier does not match its hero.
    if (DisplayObject* before = card.childByName(kMarkName)) before->dispose();
    const Value modifier = run()[PlayerRecord::stage_mode];
    if (!modifier.isArray()) return;
    const Rules::StageModifier rule = Rules::StageModifier::of(modifier);
    if (!rule.matches(Avatar(heroId).avatarData())) return;
    Ref<Image> mark = createImage(rule.isRaise() ? kRaised : kCut);
    mark->setName(kMarkName);
    mark->setTouchable(false);
    mark->setPivot(mark->width() / 2, mark->height() / 2);
    mark->setRotation((rule.isRaise() ? -1 : 1) * std::numbers::pi / 2);
    // The quarter turn swaps the mark's sides: one of 40 by 20 on a card 90 wide has its centre at
    // (80, 20), so it spans 70 to 90 across and 0 to 40 down.
    card.add(mark, {cardWidth - mark->height() / 2, mark->width() / 2});
}

Ref<Container> priceLabel(std::string_view words, int price) {
    auto label = make<Container>();
    auto* text =
        label->add(GlobalTextStyle::getTextField(concat(words, price), 20, 0xFFFFFF, HAlign::left, 160, 30), {0, 0});
    text->setName("price");
    Ref<Image> coin = createImage("UI_money_coin_0_0000");
    // Scales the coin to a height of 30, so one of 60 gets 0.5; the lower bound of 1 keeps a
    // picture without height from dividing by zero.
    coin->setScale(30 / std::max(1.0, coin->height()));
    label->add(coin, {text->textWidth() + 4, 0});
    return label;
}

}  // namespace ExplorationRun
