// Picking the run's army: the heroes within the army's size and leadership, at least three, and a confirmation that
// sends them.

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/module/avatar.h"
#include "game/ui/item_base.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "net/operations.h"
#include "platform/animation/animation_clock.h"
#include "platform/controls/list.h"
#include "rules/player_record.h"
#include "screens/wilds/exploration/exploration_run.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Lets the player pick a run's army and then confirm it on a second panel. A tapped row checks the
// limits and dispatches an event; the picker answers it by changing $picks and drawing the totals
// again, and rows built later read their mark from there. confirm() passes the picks on as a
// value, which the second panel clones, so it does not depend on $picks any more. Its send() makes
// the army on the server, and the reply stores it in the run and opens the map.
constexpr MessageId kPickTitle{90550}, kArmyFull{90551}, kPicked{90552}, kOk{90554}, kTooFew{90573};
constexpr MessageId kNoLeadership{10015}, kLeadership{20170}, kOutOf{20401};
constexpr MessageId kConfirmTitle{90555}, kArmyStays{90603}, kArmySize{90602}, kBack{20070}, kConfirm{20021};

constexpr int kMinimumArmy = 3;
// Cells are 110 wide with gaps of 6: five take 574 of the list's 600, six would need 690. A change
// to the card or the gap has to keep this in step, because the confirmation works out its height
// from it.
constexpr int kPerRow = 5;
constexpr double kFrameHeight = 900;
constexpr double kRowHeight = 140;
/// Between the level under the last row of heroes and the line under the list.
constexpr double kInfoGap = 24;
constexpr double kListTop = 80;
constexpr double kCard = 100;
constexpr Size kButton{170, 64};
constexpr Palette kLabelColours{0xFFFFFF, 0xFFCC66, 0xFF3333, 0xFFFFFF};

/// What the picker has picked, which its rows read as the list builds them again.
struct Picks {
    std::vector<Value> rows;
    // The sum over rows, worked out anew by onUpdateAvatarData() at each change.
    int leadership = 0;
    bool has(const std::string& id) const {
        // Compares ids and not whole rows, as the id is what identifies a hero here.
        return std::ranges::any_of(rows, [&](const Value& row) { return row["id"].text() == id; });
    }
};
// Shared by the picker and its rows. The picker empties it on opening and again on leaving the
// stage, so a new visit starts with nothing picked.
Picks $picks;

int leadershipOf(const Value& row) {
    return Avatar(row["id"].text(), row).getLeadership();
}

// Worked out at each call from the current $tempUserLS, so the check on a tap and the text under
// the list use the same limit.
int cap() {
    return ExplorationRun::config().leadershipCap($tempUserLS);
}

/// A hero of the picker or of the confirmation, where it does not react.
class ItemExplorationSelect : public ItemBase {
public:
    explicit ItemExplorationSelect(bool choice) : mChoice(choice) {}

protected:
    void init(const Value& row) override {
        setName(row["id"].text());
        add(Ref<HeroCard>(setAvatar(row["id"].text(), Caption::levelAndPhase)), {5, 5})->setTouchable(false);
        setUISelect();
        // With mChoice false the picks are not even looked at, so the confirmation's rows stay
        // unmarked while the picker's are chosen.
        visibleSelect(mChoice && $picks.has(row["id"].text()));
        ExplorationRun::markModifier(*mAvatar, row["id"].text(), kCard);
    }
    void layoutWH() override { setSize(kCard + 10, kCard + 30); }

    void onTRIGGERED() override {
        if (!mChoice) return;
        const std::string id = data()["id"].text();
        // Comes before the limits, so that a hero can be dropped from a full army.
        if ($picks.has(id)) return changeStatus(false);
        const int count = static_cast<int>($picks.rows.size());
        // Reaching the limit is allowed, passing it is not: with a maximum of 10 the tenth hero
        // gets in and the eleventh is refused.
        if (count + 1 > ExplorationRun::config().teamMax())
            return overlay().popWords(getLanguageStr(kArmyFull)), void();
        // Leadership may likewise be used up exactly: 90 picked and a hero of 10 fit a cap of 100,
        // a hero of 11 does not.
        if ($picks.leadership + leadershipOf(data()) > cap()) {
            overlay().popWords(getLanguageStr(kNoLeadership));
            return;
        }
        changeStatus(true);
    }

private:
    // Marks the row at once but leaves $picks to the panel that listens for the event. The row's
    // data travels along, because the panel stores it as the pick.
    void changeStatus(bool picked) {
        visibleSelect(picked);
        $mEventDispatcher->dispatch(MainEvent::UPDATE_EXPLORATION_SELECT_AVATAR,
                                    Value::object({{"data", data()}, {"isSelect", picked}}));
    }

