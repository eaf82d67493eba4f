// A row of the task list: the gift, the task's text and progress, and the button that claims the gift or leads to
// where the task advances.

#include "screens/activities/task_rows.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/campaign.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/encounter_badge.h"
#include "game/global/energy.h"
#include "game/global/friends.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/screen_shortcuts.h"
#include "game/global/selections.h"
#include "game/global/sound_manager.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ports/guide.h"
#include "game/ports/hub.h"
#include "game/ports/top_bar.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/scene/image.h"
#include "rules/player_record.h"
#include "rules/tasks.h"
#include "screens/activities/activity_hub.h"
#include "screens/arenas/panel_center_pvp.h"
#include "screens/social/social_panels.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using Rules::kEverydayRow;
using Rules::kPayGiftRow;
using Rules::kVipRow;

namespace {

using namespace PlayerRecord;

// Builds a row from its data and carries a claim through to the player's record. init calls setUI,
// which draws the gift, works out text, progress and claimability, and leaves giftType and
// taskResult on the row's data, with mMsg and mAwardItem on the object. onTRIGGERED_btn reads
// these back to choose between leadOn, a refusal such as a full bag, and a request to the server.
// The reply goes to storeClaim, which needs no row: it works from the reply and the message kept
// with the request, updates the record, shows the award cards and then tells the listeners.
constexpr MessageId kClaim{20173}, kProgress{20136}, kTimeLeft{20130}, kHeroLine{20205}, kVipLevel{20186};
constexpr MessageId kClaimLater{20216}, kLevelForPay{90124}, kEnergyFull{90003}, kEnergyPlenty{90183};
constexpr MessageId kTopUpFor{90219}, kCoinDraws{90223}, kScoreDraws{90229}, kFriends{90222}, kWashes{90230};
constexpr MessageId kArenaFights{90232}, kArenaWins{90233}, kArenaRank{90234};
constexpr MessageId kClearStage{90235}, kClearHard{90236}, kClearEvent{90237};
constexpr char kCardBack[] = "UI_bg_card_2_0003";
constexpr char kHot[] = "UI_icon_hot_0000";
constexpr char kShopHero[] = "A_2009_5";
constexpr char kRowBack[] = "UI_bg_9slice_0_0000";
constexpr const Palette& kOnPaper = GlobalTextStyle::COLOR_4B2C1B_990000;
constexpr Color kReached = 0x003300;
constexpr Color kShort = 0x990000;
constexpr double kRowWidth = 640 - 30;
constexpr double kMinHeight = 110;
constexpr double kTextLeft = 130;
constexpr double kTextTop = 14;
constexpr double kTextWidth = 320;
constexpr double kLineGap = 4;
constexpr double kOwnedScale = 0.8;
constexpr Size kButton{125, 45};
constexpr double kButtonRight = 15;
// With more energy than this, but less than the maximum, the everyday energy gift asks before it
// is claimed.
constexpr int kEnergyAskAbove = 6;
// The entry of score_config that holds the score at which a score gift is no longer claimed.
constexpr int kScoreCap = 2;
constexpr double kHotScale = 0.7;

using ActivityHub::taskContext;

// These ids show the time left and the hot badge. The row "have_avatar" shows both too, but is
// tested by name beside this call.
bool isTimed(std::string_view id) {
    return id == "time_pay_loop" || id == "time_login" || id == "time_consumecoin";
}

// The ASCII colon is one byte and the full-width one three bytes in UTF-8, so the last byte tells
// how much to cut: "Gift：" goes from 7 bytes to 4. The loop also removes several colons in a row,
// and an empty text passes through.
std::string withoutColon(std::string text) {
    while (text.ends_with(":") || text.ends_with("：")) text.resize(text.size() - (text.back() == ':' ? 1 : 3));
    return text;
}

// A count equal to avatar_len is already full: 50 heroes with a length of 50 leave no place.
bool isHeroBagFull() {
    return $userData_avatarNum() >= $userData()[attrs][avatar_len].integer();
}

// The limit comes from the config tables, not from the player's attributes. The keys of my_equips
// are counted, so an entry takes one place.
bool isEquipmentBagFull() {
    return $userData()[my_equips].keys().size() >=
           static_cast<std::size_t>(Rules::Tables($mConfig).equipment().bagSize());
}

// The order of members decides: {a: 1, b: 7} gives "b". An object without members gives an empty
// text.
std::string lastKey(const Value& object) {
    const auto members = object.members();
    return members.empty() ? std::string() : members.back().first;
}

/// A dialog that asks before leading to where the task advances.
void leadOn(std::string text, std::function<void()> go) {
    // The dialog keeps `go` until the player agrees, perhaps after the row has gone, so callers
    // must not capture the row in it.
    DialogOptions options = askTo(std::move(go));
    options.aid = kShopHero;
    popQuestion("", text, std::move(options));
}

// Declared ahead because onTRIGGERED_btn hands it over before its definition, which stands at the
// end with the rest of the reply's handling.
void storeClaim(const Value& reply, const std::string& message);

}  // namespace

