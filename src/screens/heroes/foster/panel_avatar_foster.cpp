/*
 * Lets the player pay to redraw a hero's trained points, then keep or discard the outcome. A
 * chosen option goes through onFoster and sendService; storeFostering writes the reply into the
 * player's record, and showResult works out the power it would give. From then on the entry read
 * by pending() decides what is shown: refresh swaps the foster button for cancel and save until
 * onSave or onCancel clears it. Because that entry can outlive the screen, initializeHandler picks
 * up an undecided one through resumePending before the first refresh.
 */
#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/teams.h"
#include "game/global/textures.h"
#include "game/global/web_pages.h"
#include "game/ports/guide.h"
#include "game/ui/effects/effect.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/icon_labels.h"
#include "net/operations.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"
#include "screens/heroes/foster/foster_sheet.h"
#include "screens/heroes/hero_changes.h"
#include "screens/heroes/hero_dialogs.h"
#include "screens/heroes/hero_lists.h"
#include "screens/heroes/hero_texts.h"
#include "screens/heroes/lists/task_lists.h"
#include "screens/heroes/radio_choice.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{90572};
constexpr MessageId kStatsTitle{90568};
constexpr MessageId kOptionsTitle{90569};
constexpr MessageId kFoster{90553};
constexpr MessageId kHelp{90643};
constexpr MessageId kBookUnit{90562};
constexpr MessageId kCoinUnit{20149};
constexpr MessageId kOnce{90563};
constexpr MessageId kTenTimes{90564};
constexpr MessageId kBooks{90577};
constexpr MessageId kCoins{90671};
constexpr MessageId kUndecided{10183};
constexpr MessageId kChooseFirst{90655};
constexpr MessageId kLacksBooks{90575};
constexpr MessageId kAtCap{90678};
constexpr MessageId kHowToRaiseCap{90677};
constexpr MessageId kVipLevel{20203};

constexpr Rect kOptionBox{40, 400, 560, 160};
constexpr double kCountsY = 572;
constexpr double kButtonsY = 626;

Value attrs() {
    return $userData()[PlayerRecord::attrs];
}

Value pending() {
    return attrs()[PlayerRecord::avatar_culture];
}

/// One way to pay for fostering.
struct Option {
    bool isCoin() const { return type == "coin"; }
    int price() const { return Rules::CultureConfig(tables()).price(type, times); }
    // The type doubles as the key of the balance it is paid from: coin lies directly in the user
    // data, books among the attributes.
    bool isAffordable() const { return (isCoin() ? $userData() : attrs())[type].number() >= price(); }
    std::string label() const {
        return concat(price(), MainConfig::$isEnglish ? " " : "", getLanguageStr(isCoin() ? kCoinUnit : kBookUnit),
                      getLanguageStr(times == 1 ? kOnce : kTenTimes));
    }

    std::string_view type;
    int times;
};
// The radios pair with these by index, two to a row, so the order puts books on the left and coin
// on the right, once above ten times. mCurr_selectPrice points into this array and is compared by
// address, so a copied Option would never match.
constexpr Option kOptions[] = {{"culture_book", 1}, {"coin", 1}, {"culture_book", 10}, {"coin", 10}};

void storeFostering(const Value& reply) {
    const Value data = reply["data"];
    const Value params = reply["params"];
    // Read before the merge, which may overwrite it; the comparison below needs the old level.
    const int oldVipLevel = $userData()[PlayerRecord::vip_lv].integer();
    update_UserData(data);
    // The entry joins the request's hero, type and count with the reply's save_status, and
    // resumePending and refresh later read it under these keys. It is set after the merge so that
    // the merge cannot replace it.
    attrs().set(PlayerRecord::avatar_culture, Value::object({{"eqid", params["aid"]},
                                                             {"num", params["num"]},
                                                             {"save_status", data["avatar_culture"]["save_status"]},
                                                             {"type", params["type"]}}));
    const Value vipLevel = $userData()[PlayerRecord::vip_lv];
    if (vipLevel.integer() != oldVipLevel) popAward({"_$vip$_", getLanguageStr(kVipLevel, vipLevel), vipLevel});
}

/// Redraws a hero's trained points for books or coin. The result waits in the player's record until it is saved or
/// cancelled. Its data is {"id"}, with "index" for a team's slot.
class PanelAvatarFoster : public PanelAvatarBetter {
public:
    explicit PanelAvatarFoster(Value data) : mData(std::move(data)) {}

protected:
    void initializeHandler() override;
    void onTRIGGERED_closePanel() override;
    void onREMOVED_FROM_STAGE() override { HeroChanges::announceTeamSelection(); }

private:
    void addBox(const Rect& box, MessageId title);
    void addStatsBox();
    void addOptions();
    QOZ_Scale9Button* addButton(const char* name, MessageId label, double x, void (PanelAvatarFoster::*action)());
    void resumePending();

