// What the player has earned in the tournament, claimed one gift at a time: placings, bets and fans, auditions. The
// champion's rewards as the bracket previews them are in panel_champion_rewards.cpp; the rows of the tables that are
// only shown are in panel_rewards_rows.cpp.

#include <algorithm>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ports/top_bar.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "platform/controls/list.h"
#include "rules/player_record.h"
#include "rules/tournament.h"
#include "screens/tournament/panel_rewards_rows.h"
#include "screens/tournament/tournament_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using namespace TournamentRewards;

namespace {

// Runs the pop-up in which gifts are claimed, on three tabs that share one gift record. Opening it
// requests that record, and the reply draws the badges and the current tab. Each tab turns its
// part of the record into row values, and shows a preview from the configuration when it has
// nothing to list, except that a placings record without a listed placing gets a notice. A claim
// goes from the row to the server; its reply marks the gift in the shared record, updates the
// player and dispatches the event that makes the panel redraw. A state of 0 means claimable, and
// anything else claimed.
constexpr MessageId kTitle{20011}, kPlacings{90260}, kBetsAndFans{90261}, kAuditions{90262};
constexpr MessageId kPlacingsText{90291}, kBetsText{90292}, kAuditionsText{90265}, kNoPlacing{90304};
constexpr MessageId kPlacingRow{90290}, kBetWon{90310}, kBetLost{90311}, kClaim{20173};
constexpr MessageId kClaimed{90294};
constexpr double kListTop = 200;
/// The frame's lower border, below the list.
constexpr double kFrameFoot = 36;
constexpr Point kTabCorner{30, 80};
constexpr Point kExplanation{40, 140};

// The values are the tab bar's indices, and they also index the explanations in buildTab() and the
// kinds in showBadges(), so the orders must change together.
enum Tab { placings, betsAndFans, auditions };

/// The last gift record of the run, as "user.extreme_gifts" gave it; another account's never shows.
Value giftData = perPlayer(giftData);
// Lives outside the panel, so the value outlasts any one panel. update() sets it from the tab bar,
// and the gift reply reads it to choose the tab to draw.
int shownTab = 0;

Value extreme() {
    return $mConfig_simple["extreme"];
}

/// The award views of a reward set, one for each kind, or for each id of a hero or equipment kind.
std::vector<AwardView> viewsOf(const Value& set, Scroller* list) {
    std::vector<AwardView> views;
    for (const auto& [kind, value] : set.members()) {
        const double scale = isOwnedKind(kind) ? kPartialScale : -1;
        // A soul is drawn as its hero or piece: "avatar_soul" is passed on as "avatar". The scale
        // is chosen from the original kind, which counts as owned either way.
        const std::string shown = kind == "avatar_soul" ? "avatar" : kind == "equip_soul" ? "equip" : kind;
        views.push_back(getAwardByType(shown, value, {.scale = scale, .list = list}));
    }
    return views;
}

/// A fan reward's pairs [id, count]: heroes and equipment by their id, any other id as the kind.
std::vector<AwardView> viewsOfPairs(const Value& pairs, Scroller* list, double scale = kPartialScale) {
    std::vector<AwardView> views;
    for (const Value& pair : pairs.elements()) {
        const std::string id = pair[0].text();
        // "A" is tested before "E", so an id that holds both counts as a hero. The pair
        // ["A_1207_5", 1] becomes the object {"A_1207_5": 1}, while ["gold", 50] is passed as kind
        // "gold" with the value 50.
        if (contains(id, "A")) {
            views.push_back(getAwardByType("avatar", Value::object({{id, pair[1]}}), {.scale = scale, .list = list}));
        } else if (contains(id, "E")) {
            views.push_back(getAwardByType("equip", Value::object({{id, pair[1]}}), {.scale = scale, .list = list}));
        } else {
            views.push_back(getAwardByType(id, pair[1], {.list = list}));
        }
    }
    return views;
}

/// The name and zone of the player that a bet key is on, from the record's bracket: the last row that matches.
std::string betText(const Rules::BetKey& bet) {
    const int winners = Rules::winnersOfRound(bet.round);
    // Stays empty when no row of the bracket matches, and the text is then built without a name.
    std::string name;
    for (const Value& row : $useExtreme["battle_info"]["users"].elements()) {
        if (Rules::samePlayer(bet.uid, bet.zone, row[0], row[1])) name = row[2].text();
    }
    // The two numbers are the players who enter the round and those who leave it as winners: with
    // 4 winners they are 8 and 4. The zone and name are escaped because the row shows this string
    // as message text, where markup in a player's name would otherwise take effect.
    return getLanguageStr(bet.lost ? kBetLost : kBetWon, 2 * winners, winners,
                          escapeMarkup(TournamentView::zoneName(Value(bet.zone))), escapeMarkup(name));
}

// Declared ahead because claim() passes it on as the reply's handler.
void storeClaim(const Value& reply, const std::string& type, const std::string& key, const Value& row);

// A row that can be claimed, for all three tabs. It expects type, key and data from claimRow(),
// plus sets and info; a "gamble" row also needs num, which is the gold it shows and pays.
class ItemPVPaward : public ItemBase {
protected:
    void init(const Value& row) override;
    void layoutWH() override { setSize(kRow.width, kRow.height); }

private:
    void claim();
};

void ItemPVPaward::init(const Value& row) {
    // The name joins type and key, as in "battle_4", so it differs between rows of one list.
    setName(concat(row["type"].text(), "_", row["key"].text()));
    add(createScale9Image("UI_bg_9slice_0_0000", kRow.width, kRow.height, {30, 20, 230, 54}), {})->setTouchable(false);
    const std::string type = row["type"].text();
    std::vector<AwardView> views;
    if (type == "gamble") {
        views.push_back(getAwardByType("gold", row["num"], {.list = list()}));
    } else if (type == "fans") {
        views = viewsOfPairs(row["sets"], list());
    } else {
        views = viewsOf(row["sets"], list());
    }
    // Icons are laid out from the left with a gap of 10: two icons 80 wide stand at 20 and 110,
    // and x ends at 200. A view without a picture is skipped and takes no room.
    double x = 20;
    for (const AwardView& view : views) {
        if (!view.ui) continue;
        addMiddled(*this, view, x);
        x += shownWidth(view) + 10;
    }
    // The champion's row has a picture in place of its text, and fan rows have neither. For
    // placings and auditions the text starts at 220, so that rows line up, unless the icons reach
    // further: x 200 gives 220, x 290 gives 290. A bet's text follows its icon directly.
    if (type == "battle" && row["key"].integer() == 1) {
        add(createImage(kChampionPicture), {std::max(x, 220.0), 30})->setTouchable(false);
    } else if (type != "fans") {
        const double left = type == "gamble" ? x : std::max(x, 220.0);
        auto* text = add(GlobalTextStyle::getMessageText(row["info"].text(), kOnPaper, 14, 18), {left, 20});
        text->setTouchable(false);
        text->setName("info");
    }
    auto* button = add(make<QOZ_Scale9Button>(getLanguageStr(kClaim), 125, 45, "UI_btn_enterGame_0_0000"), {430, 32});
    button->setName("claim");
    // Only a state of 0 can be claimed; claim() tests the same condition again before it sends
    // anything.
    button->setEnabled(row["data"].looseEquals(0));
    button->onTap(this, &ItemPVPaward::claim);
}

void ItemPVPaward::claim() {
    soundTriggered();
    const Value row = data();
    if (!row["data"].looseEquals(0)) return popAlert("", getLanguageStr(kClaimed));
    const std::string type = row["type"].text(), key = row["key"].text();
    // The request carries the key as the row holds it, a number for placings and auditions and
    // text for bets and fans. storeClaim() gets it as text, since it uses it as a member name.
    // Nothing is marked as claimed before the reply.
    SendServiceAMFFun::send_user_extreme_get_gift(Value::object({{"type", type}, {"key", row["key"]}}),
                                                  RecordHalf::keeping(storeClaim, type, key, row));
}

// Applies a successful claim in order: the gift's state and the count first, then the award
// pop-ups, the player's record and the top bar, and the events last.
void storeClaim(const Value& reply, const std::string& type, const std::string& key, const Value& row) {
    // The rows and badges are rebuilt from this record, so without the mark the gift would come
    // back as claimable on the next redraw.
    giftData.ensureObject(type).set(key, 1);
    row.set("data", 1);
    $useExtreme.set("gifts_count", $useExtreme["gifts_count"].integer() - 1);
    SoundManager::getOnlyExample().playSound("sound03");
    if (type == "gamble") {
        popAward({.type = "gold", .msg = describeAward("gold", row["num"]).msg, .item = row["num"]});
    } else if (type == "fans") {
        for (const Value& pair : row["sets"].elements()) {
            const std::string id = pair[0].text();
            // The same test as in viewsOfPairs(), hero before equipment, so that the pop-up names
            // the kind that the row showed.
            const bool hero = contains(id, "A"), piece = contains(id, "E");
            const std::string kind = hero ? "avatar" : piece ? "equip" : id;
            const Value item = hero || piece ? Value::object({{id, pair[1]}}) : pair[1];
            popAward({.type = kind, .msg = describeAward(kind, item).msg, .item = item});
        }
    } else {
        for (const auto& [kind, value] : row["sets"].members())
            popAward({.type = kind, .msg = describeAward(kind, value).msg, .item = value});
    }
    // What the gift changed comes whole; a field that a spoilt reply leaves out or gives as another kind keeps the
    // record's.
    const Value data = reply["data"];
    using namespace PlayerRecord;
    for (const std::string_view field : {attrs, avatars, my_equips, medal, mark, coin, energy, gold, score})
        storeIfFits($userData(), field, data[field]);
    topBar().updateAll();
    // The coin label is not among what a general refresh redraws.
    topBar().updateCoin();
    // Dispatched after the gift record and the player's record are up to date, because the panel's
    // handler rebuilds its badges and rows from the gift record.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_PANELPVPAWARD);
    $mEventDispatcher->dispatch(MainEvent::UPDATE_PVPELITE_UPDATEAWARD);
}

// The fields that every claimable row has. The callers add sets and info, and for bets num and
// gameid as well.
Value claimRow(std::string_view type, const Value& key, const Value& state) {
    return Value::object({{"type", type}, {"key", key}, {"data", state}});
}

/// Unclaimed rows first, then claimed ones, each in the given order.
void claimableFirst(std::vector<Value>& rows, const std::function<double(const Value&)>& order) {
    // The sort is stable, so rows with equal order values keep their sequence. Placings 4
    // (claimed), 8 (open) and 16 (claimed) come out as 8, 4, 16.
    std::ranges::stable_sort(rows, [&](const Value& a, const Value& b) {
        const bool aClaimed = !a["data"].looseEquals(0), bClaimed = !b["data"].looseEquals(0);
        if (aClaimed != bClaimed) return !aClaimed;
        return order(a) < order(b);
    });
}

// The tab bar, the gift reply and a claim's event all lead to update(), which redraws the current
// tab as a whole through buildTab(); no row is changed in place.
class PanelPVPaward : public PanelListBase {
    void initializeHandler() override;
    void update() override;
    void showBadges();
    void buildTab(bool fetched);
    std::vector<Value> placingRows(bool& notice);
    std::vector<Value> betAndFanRows();
    std::vector<Value> auditionRows();
    void setRows(std::vector<Value> rows, RowFactory factory);

