/*
 * Draws a piece's secondary attributes anew for coins or marks and lets the player save or cancel
 * the result. The result waits in the player's record under equip_forge, not in the screen, and
 * pendingWash decides from it which piece, payment and buttons are shown. Replies go to static
 * handlers that change the shared data first; showOutcome then calls update on the wash screen, if
 * one is open. storeWash fills the entry, and saving or cancelling empties it, which brings the
 * wash button back.
 */
#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/ports/guide.h"
#include "game/ui/effects/effect.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/equipment/item_equip.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/progress_bars.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "rules/workshop.h"
#include "screens/equipment/common/bag.h"
#include "screens/equipment/common/controls.h"
#include "screens/equipment/common/hints.h"
#include "screens/equipment/workshop/equip_function.h"
#include "screens/equipment/workshop/panel_workshop.h"
#include "screens/equipment/workshop/wash_boxes.h"

using namespace EquipControls;
using namespace GlobalData;
using EquipViews::makeWords;
using GlobalFunction::popError;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kGear{20006}, kHelp{90518}, kCancel{20270}, kSave{20271}, kHalo{20320}, kAboutHalo{90108};
constexpr MessageId kNotEnoughMarks{90080}, kChooseFirst{90082}, kPaymentIsFixed{90113};

constexpr char kWashTalk[] = "M6_1";
constexpr int kHintProgress = 25;
constexpr std::array<Color, 6> kHaloLineColors{0xFFFFFF, 0xFFFFFF, 0x00AA00, 0x3366FF, 0xCC00CC, 0xFFCC00};

constexpr double kHeight = 700;
constexpr Rect kHaloBar{125, 200, 485, 24};
constexpr Point kPaymentBox{30, 250};
constexpr Point kAttributeBox{30, 440};
constexpr double kButtonsY = 585;

/// The one result that waits to be saved or cancelled, if any.
Value pendingWash() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::equip_forge];
}

int haloPercent(const Equip& piece) {
    // Rounded before it is cut: a factor of 1.15 gives 14.99... in floating point, which a bare
    // cut would show as 14 instead of 15.
    return cutToInt(roundHalfUp((piece.getHaloUpAttrs() - 1) * 100));
}

/// `params` are those that the request was sent with: a spoilt reply's echo of them could name another piece.
void storeWash(const Value& reply, const Value& params) {
    constexpr int kBalance = 0, kChanges = 1;
    const Value& player = $userData();
    // A result or a balance of another kind is a spoilt reply's; the next login brings what the server kept.
    if (!reply["data"][kChanges].isObject() || !PlayerRecord::isFigure(reply["data"][kBalance])) return;
    // The entry keeps the request's own keys, so WashPayment::of can read the payment from it
    // later as it does from params below.
    player[PlayerRecord::attrs].set(PlayerRecord::equip_forge,
                                    Value::object({{"eqid", params["eqid"]},
                                                   {"num", params["num"]},
                                                   {"ttype", params["ttype"]},
                                                   {"save_status", reply["data"][kChanges]}}));
    const WashPayment paid = WashPayment::of(params);
    // The reply says nothing of the halo; the server reckons it alike.
    Rules::creditWashes(tables(), Bag::pieces()[params["eqid"]], paid.times, paid.withCoin);
    // The reply carries the coins left, while payCoinVip is handed the coins spent: 500 held and
    // 480 left make 20. Marks are simply overwritten with the new balance.
    if (paid.withCoin) {
        player[PlayerRecord::records].add(PlayerRecord::coin_wash_count, paid.times);
        GlobalFunction::payCoinVip(
            cutToInt(static_cast<double>(player[PlayerRecord::coin].integer()) - reply["data"][kBalance].integer()));
    } else {
        player.set(PlayerRecord::mark, reply["data"][kBalance]);
    }
    Bag::rememberTeamPower();
    playSound("skill1");
    guide().doModuleGuide(EquipHints::kWash, kHintProgress);
}