void ItemTaskAward::init(const Value& row) {
    setName(concat("task_", row["id"].text()));
    setUI();
}

// The height is the one setUI worked out from the text; before that it is the field's starting
// 110.
void ItemTaskAward::layoutWH() {
    setSize(kRowWidth, mHeight);
}

void ItemTaskAward::onREMOVED_FROM_STAGE() {
    discard(m_uiBox);
}

// Replaces the former picture, message and item together, so a caller that wants another item in
// mAwardItem must set it after this call. A view without a picture leaves an empty box, which
// setUI can still measure and place.
void ItemTaskAward::setGiftPicture(const std::string& kind, const Value& item, double scale) {
    discard(m_uiBox);
    m_uiBox = make<Container>();
    add(m_uiBox, {0, 0});
    const AwardView view = getAwardByType(kind, item, {.scale = scale, .list = list()});
    mMsg = view.msg;
    mAwardItem = item;
    if (view.ui) m_uiBox->add(view.ui, {0, 0});
}

// The button starts at the row's origin; setUI moves it once the row's height is known.
QOZ_Scale9Button* ItemTaskAward::addButton(std::string label, bool enabled) {
    auto* button =
        add(make<QOZ_Scale9Button>(std::move(label), kButton.width, kButton.height, QOZ_Scale9Button::BUTTON_SMALL),
            {0, 0});
    button->setName("claim");
    button->setEnabled(enabled);
    button->onTap(this, &ItemTaskAward::onTRIGGERED_btn);
    return button;
}