    // Holds the explanation and the notice of the current tab; buildTab() replaces it whole, so no
    // text of the previous tab is left behind.
    Ref<Container> mTexts;
    // Kept so that showBadges() can remove the old badges before it adds new ones.
    std::vector<Ref<Container>> mBadges;
};

void PanelPVPaward::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle), {.height = $center_height_curr + 0.0});
    // storeClaim() dispatches this. The badges are redrawn too, since the claim may have taken the
    // last open gift of a tab.
    $mEventDispatcher->on(MainEvent::UPDATE_PANELPVPAWARD, this, [this] {
        showBadges();
        update();
    });
    setSmallTabBar(
        {{getLanguageStr(kPlacings), 0}, {getLanguageStr(kBetsAndFans), 1}, {getLanguageStr(kAuditions), 2}},
        [this] { update(); },
        [this] {
            // The first callback only stores the reply and does not touch the panel; the second
            // draws. Data that is not an object becomes an empty one, so the tabs find no gifts
            // and show their previews.
            SendServiceAMFFun::send_user_get_gifts(
                {}, [](const Value& reply) { giftData = reply["data"].isObject() ? reply["data"] : Value::object(); },
                drawOn(this, [](PanelPVPaward& shown) {
                    shown.showBadges();
                    // For a later tab the redraw is left to the tab bar's selection callback. The
                    // first tab is drawn directly.
                    shownTab > 0 ? shown.mTabBar->setSelectedIndex(shownTab) : shown.update();
                }));
        },
        {150, 55})
        ->setPosition(kTabCorner);
}

