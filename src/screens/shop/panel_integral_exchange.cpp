// The points exchange: the rewards that the VIP lottery's points buy while its window is open, with the time left.

#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/record_keys.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/teams.h"
#include "game/global/text_style.h"
#include "game/global/ui_factories.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "platform/animation/animation_clock.h"
#include "platform/controls/list.h"
#include "rules/player_record.h"
#include "screens/shop/lottery.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{97680}, kTimeLeft{97060}, kClosed{97074}, kPointsHeld{97085}, kHint{97996};
constexpr MessageId kCost{97997}, kExchange{20459}, kNotOpen{97998}, kTooFewPoints{97694};

constexpr char kTick[] = "paneltimeextraction";
constexpr char kPointsIcon[] = "UI_award_ui_type_0019";
constexpr double kBottomMenu = 121;

// Two tiles side by side take 285 + 10 + 285 = 580.
constexpr Size kTile{285, 135};
constexpr double kTileGap = 10;
constexpr Point kPictureCentre{66, 67};
constexpr double kBagScale = 0.8;
// Room for two lines down to the cost, so that a long name wraps before it shrinks.
constexpr Rect kName{128, 2, 150, 44};
// Exactly where the name's box ends: 2 + 44 = 46. The cost's own box then ends at 46 + 30 = 76,
// just above the button at 80, so these figures have to be changed together.
constexpr double kCostY = 46;
constexpr double kCostHeight = 30;
constexpr Rect kButton{140, 80, 120, 44};
constexpr double kListTop = 110;
constexpr double kCountdownY = 70;
constexpr double kFootHeight = 60;

// The kinds whose picture is drawn at kBagScale. For other kinds init passes -1 as the scale.
bool isBagKind(std::string_view kind) {
    return kind == GlobalConfig::ATT_AVATAR || kind == GlobalConfig::ATT_AVATAR_SOUL || kind == "equip" ||
           kind == "equip_soul";
}

/// A fresh row for each entry of the exchange list: its reward, kind, id under the kind, cost and place.
std::vector<Value> rewardRows() {
    std::vector<Value> rows;
    // Each entry is a pair of the reward, as an object keyed by kind, and its cost in points. An
    // entry of {"equip": {"E_1001_5": 1}} and 300 gives gift_type "equip", aid "E_1001_5" and
    // needNum 300.
    const Value list = Lottery::config()["exchange"];
    for (int i = 0; i < list.size(); ++i) {
        const Value reward = list[i][0];
        const std::vector<std::string> kinds = reward.keys();
        // Only the first kind of a reward is shown on its tile. An empty reward gives an empty
        // kind, since front() on an empty vector is undefined.
        const std::string kind = kinds.empty() ? std::string() : kinds.front();
        const Value under = reward[kind];
        // What stands under the kind may be a plain amount instead of an object of ids; aid is
        // then empty.
        const std::vector<std::string> ids = under.isObject() ? under.keys() : std::vector<std::string>{};
        // The reward is cloned so that nothing done to a row reaches the configuration. The index
        // is the entry's place in the list: it is all that the request sends, and storeExchange
        // finds the reward again by it, so rows must keep it even if they are ever sorted.
        rows.push_back(Value::object({{"data", reward.clone()},
                                      {"gift_type", kind},
                                      {"aid", ids.empty() ? std::string() : ids.front()},
                                      {"needNum", list[i][1]},
                                      {"index", i}}));
    }
    return rows;
}

void storeExchange(const Value& reply);

// One reward's tile, built from a row of rewardRows. The tiles are built again on each update of
// the panel, which is how their buttons follow the window's opening and closing.
class ItemInteGralExchange : public ItemBase {
protected:
    void init(const Value& row) override;
    void layoutWH() override { setSize(kTile.width, kTile.height); }

private:
    void exchange();
};