    bool mChoice;
};

std::string countText() {
    return getLanguageStr(kPicked, $picks.rows.size(), ExplorationRun::config().teamMax());
}

std::string leadershipText() {
    return getLanguageStr(kLeadership, getLanguageStr(kOutOf, $picks.leadership, cap()));
}

// English labels get the smaller type.
double labelFont() {
    return MainConfig::$isEnglish ? 18 : 20;
}

class PanelActivityExplorationSelect : public PanelBase {
protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override { $picks = {}; }

private:
    void onUpdateAvatarData(const Event& event);
    void showTotals();
    void confirm();

    Ref<TextFieldHtmlRenderer> mNum_txt;
    Ref<TextFieldHtmlRenderer> mPower_txt;
};

void PanelActivityExplorationSelect::initializeHandler() {
    // Must come before setItems(), since the rows ask $picks for their mark as they are built.
    $picks = {};
    setPopPanelBg(getLanguageStr(kPickTitle), {.height = kFrameHeight});
    $mEventDispatcher->on(MainEvent::UPDATE_EXPLORATION_SELECT_AVATAR, this,
                          &PanelActivityExplorationSelect::onUpdateAvatarData);
    // Comes to 670, so the list ends at y = 750, the totals stand at 762 and the button at 812.
    const double listHeight = kFrameHeight - kListTop - 150;
    mList = add(make<List>(Size{600, listHeight}, ListLayout::tiled(6, 6, {.top = 6})), {20, kListTop});
    mList->setName("armyPicker");
    // Sorts a clone, which leaves the player's own list of heroes in its order.
    mList->setItems(ExplorationRun::sortedRows($userData()[PlayerRecord::avatars].clone()),
                    rowsOf<ItemExplorationSelect>(true));
    // Has to follow the making of the list, whose height gives the totals their place.
    showTotals();
    auto* ok = add(make<QOZ_Scale9Button>(getLanguageStr(kOk), kButton.width, kButton.height),
                   {(_width - kButton.width) / 2, kFrameHeight - kButton.height - 24});
    ok->setName("_btn_ok");
    ok->onTap(this, &PanelActivityExplorationSelect::confirm);
}

// Replaces both texts with new ones; the old ones are discarded first, or they would pile up under
// the new figures.
void PanelActivityExplorationSelect::showTotals() {
    discard(mNum_txt);
    discard(mPower_txt);
    const double y = kListTop + mList->height() + 12;
    mNum_txt = GlobalTextStyle::getMessageText(countText(), kLabelColours, 20, labelFont());
    add(mNum_txt, {40, y});
    mNum_txt->setName("pickedCount");
    mPower_txt = GlobalTextStyle::getMessageText(leadershipText(), kLabelColours, 20, labelFont());
    add(mPower_txt, {340, y});
    mPower_txt->setName("pickedLeadership");
}

void PanelActivityExplorationSelect::onUpdateAvatarData(const Event& event) {
    const Value row = event.data["data"];
    if (event.data["isSelect"].truthy()) {
        // A second event for the same hero adds nothing, so its leadership is not counted twice.
        if (!$picks.has(row["id"].text())) $picks.rows.push_back(row);
    } else {
        std::erase_if($picks.rows, [&](const Value& picked) { return picked["id"].text() == row["id"].text(); });
    }
    // Adds everything up again and does not adjust the old sum, so the figure cannot drift away
    // from the rows.
    $picks.leadership = 0;
    for (const Value& picked : $picks.rows) $picks.leadership += leadershipOf(picked);
    showTotals();
}

void PanelActivityExplorationSelect::confirm() {
    // Three heroes are enough, two are not. std::ssize gives a signed size, which compares cleanly
    // with the int constant.
    if (std::ssize($picks.rows) < kMinimumArmy) return overlay().popWords(getLanguageStr(kTooFew)), void();
    showPopUp(GlobalConstUIName::EXPLORATION_SELECT_SURE,
              Value::object({{"arr", Value::arrayOf($picks.rows)},
                             {"power", $picks.leadership},
                             {"num", static_cast<int>($picks.rows.size())}}));
}