    /// The hero with so many more trained points, and with what its team gives it.
    Avatar hero(const Value& changes = {}) const;
    int powerOf(const Avatar& fostered) const;
    void refresh();
    void showCounts();
    void checkGuide();

    void selectRadio(const Option& option);
    bool checkIsPay(const Option* option) const;
    void onFoster();
    void sendService();
    void showResult();
    void onSave();
    void showSaved(int oldPower);
    void onCancel();
    void playOverHero(Effect effect) const;

    Value mData;
    // Initialised from mData, which must therefore stay declared above it. resumePending may
    // switch it to the hero whose result is waiting.
    std::string mCurrentId = mData["id"].text();
    const Option* mCurr_selectPrice = nullptr;
    /// The undecided result is that of a hero who is gone, and can only be cancelled.
    bool mIsOrphaned = false;
    bool mHasWarnedOfCap = false;
    // Set by showResult alone and cleared by refresh once nothing is pending, so a pending entry
    // without it is one that this screen did not draw.
    std::optional<int> mPowerAfter;

    Ref<Container> mSheet;
    Ref<Container> mCounts;
    std::vector<Ref<RadioChoice>> mRadios;
    Ref<QOZ_Scale9Button> mBtn_foster;
    Ref<QOZ_Scale9Button> mBtn_save;
    Ref<QOZ_Scale9Button> mBtn_cancel;
};

void PanelAvatarFoster::initializeHandler() {
    $mEventDispatcher->on(MainEvent::UPDATE_SHOP_LIST, this, &PanelAvatarFoster::showCounts);
    setPopPanelBg(getLanguageStr(kTitle));
    addStatsBox();
    addOptions();
    const HelpLink help = get_HelpLink(getLanguageStr(kHelp));
    add(help.ui, {})->centerAt({_width - 45 - help.w / 2, 132});
    help.ui->setName("help");
    help.ui->onTouchEnded(this, [] { popPanelHelp(MainConfig::SERVER_ADDRESS_HELR_AVATAR_CULTURE); });
    mSheet = add<Container>();
    mCounts = add(make<Container>(), {0, kCountsY});
    // Foster spans x 245 to 395 and overlaps both neighbours by 15, which works only because
    // refresh never shows it together with them.
    mBtn_foster = addButton("btn_foster", kFoster, 245, &PanelAvatarFoster::onFoster);
    mBtn_cancel = addButton("btn_cancel", HeroText::kCancel, 110, &PanelAvatarFoster::onCancel);
    mBtn_save = addButton("btn_save", HeroText::kSave, 380, &PanelAvatarFoster::onSave);

    // This may change the hero and the chosen option, both of which refresh draws, so it has to
    // run first.
    if (pending()) resumePending();
    refresh();
}

void PanelAvatarFoster::addBox(const Rect& box, MessageId title) {
    add(createScale9Image("UI_bg_9slice_7_0000", box.width, box.height, {30, 20, 50, 30}), {box.x, box.y});
    add(GlobalTextStyle::getBitmapText(box.width, 32, getLanguageStr(title), 22, HeroText::kGold, HAlign::center),
        {box.x, box.y + 8});
}

void PanelAvatarFoster::addStatsBox() {
    constexpr Rect box = FosterSheet::kBox;
    addBox(box, kStatsTitle);
    Container* area = add(make<Container>(), {box.x, box.y});
    area->setName("stats");
    // Fills the box so that a tap anywhere in it reaches the area, not just one on the icon; the
    // sheet drawn above is not touchable and does not take the tap.
    area->add<Quad>(box.width, box.height, 0, 0);
    area->add(createImage("UI_tag_warn_0_0000"), {box.width - 40, 10});
    area->onTouchEnded(this, [this](TouchEvent& touch) {
        HeroDialogs::explainPith(Avatar(mCurrentId));
        touch.stopPropagation();
    });
}

void PanelAvatarFoster::addOptions() {
    addBox(kOptionBox, kOptionsTitle);
    if (Rules::CultureConfig(tables()).isOnSale()) add(createImage("UI_sale_bg_2_0000"), {kOptionBox.x, kOptionBox.y});
    for (int i = 0; i < std::ssize(kOptions); ++i) {
        const Point place{kOptionBox.x + 14 + i % 2 * RadioChoice::kSize.width, kOptionBox.y + 44 + i / 2 * 52};
        RadioChoice* radio = mRadios.emplace_back(add(make<RadioChoice>(kOptions[i].label(), 21), place));
        radio->setName(concat("option", i));
        radio->onTouchEnded(this, [this, i] { selectRadio(kOptions[i]); });
    }
}

