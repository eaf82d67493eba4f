// The VIP levels' rows and their comparison pop-up, and the rows of the levels' gift and coin packs with their
// contents pop-up and purchase.

#include <algorithm>

#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/sound_manager.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ports/top_bar.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "net/operations.h"
#include "platform/render/filter.h"
#include "rules/player_record.h"
#include "screens/shop/shop_rows.h"
#include "screens/shop/vip_box.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kYourLevel{90420}, kYourExperience{90458}, kLevelExperience{20506}, kBeyondReach{90046};
constexpr MessageId kInfo{20192}, kInfoTitle{90419};
constexpr MessageId kGiftTitle{90488}, kPackHint{90378}, kPackNote{90379}, kTake{20146}, kWorth{20322};
constexpr MessageId kCoinPackTitle{97600}, kPackPrice{97602}, kLevelNeeded{90120}, kTopLevelNeeded{97606};
constexpr MessageId kBuyTitle{97601}, kBuyQuestion{97603}, kScoreAtCap{10040}, kAwarded{90062}, kClose{20121};

constexpr double kRowHeight = 90;
constexpr Size kInfoButton{126, 48};
constexpr Size kPackRow{600, 155};
constexpr Size kBuyButton{126, 47};
constexpr double kEnglishBuyWidth = 82;
constexpr Size kInfoPanel{640, 660};
constexpr double kPanelsTop = 90;
// This and the next constant are positions inside the score_config and equip_config entries, not
// amounts.
constexpr double kScoreCap = 2;
constexpr double kEquipBag = 0;

bool isEnglish() {
    return MainConfig::$isEnglish;
}

int heroCount() {
    return $userData()[PlayerRecord::avatars].size();
}

/// A row is greyed for a player without VIP.
std::shared_ptr<const Filter> greyed() {
    // The three colour rows are the same, so red, green and blue come out equal; the weights add
    // up to 1, which keeps white white. Pure red, 255, becomes about 79 in each channel. The last
    // row passes the alpha through unchanged.
    ColorMatrix grey;
    grey.values = {0.3086f, 0.6094f, 0.082f, 0, 0, 0.3086f, 0.6094f, 0.082f, 0, 0,
                   0.3086f, 0.6094f, 0.082f, 0, 0, 0,       0,       0,      1, 0};
    return Filter::color(grey);
}

/// Message texts on the rows' paper: brown, with the bracketed parts red.
constexpr Palette kPaperPalette{0x4B2C1B, 0x4B2C1B, 0xB03A1A, 0xB03A1A};

Ref<TextFieldHtmlRenderer> paperText(const std::string& text, double size) {
    return GlobalTextStyle::getMessageText(text, kPaperPalette, 999, size);
}

Ref<QOZ_TextField> label(double width, const std::string& text, double size, Color color, HAlign align = HAlign::left,
                         double height = 30) {
    return GlobalTextStyle::getBitmapText(width, height, text, size, color, align);
}

// ---------------------------------------------------------------------------------------------------------------
// VIP levels

class ItemVIP : public ItemBase {
    // The row has three forms: the player's own level shows the experience gathered, a level up to
    // geVipMaxLv() the experience it needs, and a higher one only a notice. The own level is
    // tested first, so it keeps its two lines even above that limit.
    void init(const Value& item) override {
        const int level = item["indexID_s"].integer();
        // The level is kept as text because the pop-up takes it that way; the number is used only
        // for the comparisons here.
        mLevel = item["id"].text();
        setName(concat("vip_level_", level));
        const int own = getVipLv();
        Ref<Image> ground = add(createImage("UI_bg_vip_0_0000"), {0, 0});
        // The filter sits on the ground picture alone, so the badge, the button and the texts keep
        // their colours.
        if (own == 0) ground->setFilter(greyed());
        // Measured before the button is made, since the button is placed from the right edge.
        mWidth = ground->width();
        add(getVipImg(level, "1"), {70, kRowHeight / 2});
        // Levels above this limit get no button, so their comparison can't be opened from the row.
        if (level <= geVipMaxLv()) {
            Ref<QOZ_ButtonBase> info = make<QOZ_Scale9Button>(getLanguageStr(kInfo), kInfoButton.width,
                                                              kInfoButton.height, "UI_btn_enterGame_0_0000");
            info->setName("info");
            info->onTap(this, [this] { openInfo(); });
            add(info, {mWidth - kInfoButton.width - 16, (kRowHeight - kInfoButton.height) / 2});
        }
        const double size = isEnglish() ? 15 : 20;
        if (level == own) {
            add(paperText(getLanguageStr(kYourLevel), size), {150, 16})->setName("your_level");
            add(paperText(getLanguageStr(kYourExperience, getAllVipExp()), size), {150, 48})->setName("experience");
        } else if (level <= geVipMaxLv()) {
            add(paperText(getLanguageStr(kLevelExperience, getVipEXP(level)), size), {150, 32})->setName("experience");
        } else {
            add(paperText(getLanguageStr(kBeyondReach), 20), {150, 32})->setName("beyond");
        }
    }
    void layoutWH() override { setSize(mWidth, kRowHeight); }
    void openInfo() { showPopUp(CENTER_SHOP_VIP_INFO, mLevel); }