void ItemInteGralExchange::init(const Value& row) {
    const std::string kind = row["gift_type"].text();
    setName(concat("reward", row["index"]));
    add(createScale9Image("UI_bg_9slice_5_0000", kTile.width, kTile.height, {30, 20, 50, 30}), {})->setTouchable(false);
    const AwardView view =
        getAwardByType(kind, row["data"][kind], {.scale = isBagKind(kind) ? kBagScale : -1, .list = list()});
    // A reward without a picture still gets its name, cost and button.
    if (view.ui) add(view.ui, {})->centerAt(kPictureCentre);
    auto* name =
        add(GlobalTextStyle::getBitmapText(kName.width, kName.height, view.baseName, 20, 0xFFCC66), {kName.x, kName.y});
    name->setTouchable(false);
    name->setName("reward_name");
    add(GlobalTextStyle::getBitmapText(kName.width, kCostHeight, concat(getLanguageStr(kCost), row["needNum"]), 18,
                                       0xFFFFFF),
        {kName.x, kCostY})
        ->setTouchable(false);
    auto* button = add(make<QOZ_Scale9Button>(getLanguageStr(kExchange), static_cast<int>(kButton.width),
                                              static_cast<int>(kButton.height), QOZ_Scale9Button::BUTTON_SMALL),
                       {kButton.x, kButton.y});
    button->setName("exchange");
    // Reflects the window at the time the tile is built; exchange asks again, because the window
    // can close while the tile is on show.
    button->setEnabled(Lottery::isOpen());
    button->onTap(this, &ItemInteGralExchange::exchange);
}

// The checks run in the order window, room for a hero, points, and the first that fails ends the
// call. When all pass the request goes straight out, with no question in between.
void ItemInteGralExchange::exchange() {
    const Value row = data();
    if (!Lottery::isOpen()) return popMsg(getLanguageStr(kNotOpen));
    // Every reward waits for room for one more hero, whatever it is.
    if ($userData_avatarNum() >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) {
        return popAvatarLen();
    }
    // Points equal to the cost are enough.
    if (Lottery::points() < row["needNum"].number()) return popMsg(getLanguageStr(kTooFewPoints));
    SendServiceAMFFun::send_user_exchange_activity_avatar(Value::object({{"index", row["index"]}}), storeExchange);
}

// The countdown is made once, in initializeHandler, while update builds the list and the foot
// anew. Updates come from three places: the first showing, the end of the window, and the event
// that storeExchange dispatches after a reply.
class PanelInteGralExchange : public PanelListBase {
public:
    void update() override;

private:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    void showTimeLeft();
    void onWindowEnd();
    void addFoot();

    // Kept because showTimeLeft refreshes it after it has been placed on the panel.
    Ref<QOZ_TimeStatus> mTime;
    Ref<Container> mFoot;
};

void PanelInteGralExchange::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle), {.height = $center_height_curr - kBottomMenu});
    mTime = make<QOZ_TimeStatus>(kTick);
    mTime->setName("countdown");
    add(mTime, {40, kCountdownY});
    showTimeLeft();
    // This is how a purchase reaches the panel: storeExchange changes the records and then
    // dispatches this event, without needing to know whether the panel is open.
    $mEventDispatcher->on(MainEvent::UPDATA_VIP_CHOUJIANG_FUSH, this, [this] {
        Lottery::record();
        update();
    });
    update();
}

void PanelInteGralExchange::showTimeLeft() {
    // The closing words carry a time of zero. They are made first because both cases need them: at
    // once when the window is already shut, or later when the countdown runs out.
    const std::string closed = getLanguageStr(kClosed, Tools::timeFormatAll(0));
    if (!Lottery::isOpen()) return mTime->refresh(0, closed);
    // msLeft is in milliseconds and the countdown takes seconds: 90,000 becomes 90. onWindowEnd is
    // handed over only while the window is open, so a panel opened after the end does not run it.
    mTime->refresh(Lottery::msLeft() / 1000, closed, getLanguageStr(kTimeLeft), [this] { onWindowEnd(); });
}

void PanelInteGralExchange::onWindowEnd() {
    // Unspent points lapse with the window, so the score is cleared here without waiting for a
    // reply. The update after it rebuilds the tiles, whose buttons ask Lottery::isOpen.
    Lottery::record().set("score", 0);
    update();
}

void PanelInteGralExchange::update() {
    // Comes first, since the lines below work on mList.
    setList();
    mList->setLayout(ListLayout::tiled(kTileGap, kTileGap, {.top = 6, .bottom = 10}));
    mList->setY(kListTop);
    mList->setHeight(_height - kListTop - kFootHeight);
    setListTimer(rewardRows(), rowsOf<ItemInteGralExchange>(), false);
    addFoot();
}