QOZ_Scale9Button* PanelAvatarFoster::addButton(const char* name, MessageId label, double x,
                                               void (PanelAvatarFoster::*action)()) {
    auto* button = add(make<QOZ_Scale9Button>(getLanguageStr(label), 150, 70), {x, kButtonsY});
    button->setName(name);
    button->onTap(this, action);
    return button;
}

void PanelAvatarFoster::resumePending() {
    guide().skipGuide();
    popMsg(getLanguageStr(kUndecided));
    const std::string key = Rules::presentKeyOf($userData(), Rules::pendingFosterKey($userData()));
    // An empty key means that the hero is no longer in the record. mCurrentId then keeps the hero
    // the screen was opened for, and refresh withholds the changes and the save button.
    mIsOrphaned = key.empty();
    if (!mIsOrphaned) mCurrentId = key;
    for (const Option& option : kOptions) {
        // Restores the choice that was paid for, so that its radio is marked; if no option
        // matches, the choice stays empty.
        if (pending()["type"] == option.type && pending()["num"].integer() == option.times) mCurr_selectPrice = &option;
    }
}

Avatar PanelAvatarFoster::hero(const Value& changes) const {
    const Value record = HeroLists::rowOf(mCurrentId);
    if (changes) Rules::addPith(record, Rules::pithOf(changes));
    Avatar fostered(mCurrentId, record);
    if (isExisitTeam(mCurrentId) >= 0) {
        fostered.setEquips();
        fostered.setDestinyAndDN();
        fostered.initFightAttr();
    }
    return fostered;
}

int PanelAvatarFoster::powerOf(const Avatar& fostered) const {
    // Cut to a whole number, so that the arrow and the change shown after saving compare integers.
    return cutToInt(fostered.getPower(mData["index"].looseEquals(0), Hero::kOwn, true));
}

// Redraws the sheet, counts, radios and buttons from the record and the fields, so callers have to
// update those first.
void PanelAvatarFoster::refresh() {
    const bool isUndecided = pending().truthy();
    if (!isUndecided) {
        mIsOrphaned = false;
        mPowerAfter.reset();
    }
    const Avatar shown = hero();
    mSheet->disposeChildren();
    mSheet->add<FosterSheet>(
        FosterSheet::Figures{shown, powerOf(shown), mIsOrphaned ? Value() : pending()["save_status"], mPowerAfter});
    showCounts();

    for (std::size_t i = 0; i < mRadios.size(); ++i) mRadios[i]->setChosen(&kOptions[i] == mCurr_selectPrice);
    mBtn_foster->setVisible(!isUndecided);
    mBtn_foster->setEnabled(mCurr_selectPrice != nullptr);
    mBtn_cancel->setVisible(isUndecided);
    mBtn_save->setVisible(isUndecided && !mIsOrphaned);
    checkGuide();
}

void PanelAvatarFoster::showCounts() {
    mCounts->disposeChildren();
    mCounts
        ->add(make<QOZ_MutilTextFieldIcon>(getLanguageStr(kBooks), attrs()[PlayerRecord::culture_book].text(),
                                           "UI_breed_book0000"),
              {})
        ->setIconScale(0.5);
    mCounts->add(make<QOZ_MutilTextFieldIcon>(getLanguageStr(kCoins), $userData()[PlayerRecord::coin].text(),
                                              "UI_money_coin_0_0000"),
                 {});
    for (int i = 0; i < mCounts->numChildren(); ++i) mCounts->childAt(i)->centerAt({185.0 + i * 270, 22});
}

void PanelAvatarFoster::checkGuide() {
    guide().checkGuideType();
    if (pending()) return;
    guide().skipGuide();
    guide().checkGuide("M15_1", whileAlive(this, [this] { checkGuide(); }));
    if (List* heroes = HeroLists::heroScreenList()) heroes->setScrollable(true);
}

void PanelAvatarFoster::selectRadio(const Option& option) {
    if (!checkIsPay(&option)) return;
    mCurr_selectPrice = &option;
    refresh();
}

// Only an unaffordable option gives false; the undecided and not-chosen messages still give true,
// so sendService has to test for a null option itself.
bool PanelAvatarFoster::checkIsPay(const Option* option) const {
    // A result drawn on this screen has its arrow; only an older one is pointed out again.
    if (pending() && !mPowerAfter) {
        popMsg(getLanguageStr(kUndecided));
    } else if (!option) {
        popError(getLanguageStr(kChooseFirst));
    } else if (!option->isAffordable()) {
        option->isCoin() ? popErrorCoin(option->price()) : popError(getLanguageStr(kLacksBooks));
        return false;
    }
    return true;
}