    std::string mLevel;
    double mWidth = 0;
};

/// Opened with the level to show, as text; without one, the last listed level.
class PanelInfoVIP : public PanelBase {
public:
    explicit PanelInfoVIP(std::string level) : mLevel(std::move(level)) {}

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kInfoTitle), Frame{.height = kInfoPanel.height, .width = kInfoPanel.width});
        // Text that doesn't start with a number would give level 0 here; only an empty one falls
        // back to the last level.
        const int chosen = mLevel.empty() ? geVipAllLv() : std::atoi(mLevel.c_str());
        const double width = kInfoPanel.width - 60;
        // The comparison gets 640 - 60 = 580 by 660 - 90 - 60 = 510, centred on the stage's width
        // rather than on the panel's.
        add(VipBox::comparison(VipBox::Host::levelInfo, chosen, width, kInfoPanel.height - kPanelsTop - 60),
            {($mStageWidth - width) / 2, kPanelsTop});
    }

    std::string mLevel;
};

// ---------------------------------------------------------------------------------------------------------------
// VIP packs

Rules::VipPackKind kindOf(const Value& item) {
    // Reads back the number that vipPackItems stored from the enum. Whatever is not 1 counts as a
    // gift, a missing status included, so the enum's values and this test must stay in step.
    return item["status"].integer() == 1 ? Rules::VipPackKind::coin : Rules::VipPackKind::gift;
}

/// The award cards of a pack: one a hero or piece, each with its own one-id object, and one for every other kind.
void showPackAwards(const Value& contents) {
    for (const auto& [kind, amount] : contents.members()) {
        // The binding is captured under an explicit name, as older language rules don't let a
        // lambda capture a structured binding directly.
        const auto card = [&kind = kind](const Value& item) {
            const AwardView view = getAwardByType(kind, item, AwardLook{.scale = 0.8});
            popAward(AwardCard{.type = kind, .msg = getLanguageStr(kAwarded, view.msg), .item = item, .addMsg = false});
        };
        if (kind == "avatar" || kind == "equip") {
            // An amount of {"12": 1, "15": 2} gives two cards, one with {"12": 1} and one with
            // {"15": 2}.
            for (const auto& [id, count] : amount.members()) card(Value::object({{id, count}}));
        } else {
            card(amount);
        }
    }
}

// Takes the server's answer to sendPack. The record is written first, then the displays are
// refreshed, then the award cards pop up, and the event goes out last, so its listeners find the
// new record. Level and kind are those of the request, kept along with the callback.
void storePackReply(const Value& reply, int level, int kind) {
    const Value data = reply["data"];
    const Value player = $userData();
    Value merged = Value::object();
    for (const std::string_view field :
         {PlayerRecord::avatars, PlayerRecord::my_equips, PlayerRecord::gold, PlayerRecord::score, PlayerRecord::medal,
          PlayerRecord::mark, PlayerRecord::coin, PlayerRecord::vip_exp, PlayerRecord::vip_lv,
          PlayerRecord::avatar_soul, PlayerRecord::equip_soul}) {
        // Presence decides here, not the value: a coin balance of 0 is stored, while a field that
        // the reply omits leaves the record untouched.
        if (data.has(field)) merged.set(field, data[field]);
    }
    // The reply names what the pack brought only when it is not 0; a count that it leaves out stays as it is.
    if (data[PlayerRecord::exp].truthy()) merged.set(PlayerRecord::exp, data[PlayerRecord::exp]);
    update_UserData(merged);
    // A field that a spoilt reply gives as another kind keeps the record's.
    storeField(PlayerRecord::energy_extra, data["attr_energy_extra"]);
    storeFields(data, {PlayerRecord::vip_gift_buy, PlayerRecord::vip_gift_buy2});
    for (const std::string_view field : {PlayerRecord::dust, PlayerRecord::dn_stone, PlayerRecord::box_key}) {
        if (data[field].truthy()) storeField(field, data[field]);
    }
    updateGlod();
    updateCoin();
    // The pack may have brought a level.
    updateVip();
    // The coin shop need not be open when the reply arrives; without it there is nothing to
    // update.
    if (auto* shop = openPanel(CENTER_SHOP_COIN)) shop->update();
    SoundManager::getOnlyExample().playSound("skill2");
    // The cards come from the pack's table row, not from the reply, so they show what the table
    // lists for this level and kind.
    showPackAwards(Rules::vipPack(tables(), level, static_cast<Rules::VipPackKind>(kind))["data"]);
    $mEventDispatcher->dispatch(MainEvent::UPDATE_VIP_GIFT);
}