void PanelPVPaward::showBadges() {
    for (Ref<Container>& badge : mBadges) discard(badge);
    mBadges.clear();
    // One kind for each tab, in the tab bar's order.
    const char* kinds[] = {"battle", "fans", "audition"};
    for (int tab = 0; tab < 3; ++tab) {
        if (Rules::checkExtremeAward(giftData, kinds[tab]) <= 0) continue;
        auto* button = mTabBar->getActiveTabs(tab);
        Ref<Container> badge = getTagPopTip(1, false);
        badge->setName(concat("badge", tab));
        // The button's x is relative to the tab bar, so the bar's corner is added. A button at x
        // 100 and 150 wide puts its badge at 30 + 100 + 150 - 18 = 262, overlapping its right end.
        mBadges.push_back(add(badge, {kTabCorner.x + button->x() + button->width() - 18, kTabCorner.y - 4}));
    }
}

void PanelPVPaward::update() {
    // A tab bar with no selection may give a negative index; it is raised to 0 because shownTab is
    // used as an array index.
    shownTab = std::max(0, mTabBar->selectedIndex());
    buildTab(false);
}

// Draws the tab in shownTab from scratch. fetched is true only on the call that follows the
// bracket request, and keeps a reply without users from causing another request.
void PanelPVPaward::buildTab(bool fetched) {
    discard(mTexts);
    mTexts = add<Container>();
    mTexts->setTouchable(false);
    const MessageId explanations[] = {kPlacingsText, kBetsText, kAuditionsText};
    mTexts->add(
        GlobalTextStyle::getMessageText(getLanguageStr(explanations[shownTab]), GlobalTextStyle::COLOR_W_B_Y_O, 28, 18),
        kExplanation);
    setList();
    mList->setLayout(ListLayout::vertical(5, {.top = 4, .bottom = 10}));
    mList->setY(kListTop);
    // The list runs down to the frame's foot.
    mList->setHeight($center_height_curr - kListTop - kFrameFoot);
    mList->setName("rewards");

    if (shownTab == Tab::placings) {
        bool notice = false;
        std::vector<Value> rows = placingRows(notice);
        // No "battle" member means that there are no placings to speak of yet, so the whole gift
        // table is previewed, best placing first. If the member is there but yields no rows, the
        // notice appears over an empty list instead.
        if (!giftData.has("battle")) {
            std::vector<Value> preview;
            for (const auto& [key, gift] : extreme()["battle_gift"].members()) {
                preview.push_back(
                    Value::object({{"indexID_s", Rules::TournamentConfig::placingOfKey(key)}, {"dataBase", gift}}));
            }
            std::ranges::stable_sort(preview, {}, [](const Value& row) { return row["indexID_s"].number(); });
            return setRows(preview, rowsOf<ItemPVPBattleGift>());
        }
        if (notice) {
            auto* text = mTexts->add(createTextField(_width, 40, getLanguageStr(kNoPlacing), {}, 22, 0xFFFFFF),
                                     {0, _height / 2});
            text->setName("notice");
        }
        return setRows(rows, rowsOf<ItemPVPaward>());
    }
    if (shownTab == Tab::betsAndFans) {
        // Only bets need the bracket, so it is requested just when there are some and its users
        // are not loaded. This call ends with the list still unfilled, and the reply starts the
        // tab again.
        if (giftData.has("gamble") && !$useExtreme["battle_info"]["users"].isArray() && !fetched) {
            // The bets' texts name players of the bracket, which the record then has to bring.
            return SendServiceAMFFun::send_user_get_my_extreme(
                {}, [](const Value& reply) { $useExtreme = reply["data"]; },
                drawOn(this, [](PanelPVPaward& shown) { shown.buildTab(true); }));
        }
        std::vector<Value> rows = betAndFanRows();
        if (rows.empty()) {
            std::vector<Value> preview;
            std::vector<std::pair<double, Value>> keyed;
            for (const auto& [key, pairs] : extreme()["flower_gift"].members())
                keyed.emplace_back(textToNumber(key), pairs);
            // Sorted by number, since as text "10" would come before "2". The row then gets its
            // rank, not its key: keys "1", "2" and "10" become positions 0, 1 and 2, which select
            // the fan's text.
            std::ranges::stable_sort(keyed, {}, &std::pair<double, Value>::first);
            for (int i = 0; i < static_cast<int>(keyed.size()); ++i)
                preview.push_back(Value::object({{"position", i}, {"dataBase", keyed[i].second}}));
            return setRows(preview, rowsOf<ItemPVPFlowerGift>());
        }
        return setRows(rows, rowsOf<ItemPVPaward>());
    }
    std::vector<Value> rows = auditionRows();
    if (rows.empty()) {
        std::vector<Value> preview;
        // One preview row for each kind of the audition gift, whereas a claimable audition row
        // shows the whole set.
        for (const auto& [kind, value] : extreme()["aud_gift"].members())
            preview.push_back(Value::object({{"kind", kind}, {"dataBase", value}}));
        return setRows(preview, rowsOf<ItemPVPAudGift>());
    }
    setRows(rows, rowsOf<ItemPVPaward>());
}