void ItemTaskAward::setUI() {
    // The value shares its members with the row's data: what is set on it below is what
    // onTRIGGERED_btn later reads from data().
    const Value row = data();
    const std::string id = row["id"].text();
    const Value player = $userData();
    const Value gift = row["gift"];
    const bool paygift = id == kPayGiftRow;
    const bool loop = id == "time_pay_loop";

    // The gift.
    if (loop) {
        discard(m_uiBox);
        m_uiBox = make<Container>();
        add(m_uiBox, {0, 0});
        // A gift given as an array names no kind to draw, so a card back stands in its place and
        // mMsg and mAwardItem stay as they were.
        if (gift.isArray()) {
            m_uiBox->add(createImage(kCardBack), {0, 0})->setScale(kOwnedScale);
        } else {
            const std::string kind = lastKey(gift);
            const Value value = gift[kind];
            const bool owned = kind == "avatar" || kind == "avatar_soul" || kind == "equip" || kind == "equip_soul";
            Value item = value;
            // Other kinds may wrap their item in an object, and its last member is then the item:
            // {a: 1, b: 7} gives 7. Heroes, equipment, their souls, dust and sp keep the whole
            // value, and so does an empty object.
            if (!owned && kind != "dust" && kind != "sp" && value.isObject() && !value.keys().empty())
                item = value[lastKey(value)];
            const AwardView view = getAwardByType(kind, item, {.scale = owned ? kOwnedScale : -1, .list = list()});
            mMsg = view.msg;
            mAwardItem = item;
            if (view.ui) m_uiBox->add(view.ui, {0, 0});
        }
    } else {
        const std::string kind = lastKey(gift);
        // Kept for the tap, which chooses its checks by the gift's kind. The "time_pay_loop"
        // branch above stores none.
        row.set("giftType", kind);
        const bool owned = kind == "avatar" || kind == "equip";
        const bool souls = kind == "avatar_soul" || kind == "equip_soul";
        if (souls) {
            setGiftPicture(concat(kind, "_random"), Value(), kOwnedScale);
            // The picture shows a random soul and was made with an empty item, which
            // setGiftPicture also put into mAwardItem. The real item must therefore be set after
            // it, or the claim would send the empty one.
            mAwardItem = gift[kind];
        } else {
            setGiftPicture(kind, gift[kind], owned ? kOwnedScale : 1);
        }
        if (paygift && player[attrs][pay_gift_count].numberOr(0) > 0) {
            // Only the picture is swapped for a card back. The box itself stays, as do the message
            // and item that setGiftPicture stored.
            m_uiBox->removeChildren();
            m_uiBox->add(createImage(kCardBack), {0, 0})->setScale(kOwnedScale);
        }
    }

    // The text, the progress and whether the button claims.
    const Rules::TaskContext context = taskContext();
    std::string text = row["info"].text();
    std::string progress;
    bool progressReached = false;
    // Starts as true because the VIP and everyday branches check nothing here: their rows can be
    // claimed as they stand.
    bool claimable = true;
    const double need = row["need"].number();
    if (id.starts_with(kVipRow)) {
        // The gift stands at the row's left, not after the text, so the colon that ends its name elsewhere goes.
        if (checkIOSvip())
            text = concat("(", getLanguageStr(kVipLevel), " ", row["vip_lv"].integer(), ")  ", withoutColon(text));
    } else if (id.starts_with(kEverydayRow)) {
    } else if (paygift) {
        // Amounts are shown in tenths and the fraction is cut: a need of 4.99 becomes 49.9 and
        // shows as 49. The player's own sum below is scaled by ten too, so that both sides of the
        // progress use one unit.
        const int needTenths = static_cast<int>(std::trunc(need * 10));
        text = replaceAll(text, "@0", concat(needTenths));
        const int mine = Tools::toInt(player[attrs][pay_gift].number() * 10);
        progress = getLanguageStr(kProgress, mine, needTenths);
        claimable = Rules::isClaimable(context, row);
        // The colour follows the two whole numbers on show, while the claim follows the rules' own
        // answer on the line above.
        progressReached = mine >= needTenths;
    } else {
        // A task for which the rules give no result cannot be claimed and shows no progress.
        const std::optional<Rules::TaskProgress> result = Rules::checkTask(context, id, row["need"], row["data_base"]);
        claimable = result && result->ok;
        if (id == "have_avatar") {
            // The heroes get lines of their own further down, so the placeholder is just removed.
            text = replaceAll(text, "@0", "");
        } else if (id == "pass_map_main" || id == "pass_map_main_hard" || id == "pass_map_ploy") {
            // The need is a stage's id here, so its name is shown. It is escaped because the text
            // is drawn as a message with markup, where a special character in a name could be read
            // as a tag.
            text = replaceAll(text, "@0", escapeMarkup(getBattleNameById(row["need"].text(), id == "pass_map_ploy")));
        } else if (id == "pay" || loop) {
            text = replaceAll(text, "@0", concat(Tools::toInt(need * 10)));
        } else {
            text = replaceAll(text, "@0", row["need"].text());
        }
        // A rank is not a count that fills up, and the heroes carry their own counts, so neither
        // gets a progress line.
        if (id != "pvp_rank" && id != "have_avatar" && result) {
            // "pay" counts in the unit of its need and is shown in tenths, as its text is: 3 of 6
            // reads 30 of 60.
            const double scale = id == "pay" ? 10 : 1;
            const int curr = Tools::toInt(result->curr * scale);
            const int shownNeed = Tools::toInt(result->need * scale);
            // The shown count stops at the need: 12 of 10 reads 10 of 10.
            progress = getLanguageStr(kProgress, std::min(curr, shownNeed), shownNeed);
            progressReached = curr >= shownNeed;
        }
    }
    // The tap handler takes 1 as done and anything else as unfinished.
    row.set("taskResult", claimable ? 1 : 0);
    // A "pay" task also needs the player's level. At level 9 with lvMax 10 the button is off
    // although taskResult is 1, so the two must not be taken for the same thing.
    const bool enabled = claimable && (id != "pay" || player[lv].integer() >= row["lvMax"].integer());

    // The text block, which the row grows to fit.
    auto* block = add<Container>();
    block->setTouchable(false);
    // The running height of the block. Every line added below must move it on, as the row's height
    // and the block's place are worked out from it.
    double y = 0;
    const auto line = [&](Ref<DisplayObject> shown) {
        block->add(shown, {0, y});
        y += shown->height() + kLineGap;
    };
    if (isTimed(id) || id == "have_avatar") {
        // Measured against the server's clock and held at zero, so an end that has passed does not
        // give a negative time: an end at 1000 seen at 1300 leaves 0.
        const double left =
            std::max(0.0, Rules::secondsOf(row["data_base"]["end_time"]) - SendAndSelect::$systemTimer_nowSecond);
        line(
            GlobalTextStyle::TextRendererFactory{18, kShort}(getLanguageStr(kTimeLeft, Tools::timeFormatToDate(left))));
    }
    line(GlobalTextStyle::getMessageText(text, kOnPaper, 16, 18));
    if (id == "have_avatar") {
        // Each hero has a count and a colour of its own, so one line can be reached while the next
        // is still short.
        for (const Value& hero : row["task_more_base"].elements()) {
            const std::string aid = hero["aid"].text();
            const std::string name =
                concat(getLanguageStr(kHeroLine, field(aid, "_", 2), escapeMarkup($mConfig_avatar[aid]["name"].text())),
                       " : ", hero["curr"].integer(), "/", hero["need"].integer());
            line(GlobalTextStyle::TextRendererFactory{
                16, hero["curr"].number() >= hero["need"].number() ? kReached : kShort}(name));
        }
    }
    // Added by hand and not through `line`, because it is last and takes no gap after it, and
    // because it gets a name.
    if (!progress.empty()) {
        auto* shown =
            block->add(GlobalTextStyle::TextRendererFactory{16, progressReached ? kReached : kShort}(progress), {0, y});
        shown->setName("progress");
        y += shown->height();
    }
    // Text of height 60 would need 88 with its margins and gets the minimum of 110; text of height
    // 100 gets 128.
    mHeight = std::max(kMinHeight, y + 2 * kTextTop);
    Ref<SlicedImage> back = createScale9Image(kRowBack, kRowWidth, mHeight, {30, 20, 230, 54});
    back->setTouchable(false);
    // The back can be made only now that the height is known, so it is put at index 0 to lie
    // beneath the gift and the text already added.
    addChildAt(back, 0);
    // Centres the block: a text of height 60 in a row of 110 starts at 25, and one that made the
    // row grow starts at the margin of 14.
    block->setPosition({kTextLeft, (mHeight - y) / 2});
    // The box is measured after it was filled, since its height is that of the picture inside.
    const double giftSize = m_uiBox->height();
    m_uiBox->setPosition({18, (mHeight - giftSize) / 2});
    auto* button = addButton(getLanguageStr(kClaim), enabled);
    // The left edge is 610 - 125 - 15 = 470, and in a row of 110 the top is 32.5.
    button->setPosition({kRowWidth - kButton.width - kButtonRight, (mHeight - kButton.height) / 2});
    if (paygift || isTimed(id) || id == "have_avatar") {
        auto* hot = add(createImage(kHot), {0, 0});
        hot->setTouchable(false);
        hot->setScale(kHotScale);
        // The negative top lets the badge stick out above the row's corner.
        hot->setPosition({kRowWidth - hot->width() + 8, -8});
    }
}