void PanelAvatarFoster::onFoster() {
    const Rules::CultureConfig culture(tables());
    const Avatar fostered(mCurrentId);
    const int cap = culture.capOf(fostered.mData);
    // Below the cap the flag is left alone. At the cap the first tap finds it false, sets it and
    // falls through to the question; later taps find it true and go straight to checkIsPay. With a
    // cap of 200, 150 points never ask and 200 points ask one time per screen.
    if (fostered.getPithNum() < cap || std::exchange(mHasWarnedOfCap, true)) {
        if (checkIsPay(mCurr_selectPrice)) sendService();
        return;
    }
    const std::string advice = cap == culture.highestCap() ? "" : concat("\n(", getLanguageStr(kHowToRaiseCap), ")");
    DialogOptions options = askTo(whileAlive(this, [this] { sendService(); }));
    options.aid = fostered.avatarData().id;
    popQuestion("", getLanguageStr(kAtCap) + advice, options);
}

void PanelAvatarFoster::sendService() {
    const Option* option = mCurr_selectPrice;
    if (!option) return;
    // Checked again because agreeing to the question at the cap leads here without passing
    // checkIsPay.
    if (!option->isAffordable()) {
        if (option->isCoin()) return popErrorCoin(option->price());
        overlay().popWords(getLanguageStr(kLacksBooks), 1);
        return;
    }
    // The count travels as text and storeFostering copies it into the record from the request's
    // params, so resumePending turns it back with integer().
    SendServiceAMFFun::send_user_avatar_culture(
        Value::object({{"aid", mCurrentId}, {"type", option->type}, {"num", concat(option->times)}}), storeFostering,
        drawOn(this, &PanelAvatarFoster::showResult));
}

void PanelAvatarFoster::showResult() {
    // Needs the pending entry that storeFostering wrote, and has to precede refresh, which hands
    // the figure to the sheet for its arrow.
    mPowerAfter = powerOf(hero(pending()["save_status"]));
    refresh();
    playOverHero(Effect::named("e008").with("s", Value::object({{"id", "skill1"}})));
}

void PanelAvatarFoster::onSave() {
    // powerOf(hero()) in the last argument is worked out while the request is being made, so
    // showSaved receives the power from before the save.
    SendServiceAMFFun::send_user_avatar_culture_save({},
                                                     RecordHalf::keeping(
                                                         [](const Value& reply, const std::string& key) {
                                                             // The row is found by the key given with the request
                                                             // and not by the screen's fields, so this half does
                                                             // not touch the panel.
                                                             const Value record =
                                                                 $userData()[PlayerRecord::avatars][key];
                                                             for (const auto& [field, value] : reply["data"].members())
                                                                 record.set(field, value);
                                                             attrs().set(PlayerRecord::avatar_culture, nullptr);
                                                         },
                                                         mCurrentId),
                                                     drawOn(this, &PanelAvatarFoster::showSaved, powerOf(hero())));
}

void PanelAvatarFoster::showSaved(int oldPower) {
    refresh();
    // From 1200 to 1260 gives "+60" and from 1200 to 1150 gives "-50", as a loss brings its own
    // minus; an equal power shows no words.
    if (const int change = powerOf(hero()) - oldPower; change != 0) {
        overlay().popWords(concat(getLanguageStr(HeroText::kPower), change > 0 ? "+" : "", change), 2, 0.38);
    }
    SoundManager::getOnlyExample().playSound("E_9011");
    playOverHero(Effect::named("e703").with("t", 1));
}

void PanelAvatarFoster::onCancel() {
    SendServiceAMFFun::send_user_avatar_culture_cancel(
        {},
        [](const Value&) {
            // Clearing the entry is what makes the following refresh bring back the foster button
            // and drop the arrow and the orphaned state.
            attrs().set(PlayerRecord::avatar_culture, nullptr);
            SoundManager::getOnlyExample().playSound("E_8002");
        },
        drawOn(this, &PanelAvatarFoster::refresh));
}

void PanelAvatarFoster::playOverHero(Effect effect) const {
    // The effect plays on the overlay and not in the panel, so the top of the vertically centred
    // panel is added: a stage 960 high and a panel of 700 give 130 + 140 = 270.
    overlay().popEffect(effect.at({130, ($mStageHeight - _height) / 2 + 140}).with("sc", 1.2));
}

void PanelAvatarFoster::onTRIGGERED_closePanel() {
    // Announces the hero that the screen was opened for, even if resumePending moved mCurrentId to
    // another.
    HeroChanges::announce(MainEvent::UPDATE_AVATAR_FOSTER,
                          Value::object({{"data", HeroLists::rowOf(mData["id"].text())}}));
    PanelBase::onTRIGGERED_closePanel();
}

const ScreenTable kScreens{Screen::popUp<PanelAvatarFoster, Value>(GlobalConstUIName::CENTER_AVATAR_FOSTER)};

}  // namespace