/// The bags and the score cap allow what the pack holds; otherwise the first that does not says so.
bool packFits(const Value& contents) {
    const Value player = $userData();
    // The count held now is compared, and reaching the limit already refuses: with 50 places, 50
    // heroes stop the pack and 49 let it through. The checks run heroes, pieces, score, so only
    // one message appears.
    if (contents.has("avatar") && heroCount() >= player[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) {
        popAvatarLen();
        return false;
    }
    if (contents.has("equip") &&
        player[PlayerRecord::my_equips].size() >= $mConfig_simple["equip_config"][kEquipBag].integer()) {
        popEquipFull();
        return false;
    }
    // A pack that brings no score passes even when the player is at the cap.
    if (contents["score"].number() != 0 &&
        player[PlayerRecord::score].number() >= $mConfig_simple["score_config"][kScoreCap].number()) {
        popError(getLanguageStr(kScoreAtCap));
        return false;
    }
    return true;
}

// Both callers run packFits just before this; nothing is checked here. The level travels as text
// and the kind as a number, and the same pair is handed to storePackReply so that it can look the
// pack up again.
void sendPack(int level, Rules::VipPackKind kind) {
    SendServiceAMFFun::send_user_vip_gift_buy(
        Value::object({{"vip_lv", std::to_string(level)}, {"type", static_cast<int>(kind)}}),
        RecordHalf::keeping(storePackReply, level, static_cast<int>(kind)));
}

/// The level is not reached: the reason, and at the highest level a second word, which waits for the first.
void explainLevel(int level) {
    popError(getLanguageStr(kLevelNeeded, level));
    // Only the highest level itself gets the second message; every other level gets the first
    // alone.
    if (level == geVipMaxLv()) {
        popAlert("", getLanguageStr(kTopLevelNeeded, level), std::nullopt, AlertStyle{.keepCurrent = true});
    }
}

// One row class serves both kinds of pack. The kind decides the ground, the title, whether a price
// stands beside the struck-out worth, and which of the two tap paths runs.
class ItemVIPShopping : public ItemBase {
    void init(const Value& item) override {
        mItem = item;
        mLevel = std::atoi(item["id"].text().c_str());
        const bool coin = kindOf(item) == Rules::VipPackKind::coin;
        // Element 0 is the worth that is struck out, element 1 the price in coins, and element 2
        // goes only into the purchase question.
        const Value pay = item["data_base"]["pay"];
        setName(concat(coin ? "coin_pack_" : "gift_pack_", mLevel));
        Ref<Image> ground = add(createImage(coin ? "UI_bg_vip_buy_0_0001" : "UI_bg_vip_buy_0_0000"), {0, 0});
        ground->setSize(kPackRow.width, kPackRow.height);

        Ref<QOZ_Button> box = make<QOZ_Button>("", "UI_bg_gift_0_0000");
        box->setName("contents");
        // The pop-up gets the contents stored with the row's item, whereas taking or buying looks
        // the pack up in the tables again.
        box->onTap(this, [this] { showPopUp(CENTER_SHOP_VIP_GIFT, mItem["data_base"]["data"]); });
        add(box, {14, (kPackRow.height - box->height()) / 2});
        add(getVipImg(mLevel, "1"), {190, 36});
        Ref<QOZ_TextField> title = label(300, getLanguageStr(coin ? kCoinPackTitle : kGiftTitle), 25, 0xB03A1A);
        title->setName("title");
        title->setFilter(getShadowFilters());
        add(title, {240, 16});
        add(paperText(getLanguageStr(kPackHint), 16), {140, 64});
        Ref<TextFieldHtmlRenderer> note = paperText(concat("(", getLanguageStr(kPackNote), ")"), 16);
        add(note, {kPackRow.width - note->width() - 24, 64});

        Ref<TextFieldHtmlRenderer> worth = paperText(getLanguageStr(kWorth, pay[0]), 18);
        worth->setName("worth");
        add(worth, {140, 104});
        Ref<Image> strike = createImage("UI_bg_vip_buy_3_0000");
        // The stroke is 20 wider than the text and starts 10 to its left, so it stands out by 10
        // on both sides, at half the text's height.
        strike->setWidth(worth->width() + 20);
        add(strike, {130, 104 + worth->height() / 2});
        if (coin) {
            Ref<TextFieldHtmlRenderer> price =
                paperText(concat(getLanguageStr(kPackPrice), " [", Tools::formateNum(pay[1].number()), "]"), 18);
            price->setName("price");
            // The price follows the measured worth: for a worth 100 wide, the stroke ends at 250
            // and the price starts at 270. The coin picture is placed in turn by the price's own
            // width.
            add(price, {150 + worth->width() + 20, 104});
            Ref<Image> gem = createImage("UI_money_coin_0_0000");
            add(gem, {150 + worth->width() + 24 + price->width(), 102});
        }

        const int own = getVipLv();
        mBuy = make<QOZ_Scale9Button>(getLanguageStr(kTake), isEnglish() ? kEnglishBuyWidth : kBuyButton.width,
                                      kBuyButton.height, "UI_btn_enterGame_0_0000");
        mBuy->setName("buy");
        // A player at level 3 can use the packs of levels up to 3. The tap handler is attached in
        // either state, and takeGift reads this flag to choose between taking the gift and
        // explaining.
        mBuy->setEnabled(coin ? own >= mLevel : mLevel <= std::max(own, 0));
        mBuy->onTap(this, [this] { coinPack() ? buyCoinPack() : takeGift(); });
        // Placed by its own width, so the right margin stays 20 in every language: x is 600 - 126
        // - 20 = 454, or 498 for the narrower English button.
        add(mBuy, {kPackRow.width - mBuy->width() - 20, kPackRow.height - kBuyButton.height - 14});
        Ref<Image> tag = createImage("UI_sale_bg_2_0003");
        tag->setScale(0.6);
        add(tag, {kPackRow.width - mBuy->width() - 20 - tag->width(), kPackRow.height - 64});
    }
    void layoutWH() override { setSize(kPackRow.width, kPackRow.height); }

    bool coinPack() const { return kindOf(mItem) == Rules::VipPackKind::coin; }
    Value contents() const { return Rules::vipPack(tables(), mLevel, kindOf(mItem))["data"]; }

    // A refused tap is answered by the player's standing: with VIP the needed level is named,
    // without it the VIP purchase prompt comes up. The gift itself asks no question and is sent as
    // soon as it fits.
    void takeGift() {
        if (!mBuy->enabled()) return getVipLv() > 0 ? explainLevel(mLevel) : popBuyVIP();
        if (packFits(contents())) sendPack(mLevel, Rules::VipPackKind::gift);
    }

    // The level is checked first, then the coins, and only then is the question asked. No coins
    // are deducted here; the new balance comes with the reply in storePackReply.
    void buyCoinPack() {
        if (getVipLv() < mLevel) return explainLevel(mLevel);
        const Value pay = Rules::vipPack(tables(), mLevel, Rules::VipPackKind::coin)["pay"];
        const int price = pay[1].integer();
        // Having exactly the price is enough: for a price of 500, 499 coins are refused and 500 go
        // on.
        if ($userData()[PlayerRecord::coin].integer() < price) return popErrorCoin(price);
        popQuestion(getLanguageStr(kBuyTitle), getLanguageStr(kBuyQuestion, price, concat("VIP", mLevel), pay[2]),
                    askTo([level = mLevel] {
                        // Room is checked after the player agrees, against the record as it is by
                        // then. The callback holds the level by value and not the row, so it
                        // doesn't depend on the row still being there.
                        if (packFits(Rules::vipPack(tables(), level, Rules::VipPackKind::coin)["data"])) {
                            sendPack(level, Rules::VipPackKind::coin);
                        }
                    }));
    }

    Value mItem;
    int mLevel = 0;
    Ref<QOZ_ButtonBase> mBuy;
};

class ItemVIPGift : public ItemBase {
    void init(const Value& item) override {
        const std::string kind = item["kind"].text();
        add(createImage("UI_bg_vip_buy_2_0000"), {0, 0});
        const bool small = kind == "avatar" || kind == "equip" || kind == "avatar_soul" || kind == "equip_soul";
        // These four kinds are drawn at 0.8; the others pass -1 on as the scale. An award without
        // a picture still gets its caption.
        AwardView view = getAwardByType(kind, item["amount"], AwardLook{.scale = small ? 0.8 : -1});
        setName(kind);
        if (view.ui) add(view.ui, {16, 10});
        Ref<TextFieldHtmlRenderer> text =
            GlobalTextStyle::getMessageText(view.msg, GlobalTextStyle::COLOR_R_R_R_R, 19, 25);
        text->setName("caption");
        add(text, {140, 30});
    }
    void layoutWH() override { setSize(540, 100); }
};

/// The contents of a pack, one row an award; heroes and pieces one row each.
class PanelVIPGifts : public PanelBase {
public:
    explicit PanelVIPGifts(Value contents) : mContents(std::move(contents)) {}

private:
    void initializeHandler() override {
        Ref<Image> ground = createImage("UI_bg_vip_buy_1_0000");
        // The panel takes its size from the ground picture, and the list and the button are placed
        // from that same picture.
        _width = ground->width();
        _height = ground->height();
        const double top = 0;
        add(ground, {($mStageWidth - ground->width()) / 2, top});
        // Flattens the contents the way showPackAwards does, so that the rows here match the cards
        // shown after the purchase: {"avatar": {"12": 1, "15": 1}, "gold": 500} becomes three
        // rows. A change to the split belongs in both places.
        std::vector<Value> rows;
        for (const auto& [kind, amount] : mContents.members()) {
            if (kind == "avatar" || kind == "equip") {
                for (const auto& [id, count] : amount.members()) {
                    rows.push_back(Value::object({{"kind", kind}, {"amount", Value::object({{id, count}})}}));
                }
            } else {
                rows.push_back(Value::object({{"kind", kind}, {"amount", amount}}));
            }
        }
        Ref<List> list = make<List>();
        list->setName("contents");
        list->setSize(ground->width() - 40, 340);
        list->setItems(std::move(rows), rowsOf<ItemVIPGift>());
        add(list, {($mStageWidth - ground->width()) / 2 + 20, top + 120});
        Ref<QOZ_ButtonBase> close = make<QOZ_Scale9Button>(getLanguageStr(kClose), 150, 70, "UI_btn_normalFun_0000");
        close->setName("close");
        close->onTap(this, [this] { onCLOSE_PANEL_SELF(); });
        add(close, {($mStageWidth - 150) / 2, top + ground->height() - 100});
    }

    Value mContents;
};

// The type named beside each panel has to match both its constructor and what the rows hand to
// showPopUp: the level as text for the first, the pack's contents for the second.
const ScreenTable kScreens{
    Screen::popUp<PanelInfoVIP, std::string>(CENTER_SHOP_VIP_INFO),
    Screen::popUp<PanelVIPGifts, Value>(CENTER_SHOP_VIP_GIFT),
};

}  // namespace