void ItemTaskAward::onTRIGGERED_btn() {
    // A touch that is moving the list must not claim, so it ends here before any sound.
    if (list() && list()->isScrolling()) return;
    soundTriggered();
    const Value row = data();
    const std::string id = row["id"].text();
    const std::string kind = row["giftType"].text();
    const Value player = $userData();
    if (row["taskResult"].integer() != 1) return leadOn(row);

    // A score gift is refused once the score has reached its cap: the dialog replaces the request,
    // and the gift stays unclaimed.
    if (kind == "score" &&
        player[score].number() >= Rules::Tables($mConfig).simple("score_config")[kScoreCap].number()) {
        return popCasion_A();
    }
    if (id == "pay" && player[lv].integer() < row["lvMax"].integer()) {
        return popError(getLanguageStr(kLevelForPay, row["lvMax"].integer()));
    }
    // storeClaim reads these three keys back from the reply's params, so their names must match
    // there.
    const Value params = Value::object({{"type", id}, {"giftType", kind}, {"awardItem", mAwardItem}});
    // The lambda holds a copy of `params` that shares its members, so the keys set further down
    // still reach the request. A clone here would lose gnum, task_key and task_code. The message
    // is copied, so the reply can be handled without the row.
    const auto send = [params, message = mMsg](const Operation& operation) {
        operation(params, RecordHalf::keeping(storeClaim, message));
    };
    if (id.starts_with(kEverydayRow)) {
        params.set("gnum", Rules::giftIndexOf(id));
        if (kind == "energy") {
            const Rules::EnergyState energy = getEnergy();
            // With a maximum of 10, an energy of 10 is refused, 7 to 9 ask first, and 6 or less
            // sends at once.
            if (energy.energy >= energy.max) return popError(getLanguageStr(kEnergyFull));
            if (energy.energy > kEnergyAskAbove) {
                return popAlert("", getLanguageStr(kEnergyPlenty),
                                askTo([send] { send(SendServiceAMFFun::send_user_everyday_gift); }));
            }
        }
        if (kind == "avatar" && isHeroBagFull()) return popAvatarLen();
        return send(SendServiceAMFFun::send_user_everyday_gift);
    }
    if (id == kPayGiftRow) {
        // Room for a hero is required whatever kind the row shows. The gift's number is fixed at
        // 0, where everyday and VIP gifts take theirs from the id.
        if (isHeroBagFull()) return popAvatarLen();
        params.set("gnum", 0);
        return send(SendServiceAMFFun::send_user_get_pay_gift);
    }
    if (id.starts_with(kVipRow)) {
        params.set("gnum", Rules::giftIndexOf(id));
        return send(SendServiceAMFFun::send_user_vip_gift);
    }
    if (kind == "equip" && isEquipmentBagFull()) return popEquipFull();
    const bool heroGift = kind == "avatar" && (id == "login_catena" || id == "time_login" || id == "level_up");
    // "time_pay_loop" and "friend_num" need room for a hero whatever their kind, while the three
    // tasks of heroGift need it just when the gift is a hero.
    if ((heroGift || id == "time_pay_loop" || id == "friend_num") && isHeroBagFull()) return popAvatarLen();
    params.set("task_key", id);
    params.set("task_code", row["taskcode"]);
    if (id == "time_pay_loop") {
        // The row does not tell the server what it showed; storeClaim takes the cards for this
        // task from the reply's gift.
        params.erase("giftType");
        params.erase("awardItem");
    }
    send(SendServiceAMFFun::send_user_task_done);
}