void PanelInteGralExchange::addFoot() {
    // Each update makes a new foot with the current points; the old one has to go first or the two
    // would overlap.
    if (mFoot) mFoot->dispose();
    mFoot = add(make<Container>(), {0, _height - kFootHeight + 12});
    mFoot->setName("foot");
    mFoot->setTouchable(false);
    auto points = make<QOZ_MutilTextFieldIcon>(concat(getLanguageStr(kPointsHeld), "      "),
                                               Value(Lottery::points()).text(), kPointsIcon);
    points->setIconScale(0.45);
    points->setName("points");
    mFoot->add(points, {40, 0});
    // The hint gets the width that the points leave, with 40 kept free on either side. In a panel
    // 600 wide with points 200 wide it has 600 - 80 - 200 = 320, from 240 to 560. The icon's scale
    // is set earlier because it bears on the width measured here.
    auto hint = GlobalTextStyle::getBitmapText(_width - 80 - points->width(), 30, getLanguageStr(kHint), 18, 0xFF3333,
                                               HAlign::right);
    hint->setName("hint");
    mFoot->add(hint, {40 + points->width(), 0});
}

// Leaving this panel leads to the shop and VIP screen. The delayed call is tied to the router and
// not to the panel, which is on its way out.
void PanelInteGralExchange::onREMOVED_FROM_STAGE() {
    // Not from inside the removal, which the router may itself be running; after a logout there is nothing to show.
    if (LayoutUICenter* shown = router()) after(shown, 0, [] { showScreen(std::string(CENTER_SHOPANDVIP)); });
}

/// One card for each hero or fragment won, with its own one-id award.
void showWon(std::string_view kind, const Value& won) {
    // Each id is wrapped in an object of its own, the same shape that a reward has under its kind,
    // so describeAward can take either.
    for (const auto& [id, count] : won.members()) {
        const Value one = Value::object({{id, count}});
        popAward({std::string(kind), describeAward(kind, one).msg, one});
    }
}

// Takes a purchase into the records in three parts, each with its own rule: heroes are entered one
// by one, fragments are added to what is held, and the rest replaces the old totals. The score and
// the event come last.
void storeExchange(const Value& reply) {
    const Value data = reply["data"];
    // The reward is looked up by the index that the reply echoes. It is needed only for the cards
    // of the other kinds further down.
    const Value reward = Lottery::config()["exchange"][reply["params"]["index"].integer()][0];
    const Value record = Lottery::record();
    // A spoilt reply may give a hero that is no record, fragments of no number, or either of a hero that the tables
    // lack: none of those is won.
    Value heroes = Value::object();
    for (const auto& [key, hero] : data[GlobalConfig::ATT_AVATAR].members()) {
        if (!PlayerRecord::heroEntryFits(PlayerRecord::avatars, key, hero, *heroTables())) continue;
        changeUserDataAvatars(key, hero);
        // A key may carry more after a "|". Only the part before it names the hero, so
        // "A_1001_5|17" and "A_1001_5|18" count as two of A_1001_5 and share one card.
        heroes.add(split(key, "|").front(), 1);
    }
    showWon(GlobalConfig::ATT_AVATAR, heroes);
    // Shares its contents with the player's record, so the additions in the loop change the record
    // itself.
    const Value souls = $userData()[PlayerRecord::avatar_soul];
    const Value wonSouls = Value::object();
    for (const auto& [id, count] : data[GlobalConfig::ATT_AVATAR_SOUL].members()) {
        if (!PlayerRecord::heroEntryFits(PlayerRecord::avatar_soul, id, count, *heroTables()) || !souls.isObject())
            continue;
        // The reply gives the fragments won and not a new total: 5 held and 3 won make 8. wonSouls
        // keeps the 3 for the card.
        souls.add(id, count.number());
        wonSouls.set(id, count);
    }
    showWon(GlobalConfig::ATT_AVATAR_SOUL, wonSouls);

    // Whatever else the reward is comes as the record's new totals.
    const Value others = data.clone();
    for (const std::string_view handled : {"avatar", "avatar_soul", "score"}) others.erase(std::string(handled));
    if (others.size() > 0) {
        update_UserData(others);
        // The cards come from the configured reward, as the reply holds totals: with 5,000 coins
        // held and a reward of 200, the record gets 5,200 and the card says 200.
        for (const auto& [kind, value] : reward.members()) {
            if (kind != GlobalConfig::ATT_AVATAR && kind != GlobalConfig::ATT_AVATAR_SOUL) {
                popAward({kind, describeAward(kind, value).msg, value});
            }
        }
    }
    // Anything but a figure leaves the old score standing.
    if (PlayerRecord::isFigure(data["score"])) record.set("score", data["score"]);
    // Dispatched after all the storing, because the panel's listener rebuilds the tiles and the
    // points from the records at once.
    $mEventDispatcher->dispatch(MainEvent::UPDATA_VIP_CHOUJIANG_FUSH);
}

const ScreenTable kScreens{Screen::popUp<PanelInteGralExchange>(PANEL_INTERGRAL_EXCHANGE)};

}  // namespace