namespace ShopRows {

std::vector<Value> vipLevelItems() {
    std::vector<Value> items;
    const int own = getVipLv();
    if (own > geVipAllLv()) return items;
    for (const auto& [key, row] : $mConfig_vip.members()) {
        // The table's keys are text, so they are turned into numbers before comparing: at level 3,
        // the keys "3", "4" and up stay. A key that is no number counts as 0 and drops out for a
        // player with VIP.
        const int level = std::atoi(key.c_str());
        // A level that spoilt tables left as something else is not offered.
        if (level < own || !row.isObject()) continue;
        Value item = row.clone();
        item.set("id", key);
        item.set("indexID_s", level);
        items.push_back(item);
    }
    // Sorted by the number, since in text order "10" would come before "2".
    std::ranges::sort(items, {}, [](const Value& item) { return item["indexID_s"].integer(); });
    return items;
}

RowFactory vipLevelRows() {
    return rowsOf<ItemVIP>();
}

void stackByPosition(List& list, const DisplayObject* owner) {
    // The list is captured by reference, which holds only because the listening ends with the
    // list. The order is set anew on scroll events alone, so rows added in between keep their
    // place until the next one.
    list.on(Events::kScroll, owner, [&list] {
        // The smallest y comes first and is drawn first, so each lower row covers the edge of the
        // one before it.
        list.content()->sortChildren([](const DisplayObject* a, const DisplayObject* b) { return a->y() < b->y(); });
    });
}

std::vector<Value> vipPackItems(const std::vector<Rules::VipPackOffer>& offers) {
    std::vector<Value> items;
    for (const Rules::VipPackOffer& offer : offers) {
        // These fields are a contract with ItemVIPShopping: it turns "id" back into a number,
        // kindOf reads "status", and "data_base" supplies the prices and the contents. The items
        // keep the order of the offers.
        items.push_back(Value::object({{"id", std::to_string(offer.level)},
                                       {"status", static_cast<int>(offer.kind)},
                                       {"data_base", Rules::vipPack(tables(), offer.level, offer.kind)}}));
    }
    return items;
}

RowFactory vipPackRows() {
    return rowsOf<ItemVIPShopping>();
}

}  // namespace ShopRows