namespace {

void openCampaign(int tab) {
    // The tab is chosen before the screen is shown, so that the screen can open on it.
    $tempPVE_type_id = tab;
    showScreen(GlobalConstUIName::CENTER_PVE);
}

}  // namespace

// Picks a question and a destination by the task's id. The free function needs its leading ::
// because this method hides it. The callbacks capture no row, so the dialog may outlive it.
void ItemTaskAward::leadOn(const Value& row) {
    using namespace GlobalConstUIName;
    const std::string id = row["id"].text();
    const Value need = row["need"];
    const int tenths = Tools::toInt(need.number() * 10);
    if (id == "pay" || id == kPayGiftRow || id == "time_pay_loop") {
        return ::leadOn(getLanguageStr(kTopUpFor, tenths), [] {
            $shopHubTab = 1;
            showPopUp(CENTER_PVP_PAY);
        });
    }
    if (id == "wager_coin") return popCasion_B(getLanguageStr(kCoinDraws, need.text()));
    if (id == "wager_score") {
        return ::leadOn(getLanguageStr(kScoreDraws, need.text()), [] {
            $shopHubTab = 0;
            showScreen(CENTER_SHOPANDVIP);
            // Sent after showScreen, so that the screen it opens can already be listening.
            if (checkWagerTime(0) <= 0) $mEventDispatcher->dispatch(MainEvent::UPDATE_CASINO_FREE_A);
        });
    }
    if (id == "friend_num") {
        return ::leadOn(getLanguageStr(kFriends, need.text()), [] {
            PanelCenterSocial::$tabIndex = 1;
            showScreen(CENTER_SOCIAL);
        });
    }
    if (id == "coin_wash_count") {
        return ::leadOn(getLanguageStr(kWashes, need.text()),
                        [] { ScreenShortcuts::openEquipment(ScreenShortcuts::EquipmentTab::wash); });
    }
    if (id == "pvp_count" || id == "pvp_sucess_count" || id == "pvp_rank") {
        const MessageId message = id == "pvp_count" ? kArenaFights : id == "pvp_sucess_count" ? kArenaWins : kArenaRank;
        return ::leadOn(getLanguageStr(message, need.text()), [] {
            PanelCenterPVP::$tabBarSelectedIndex = 1;
            showScreen(CENTER_PVP);
        });
    }
    if (id == "pass_map_main" || id == "pass_map_main_hard" || id == "pass_map_ploy") {
        const bool ploy = id == "pass_map_ploy";
        const MessageId message = id == "pass_map_main" ? kClearStage : ploy ? kClearEvent : kClearHard;
        // The tabs are 0 for main stages, 1 for hard ones and 2 for "pass_map_ploy".
        const int tab = id == "pass_map_main" ? 0 : ploy ? 2 : 1;
        return ::leadOn(getLanguageStr(message, escapeMarkup(getBattleNameById(need.text(), ploy))),
                        [tab] { openCampaign(tab); });
    }
    // Tasks without a place to go, such as "level_up" or "login_catena", end here with a plain
    // message.
    popError(getLanguageStr(kClaimLater));
}

