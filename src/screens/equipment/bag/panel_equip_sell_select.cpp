/*
 * Lets the player pick pieces, sells them after a question and books the reply. Picks live in the
 * global $tempEquipSellArr: tapping a row or the pick bar changes them, and UPDATE_EQUIP_SELL_DATA
 * then has formatTxtInfo redraw the count. askToSell sends the keys, re_equip_sell stores the
 * balances and erases the sold pieces, and the list update it dispatches brings a shown panel back
 * through update to addList, which starts with no picks.
 */
#include "screens/equipment/bag/panel_equip_sell_select.h"

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/ports/guide.h"
#include "game/ports/top_bar.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "rules/workshop.h"
#include "screens/equipment/common/controls.h"
#include "screens/equipment/common/dust.h"
#include "screens/equipment/common/item_equip_select.h"
#include "screens/equipment/common/panel_tab_host.h"
#include "screens/equipment/common/pick_bar.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;
using Rules::kMostSoldAtOnce;

namespace {

constexpr MessageId kPicked{90192}, kOwned{20463}, kNothingCheap{90115}, kIsWorn{90091};
constexpr MessageId kNotice{90010}, kPickFirst{97003}, kReallySell{90079}, kQualityNames{90211}, kMarks{20272};

constexpr char kSaleTalk[] = "M9_1";
constexpr char kAppraiser[] = "A_3002_1";
constexpr int kQualities = 7;

constexpr double kFootHeight = 148;

class ItemEquipSell : public ItemEquipSelect {
    void addControls() override {
        offerDetails();
        setFunSelect($tempEquipSellArr);
    }

    void bg_Touch() override {
        // Worn pieces stay in the list, but a tap on one is refused before it can reach the picks.
        if (Bag::isWorn(key())) return GlobalFunction::popError(getLanguageStr(kIsWorn));
        toggle($tempEquipSellArr, kMostSoldAtOnce, MainEvent::UPDATE_EQUIP_SELL_DATA);
    }
};

/// The keys are sorted by their sell value, and below 0 a piece is worth keeping.
void pickDisposable(const Bag::Keys& keys) {
    for (const std::string& key : keys) {
        // This ends the loop instead of skipping, which relies on the falling order: with values
        // 3, 1, -1, -4 it stops at the third key, since none after it can be 0 or more.
        if ($tempEquipSellArr.size() == kMostSoldAtOnce || Equip::owned(key).getSellValue() < 0) break;
        // A locked piece is passed over and does not use up a place among the picks.
        if (!Bag::pieces()[key]["lock"]) $tempEquipSellArr.add(key);
    }
    // An empty list brings no message; it appears when there were pieces but none qualified.
    if (!keys.empty() && $tempEquipSellArr.empty()) {
        GlobalFunction::popError(getLanguageStr(kNothingCheap), false, kAppraiser);
    }
}

std::string piecesText(const Bag::Keys& keys) {
    std::map<int, int> countByQuality;
    // Stars from 1 to 7 become the indices 0 to 6 of the quality names, and higher stars share the
    // last one. The map keeps the groups in ascending quality.
    for (const std::string& key : keys) ++countByQuality[std::min(Equip::owned(key).getStar(), kQualities) - 1];
    std::string text;
    for (const auto& [quality, count] : countByQuality) {
        // The Chinese counting words run together; English needs commas between the groups.
        if (!text.empty() && MainConfig::$isEnglish) text = concat(trim(text), ", ");
        // Two pieces with 3 stars and one with 5 give "{2}" and the third name, then "{1}" and the
        // fifth.
        text += concat("{", count, "}", field(getLanguageStr(kQualityNames), "$", quality));
    }
    return text;
}

/// A line each, so that no amount is wrapped away from its name.
std::string returnsText(const Rules::SaleReturn& returns) {
    // Amounts of 0 get no line. Since each line brings its own leading break, the result is empty
    // when there is neither mark nor dust.
    std::string text = returns.mark > 0 ? concat("\n[", returns.mark, "] ", getLanguageStr(kMarks)) : "";
    for (int kind = 0; kind < Rules::kMagicKinds; ++kind) {
        if (returns.dust[kind] > 0) text += concat("\n[", returns.dust[kind], "] ", Dust::name(kind));
    }
    return text;
}

void re_equip_sell(const Value& reply) {
    constexpr int kMark = 0, kGold = 1, kDust = 2;
    EquipControls::playSound("E_9005", 0.2);
    EquipControls::playSound("E_9021", 0.4);
    const Value balances = reply["data"];
    PlayerRecord::storeIfFits($userData(), PlayerRecord::mark, balances[kMark]);
    PlayerRecord::storeIfFits($userData(), PlayerRecord::gold, balances[kGold]);
    PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::dust, balances[kDust]);
    topBar().updateGold();
    // The keys come from the reply, not from the picks, which may have changed since the request.
    // They must be erased before the lists are refreshed, or the sold pieces would be listed
    // again.
    for (const Value& key : reply["params"]["eqids"].elements()) Bag::pieces().erase(key);
    // The player may be on another tab by now.
    Bag::refreshLists();
}

}  // namespace