/// The picks once more, and the call that makes them the army.
class PanelActivityExplorationSure : public PanelBase {
public:
    // Takes a deep copy of its own, as the picker clears $picks when it leaves the stage.
    explicit PanelActivityExplorationSure(Value picks) : selectData(picks.clone()) {}

protected:
    void initializeHandler() override;

private:
    void send();

    Value selectData;
};

void storeArmy(const Value& reply) {
    // A reply without data leaves the run's army as it was, and openMapOnceClosed() then leaves
    // the panels open as well.
    if (!reply["data"]) return;
    ExplorationRun::run().set(PlayerRecord::army, ExplorationRun::withIds(reply["data"][PlayerRecord::army]));
}

void openMapOnceClosed(PanelActivityExplorationSure&, const Value& reply) {
    if (!reply["data"]) return;
    // The panel itself is among those closed here, so the callback captures nothing of it. It asks
    // for the router again, since that may be gone by then, and waits 0.1 before it opens the map.
    GlobalFunction::closePopAllPanel([] {
        if (router()) after(router(), 0.1, [] { showPopUp(GlobalConstUIName::EXPLORATION_SELECT_GAME); });
    });
}

void PanelActivityExplorationSure::initializeHandler() {
    const int num = selectData["num"].integer();
    // Rounds up to whole rows: 5 heroes give 9 / 5 = 1 row, 6 give 10 / 5 = 2.
    const int row = (num + kPerRow - 1) / kPerRow;
    // Everything below the list moves with the rows. Two rows make the frame 555 high, with the
    // notes at y = 374 and the buttons at 467.
    const double height = 275 + kRowHeight * row;
    setPopPanelBg(getLanguageStr(kConfirmTitle), {.height = height});
    std::vector<Value> rows;
    for (const Value& pick : selectData["arr"].elements()) {
        if (::contains(pick["id"].text(), "A_1")) rows.push_back(pick);
    }
    ExplorationRun::sortRows(rows);
    mList = add(make<List>(Size{600, kRowHeight * row}, ListLayout::tiled(6, 20, {.top = 10})), {20, 70});
    mList->setName("armyPicked");
    // With false the rows ignore taps, so the picks can be changed only by going back.
    mList->setItems(rows, rowsOf<ItemExplorationSelect>(false));
    const double infoY = 70 + kRowHeight * row + kInfoGap;
    add(GlobalTextStyle::getMessageText(getLanguageStr(kArmyStays), GlobalTextStyle::COLOR_W_Y_Y_G, 28, labelFont()),
        {40, infoY});
    add(GlobalTextStyle::getTextField(getLanguageStr(kArmySize, num), labelFont(), 0xFFCC66, HAlign::left, 400, 30),
        {40, infoY + 30})
        ->setName("armySize");
    const double buttonsY = height - kButton.height - 24;
    auto* back = add(make<QOZ_Scale9Button>(getLanguageStr(kBack), kButton.width, kButton.height), {110, buttonsY});
    back->setName("_btn_back");
    back->onTap(this, [this] { closeSelf(); });
    auto* ok = add(make<QOZ_Scale9Button>(getLanguageStr(kConfirm), kButton.width, kButton.height),
                   {_width - 110 - kButton.width, buttonsY});
    ok->setName("_btn_ok");
    ok->onTap(this, &PanelActivityExplorationSure::send);
}

void PanelActivityExplorationSure::send() {
    Value aids = Value::array();
    // Sends the ids in the order of picking; the sorting above touched a separate vector.
    for (const Value& pick : selectData["arr"].elements()) aids.push(pick["id"]);
    // The reply opens the run's map.
    askAhead(GlobalConstUIName::EXPLORATION_SELECT_GAME);
    // Storing is kept apart from drawing: storeArmy() needs no panel, while openMapOnceClosed() is
    // tied to this one through drawOn().
    SendServiceAMFFun::send_user_exploration_make_army(Value::object({{"aids", aids}}), storeArmy,
                                                       drawOn(this, openMapOnceClosed));
}

// Ties both panels to their screen names. The confirmation is declared with a Value, which is the
// object that confirm() passes to showPopUp().
const ScreenTable kScreens{
    Screen::popUp<PanelActivityExplorationSelect>(GlobalConstUIName::EXPLORATION_SELECT),
    Screen::popUp<PanelActivityExplorationSure, Value>(GlobalConstUIName::EXPLORATION_SELECT_SURE),
};

}  // namespace