/// Pays to have a piece's secondary attributes drawn anew, and then saves or cancels what was drawn.
/// While a result waits, it shows that piece whatever is selected.
class PanelEquipWash : public PanelWorkshop {
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kGear) + getLanguageStr(labelOf(EquipFunction::wash)), {.height = kHeight});
        // Must precede hasPiece and everything drawn, because a waiting result puts its own piece
        // in mKey.
        followPendingWash();
        if (!hasPiece()) {
            setChangeStatusUI(Glow{{0, 0, 0.6, 0.76}, {}, {0, 1, 1, 0.2}});
            return checkGuide();
        }
        addButtons();
        addHelpLink(kHelp, MainConfig::SERVER_ADDRESS_HELP_ADD_WASH);
        update();
        if (pendingWash()) popWashIsPending();
        $mEventDispatcher->on(MainEvent::UPDATE_COIN, this, &PanelEquipWash::setFun_price);
    }

    void followPendingWash() {
        if (!pendingWash()) return;
        mKey = pendingWash()["eqid"].text();
        mPayment = WashPayment::of(pendingWash());
    }

    void addButtons() {
        mBtn_cancel = add(makeButton("cancel", kCancel), {110, kButtonsY});
        mBtn_wash = add(makeButton("wash", labelOf(EquipFunction::wash)), {245, kButtonsY});
        mBtn_save = add(makeButton("save", kSave), {380, kButtonsY});
        // No parameters are needed, as one result at most can wait. The handler holds no screen,
        // so the reply counts even after this one closes.
        mBtn_cancel->onTap(this, [] { SendServiceAMFFun::send_user_equip_wash_cancel({}, re_equip_wash_cancel); });
        mBtn_wash->onTap(this, &PanelEquipWash::wash);
        mBtn_save->onTap(this, [] { SendServiceAMFFun::send_user_equip_wash_save({}, re_equip_wash_save); });
    }

    void update() override {
        // A reply may just have stored a result. Once it is saved or cancelled nothing is copied,
        // so mKey and mPayment keep their values and the same wash can be repeated at once.
        followPendingWash();
        setEquipUIs();
        discard(mDetails);
        mDetails = add<Container>();
        setTxt_lv_pote();
        setExpBarUIs();
        mDetails->add(make<WashAttributeBox>(piece(), pendingWash()["save_status"]), kAttributeBox);
        setFun_price();
        checkBtns();
        checkGuide();
    }

    void setTxt_lv_pote() {
        const Equip shown = piece();
        // Halo levels outside the table take its nearest colour: 7 is drawn like 5, and -1 like 0.
        const Color haloColor = kHaloLineColors[std::clamp<int>(shown.haloLv, 0, kHaloLineColors.size() - 1)];
        setNameAndLevel();
        mBox_data->add(makeWords(getLanguageStr(kHalo, shown.haloLv, haloPercent(shown)), 20, haloColor),
                       {0, kThirdLineY});
    }

    void setExpBarUIs() {
        constexpr double kInset = 3;
        Container* track = mDetails->add(make<Container>(), {kHaloBar.x, kHaloBar.y});
        track->setName("haloBar");
        track->addChild(GlobalFunction::createScale3Image("UI_bar_exp_8_0000", 20, 200, kHaloBar.width));
        track->onTouchEnded(this,
                            [this] { GlobalFunction::popAlert("", getLanguageStr(kAboutHalo, haloPercent(piece()))); });

        const Equip shown = piece();
        auto* bar =
            track->add<display::ProgressBar>(Texture(), GlobalFunction::getTexture(GlobalConstUIName::UI_EQUIP_BAR_1_),
                                             display::ProgressBar::Config{9, 42, kInset, kInset});
        bar->setMaxWidth(kHaloBar.width - 2 * kInset);
        bar->fill()->setWidth(bar->maxWidth());
        // A maximum of 0 or less shows a full bar and avoids a division by zero. The factor 1.0
        // keeps the fraction: 30 of 120 gives 0.25, where whole-number division would give 0.
        bar->setRatio(shown.getHaloExpMax() <= 0 ? 1 : 1.0 * shown.haloExp / shown.getHaloExpMax());
    }

    void setFun_price() {
        discard(mPaymentBox);
        mPaymentBox = add(make<WashPaymentBox>(piece(), mPayment), kPaymentBox);
        // The box is new each time, so its listener has to be attached again.
        mPaymentBox->on(WashPaymentBox::kTapped, this,
                        [this](const EventWith<WashPayment>& tap) { selectRadio(tap.content); });
    }

    void selectRadio(WashPayment payment) {
        // While a result waits, the choice belongs to that wash and cannot change. A payment the
        // player cannot afford leaves the old choice in place too.
        if (pendingWash()) return popError(getLanguageStr(kPaymentIsFixed));
        if (!checkIsPay(payment)) return;
        mPayment = payment;
        update();
    }

    /// Says what is short, too.
    bool checkIsPay(WashPayment payment) const {
        const int price = payment.priceFor(piece());
        // type() names the balance in $userData and is also what wash sends as ttype.
        if ($userData()[payment.type()].number() >= price) return true;
        payment.withCoin ? GlobalFunction::popErrorCoin(price) : popError(getLanguageStr(kNotEnoughMarks));
        return false;
    }

    void checkBtns() {
        const bool isPending = pendingWash().truthy();
        mBtn_cancel->setVisible(isPending);
        mBtn_save->setVisible(isPending);
        mBtn_wash->setVisible(!isPending);
        mBtn_wash->setEnabled(mPayment.has_value());
    }

    void wash() {
        // The button is greyed without a payment, but the dereference below relies on one, so the
        // handler checks for itself.
        if (!mPayment) return popError(getLanguageStr(kChooseFirst));
        if (!checkIsPay(*mPayment)) return;
        const Value params = Value::object({{"eqid", mKey}, {"ttype", mPayment->type()}, {"num", mPayment->times}});
        SendServiceAMFFun::send_user_equip_wash(params, RecordHalf::keeping(re_equip_wash, params.clone()));
    }

    /// After a reply: whichever wash screen is open by now shows its outcome, or else the lists do.
    static void showOutcome(const Effect& effect) {
        auto* shown = openPanel<PanelEquipWash>(GlobalConstUIName::EQUIP_FUN_WASH);
        // With no wash screen, or one without a piece, there is nothing to update; an empty screen
        // lacks the buttons that update touches.
        if (!shown || !shown->hasPiece()) return Bag::refreshLists();
        shown->update();
        // Comes after update, which may have moved mKey to the piece of a waiting result; the
        // shared selection follows it.
        $tempEquipCurrSelected = shown->mKey;
        if (effect) shown->popEffectOnIcon(effect);
    }

    static void re_equip_wash(const Value& reply, const Value& params) {
        storeWash(reply, params);
        showOutcome(Effect::named("e008").with("sc", 1.2));
    }

    static void re_equip_wash_save(const Value& reply) {
        // The piece's key is read from the waiting result, so storing has to come before the entry
        // is cleared.
        Bag::storeIfSamePiece(pendingWash()["eqid"], reply["data"]);
        $userData()[PlayerRecord::attrs].set(PlayerRecord::equip_forge, nullptr);
        Bag::rememberTeamPower();
        playSound("E_9011");
        showOutcome(Effect::named("e703").with("sc", 1.2).with("t", 1));
    }

    // The drawn attributes were never written to the piece, so dropping the entry is all it takes.
    // The halo credited in storeWash stays.
    static void re_equip_wash_cancel(const Value&) {
        $userData()[PlayerRecord::attrs].set(PlayerRecord::equip_forge, nullptr);
        playSound("E_8002");
        showOutcome({});
    }

    void checkGuide() {
        // The talk is offered only while a wash can be started, and its callback runs this check
        // again.
        if (hasPiece() && !pendingWash()) guide().checkGuide(kWashTalk, whileAlive(this, [this] { checkGuide(); }));
        EquipHints::isDue(EquipHints::kWash) ? EquipHints::pointAt(nextControl()) : overlay().clearIfNoGuide();
    }

    const DisplayObject* nextControl() const {
        // The order matters: without a piece mPaymentBox was never made, so the last line must not
        // be reached.
        if (!hasPiece()) return mCurrEquip;
        if (pendingWash()) return mBtn_save;
        return mPayment ? mBtn_wash.get() : mPaymentBox->firstRadio();
    }

    // Empty until a payment is chosen or taken over from a waiting result.
    std::optional<WashPayment> mPayment;
    Ref<Container> mDetails;
    Ref<WashPaymentBox> mPaymentBox;
    Ref<QOZ_Scale9Button> mBtn_cancel, mBtn_wash, mBtn_save;
};

const ScreenTable kScreens{Screen::popUp<PanelEquipWash>(GlobalConstUIName::EQUIP_FUN_WASH)};

}  // namespace