// Goes through the fixed placings 1, 2, 4, 8 and 16 and keeps those with a state, so any other key
// in the record is passed over. notice is an output, written on every call.
std::vector<Value> PanelPVPaward::placingRows(bool& notice) {
    std::vector<Value> rows;
    const Rules::TournamentConfig config(extreme());
    for (const int best : kPlacingsShown) {
        const Value state = giftData["battle"][best];
        if (!state.exists()) continue;
        const Value row = claimRow("battle", best, state);
        row.set("sets", config.placingGift(best));
        // For placing 4 the text gets 8 and 4.
        row.set("info", getLanguageStr(kPlacingRow, 2 * best, best));
        rows.push_back(row);
    }
    notice = giftData.has("battle") && rows.empty();
    claimableFirst(rows, [](const Value& row) { return row["key"].number(); });
    return rows;
}

std::vector<Value> PanelPVPaward::betAndFanRows() {
    const Rules::TournamentConfig config(extreme());
    std::vector<Value> fans, bets;
    for (const auto& [key, state] : giftData["fans"].members()) {
        const Value row = claimRow("fans", key, state);
        // The record and the configuration use the same fan keys, so the state's key finds the
        // reward's pairs.
        row.set("sets", extreme()["flower_gift"][key]);
        row.set("info", "");
        fans.push_back(row);
    }
    for (const auto& [key, state] : giftData["gamble"].members()) {
        const Rules::BetKey bet = Rules::parseBetKey(key);
        const int payout = config.payoutOf(bet.round, bet.multiple, bet.won);
        const Value row = claimRow("gamble", key, state);
        row.set("sets", Value::object({{"gold", payout}}));
        // The row's icon and the award pop-up both read the payout from num.
        row.set("num", payout);
        row.set("gameid", Rules::winnersOfRound(bet.round));
        row.set("info", betText(bet));
        bets.push_back(row);
    }
    // Only the bets are sorted, by the number of winners in their round, so among equally
    // claimable bets the rounds with fewer winners come first. Fan rows keep the record's order
    // and stand above all bets, even when they are claimed.
    claimableFirst(bets, [](const Value& row) { return row["gameid"].number(); });
    fans.insert(fans.end(), bets.begin(), bets.end());
    return fans;
}

std::vector<Value> PanelPVPaward::auditionRows() {
    std::vector<Value> rows;
    for (const auto& [key, state] : giftData["audition"].members()) {
        // The key becomes a number so that the rows sort by value, and the claim request sends it
        // in that form.
        const Value row = claimRow("audition", textToNumber(key), state);
        row.set("sets", extreme()["aud_gift"]);
        row.set("info", getLanguageStr(kAuditionRow));
        rows.push_back(row);
    }
    claimableFirst(rows, [](const Value& row) { return row["key"].number(); });
    return rows;
}

// Previews and claimable rows both go through here; the factory decides which row class draws
// them, so it has to match the fields of the rows.
void PanelPVPaward::setRows(std::vector<Value> rows, RowFactory factory) {
    setListTimer(std::move(rows), std::move(factory), false);
}

const ScreenTable kScreens{Screen::popUp<PanelPVPaward>(GlobalConstUIName::CENTER_PVP_ELITEAWARD)};

}  // namespace