PanelEquipSellSelect::PanelEquipSellSelect() : PanelEquipSelect(EquipFunction::sell) {}

PanelEquipSellSelect::~PanelEquipSellSelect() = default;

void PanelEquipSellSelect::initializeHandler() {
    const double footY = $center_height - kFootHeight;
    placeList(PanelTabHost::kHeaderBottom + 4, footY - 4);
    setKindBar([this] { addList(); }, [this] { checkGuide(); });

    mPickBar = add(make<PickBar>("btn_name_sell", labelOf(EquipFunction::sell)), {20, footY});
    mPickBar->mBtn_clear->onTap(this, &PanelEquipSellSelect::pickOrClear);
    mPickBar->mBtn_confirm->onTap(this, &PanelEquipSellSelect::askToSell);
    mDust = add(make<DustBar>(), {30, footY + PickBar::kSize.height + 8});
    // The pick bar must exist by now, because addList ends in formatTxtInfo, which writes to it.
    addList();

    $mEventDispatcher->on(MainEvent::UPDATE_EQUIP_SELL_DATA, this, &PanelEquipSellSelect::formatTxtInfo);
    // The base's initializeHandler is not called, so this subscription takes the place of its own
    // one to addList.
    $mEventDispatcher->on(MainEvent::UPDATE_EQUIP_LIST_DATA, this, &PanelEquipSellSelect::update);
    guide().checkGuide(kSaleTalk);
}

void PanelEquipSellSelect::onREMOVED_FROM_STAGE() {
    // The picks are global and would otherwise outlive the panel.
    $tempEquipSellArr.clear();
    PanelEquipSelect::onREMOVED_FROM_STAGE();
}

void PanelEquipSellSelect::update() {
    addList();
    mDust->updateDustNum();
    guide().nextGuideStep("A");
}

Bag::Keys PanelEquipSellSelect::listedPieces() const {
    // Pieces with a wash still pending are left out. The order, highest sell value first, is what
    // pickDisposable depends on.
    return Bag::ranked(
        [this](const Equip& piece) { return isOfChosenKind(piece) && !Rules::hasPendingWash($userData(), piece.id); },
        &Equip::getSellValue);
}

void PanelEquipSellSelect::addList() {
    // Changing the kind also comes through here, so no pick can remain for a piece that is no
    // longer listed.
    $tempEquipSellArr.clear();
    showPieces(listedPieces(), rowsOf<ItemEquipSell>());
    formatTxtInfo();
}

void PanelEquipSellSelect::formatTxtInfo() {
    const bool hasPicks = !$tempEquipSellArr.empty();
    mPickBar->show(hasPicks, getLanguageStr(kPicked, $tempEquipSellArr.size(), kMostSoldAtOnce),
                   getLanguageStr(kOwned, Bag::pieces().size(), tables().equipment().bagSize()));
    mPickBar->mBtn_confirm->setEnabled(hasPicks);
}

void PanelEquipSellSelect::pickOrClear() {
    const Bag::Keys keys = listedPieces();
    $tempEquipSellArr.empty() ? pickDisposable(keys) : $tempEquipSellArr.clear();
    // The rows are shown directly because addList would empty the picks just made.
    showPieces(keys, rowsOf<ItemEquipSell>());
    $mEventDispatcher->dispatch(MainEvent::UPDATE_EQUIP_SELL_DATA);
}

void PanelEquipSellSelect::askToSell() {
    const Bag::Keys keys = $tempEquipSellArr.ids();
    if (keys.empty()) return GlobalFunction::popAlert(getLanguageStr(kNotice), getLanguageStr(kPickFirst));

    const Rules::SaleReturn returns = Rules::saleReturn(tables(), $userData(), keys);
    // The lambda holds its own copy of the keys, so what is sold is what the question named, even
    // if the picks change before the answer.
    const auto sell = [keys] {
        SendServiceAMFFun::send_user_equip_sell(Value::object({{"eqids", Value::arrayOf(keys)}}), re_equip_sell);
    };
    GlobalFunction::popQuestion("", getLanguageStr(kReallySell, piecesText(keys), returns.gold, returnsText(returns)),
                                GlobalFunction::askTo(sell));
}