namespace {

// The order matters: the record is stored first, then the top bar, the cards and the listeners
// read from it.
void storeClaim(const Value& reply, const std::string& message) {
    SoundManager::getOnlyExample().playSound("sound03");
    ::guide().guideWait();
    const Value params = reply["params"];
    const Value data = reply["data"];
    const std::string type = params["type"].text();
    const std::string kind = params["giftType"].text();
    const Value item = params["awardItem"];
    Value player = $userData();
    if (type.starts_with(kEverydayRow)) {
        // Marks the gift as taken even if the reply brings no records. If it does, they replace
        // these whole in the loop below, so the index is not entered twice.
        player[records].ensureArray(everyday_gift).push(Rules::giftIndexOf(type));
    } else if (type.starts_with(kVipRow)) {
        player[records].ensureArray(vip_gift).push(Rules::giftIndexOf(type));
    } else if (type != kPayGiftRow) {
        PlayerRecord::storeIfFits(player, task, data[task]);
        PlayerRecord::storeIfFits(player, catena, data[catena]);
    }
    // The reply gives whatever the claim may have changed, whole; a field that a spoilt reply leaves out or gives as
    // another kind keeps the record's.
    for (const std::string_view field : {attrs, records, avatars, my_equips, avatar_soul, equip_soul, medal, mark, coin,
                                         energy, gold, score, vip_lv, vip_exp}) {
        PlayerRecord::storeIfFits(player, field, data[field]);
    }
    // The reply gives this field at its top level, but the record keeps it inside attrs. It must
    // follow the loop above, which may replace attrs as a whole.
    PlayerRecord::storeIfFits(player[attrs], culture_book, data[culture_book]);
    topBar().updateCoin();
    topBar().updateGold();
    topBar().updateEn();

    // The cards of what was given: the gift of the row, or what the reply names where the row could not know it.
    const Value given = data["gift"];
    const bool soulGift = kind == "avatar_soul" || kind == "equip_soul";
    // The count is read after the reply's attrs were stored, so it is the new one wherever the
    // reply gave it.
    if ((type == kPayGiftRow && player[attrs][pay_gift_count].numberOr(0) > 0) || type == "time_pay_loop" || soulGift) {
        for (const auto& [givenKind, value] : given.members()) {
            if (givenKind == "dust" && value.isArray()) {
                // The position in the array is the colour and the value its amount, with a card
                // for each colour above zero: [0, 3, 0, 1] gives two cards, colour 1 with 3 and
                // colour 3 with 1.
                for (int colour = 0; colour < value.size(); ++colour) {
                    if (value[colour].number() <= 0) continue;
                    const Value one = Value::object({{"indexID_s", colour}, {"numberIndex", value[colour]}});
                    popAward({.type = "dust", .msg = describeAward("dust", one).msg, .item = one});
                }
                continue;
            }
            // A soul gift keeps the row's kind for its cards, whatever key the reply files it
            // under.
            const std::string shownKind = soulGift ? kind : givenKind;
            popAward({.type = shownKind, .msg = describeAward(shownKind, value).msg, .item = value});
        }
    } else {
        // Here the row already knew the gift, so its own message and item are shown.
        popAward({.type = kind, .msg = message, .item = item});
    }
    // Both events come last, so that a listener that redraws finds the new record.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_AVATAR_AWARD);
    $mEventDispatcher->dispatch(MainEvent::UPDATE_ACTIVITY_FUN_TASK_NUM);
}

}  // namespace
