// Founding a guild: a name, an icon from the picker, and the price in gold or in gems. The server decides whether
// the player's level suffices; the page only names the levels.

#include <array>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/message_id.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/words.h"
#include "game/ports/top_bar.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/qoz_text_input.h"
#include "net/operations.h"
#include "platform/animation/animation_clock.h"
#include "rules/player_record.h"
#include "screens/guild/guild_pages.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Shows the founding form, checks name and purse on the spot, asks for a confirmation and then
// sends the request. The picked icon is not kept in the page but in the shared $userGuild under
// guild_icon, which the constructor resets and sendService reads. The reply goes to free functions
// that touch no member of the page, so they can finish when it is gone. A founding that succeeded,
// or one refused because the player already has a guild, leads on to a look at the guild, which is
// repeated on failure until its count runs out.
constexpr MessageId kNameLabel{97668}, kNameHint{97669}, kIconLabel{97670}, kChooseIcon{97838};
constexpr MessageId kPriceLabel{97672}, kPayGold{97714}, kPayCoin{97715}, kEarnsVip{97716};
constexpr MessageId kGoldLevel{97933}, kCoinLevel{97934};
constexpr MessageId kNoName{97848}, kBannedWord{97964}, kBannedCharacter{97718}, kTooLittleGold{10023};
constexpr MessageId kAsk{97679}, kGoldName{20162}, kCoinName{20149}, kOk{20021}, kCancel{20104}, kVipLevel{20203};
constexpr MessageId kAlreadyInGuild{97861}, kNotFounded{97719};

// Both values travel to the server as the request's flag, so they cannot be renumbered here alone.
constexpr int kGold = 0;
constexpr int kCoin = 1;
/// The ideographs, Latin letters, digits and the few signs that a guild name may be typed with.
constexpr char kNameCharacters[] = "\u4E00-\u9FA5A-Za-z0-9_[]+$";
constexpr char kGoldHero[] = "A_6999_3";
constexpr char kAskHero[] = "A_1001_3";

constexpr Color kInk = 0xFFF0D0;
constexpr Color kHighlight = 0xFFCC66;
constexpr double kBoxX = 20;
constexpr double kBoxWidth = 600;
constexpr double kTitleTop = 0;
constexpr double kNameTop = 70;
constexpr double kIconTop = 200;
constexpr double kPriceTop = 330;
constexpr double kNotesTop = 480;

class GuildCreationPage : public Container {
public:
    explicit GuildCreationPage(Size area);

private:
    void addBox(double top, double height, MessageId label);
    void addPriceRow(double y, std::string_view icon, std::string price, MessageId button, std::string_view name,
                     int currency);
    void onNameChanged();
    void onFoundGuildBtn(int currency);
    void sendService(int currency);
    void onIconPicked(const Event& event);

    // Both point to children that the page holds after add, and are set once in the constructor.
    QOZ_TextInput* mName = nullptr;
    Image* mIcon = nullptr;
};

GuildCreationPage::GuildCreationPage(Size) {
    setName("guild_creation");
    // The form opens with the picture of icon 0, so the shared choice must start there too.
    // Otherwise a choice left from an earlier visit would be sent while the page shows icon 0.
    $userGuild.set("guild_icon", 0);
    const Value info = Guild::settings()["the_guild_info"];
    Ref<Image> title = createImage("UI_found_guild_title_0_0000");
    title->setTouchable(false);
    add(title, {($mStageWidth - title->width()) / 2, kTitleTop});

    addBox(kNameTop, 120, kNameLabel);
    auto input = make<QOZ_TextInput>(true);
    input->setRestrict(kNameCharacters);
    input->setName("guild_name");
    input->on(Events::kChange, this, &GuildCreationPage::onNameChanged);
    mName = add(input, {200, kNameTop + 14});
    Ref<TextField> hint = createTextField(kBoxWidth, 30, getLanguageStr(kNameHint, info["guild_name"]), {}, 18, kInk);
    add(hint, {kBoxX, kNameTop + 74})->setTouchable(false);

    addBox(kIconTop, 120, kIconLabel);
    Ref<Image> icon = createImage(Guild::iconTexture(0));
    icon->setName("guild_icon");
    icon->setTouchable(false);
    mIcon = add(icon, {210, kIconTop + 18});
    auto choose = make<QOZ_Scale9Button>(getLanguageStr(kChooseIcon), 150, 60, QOZ_Scale9Button::BUTTON_GUILD_AMEND);
    choose->setName("guild_choose_icon");
    // The pop-up is opened with flag 1, and onIconPicked takes only events with that same flag. An
    // icon event raised for another purpose leaves this page's picture alone.
    add(choose, {420, kIconTop + 30})->onTap(this, [] {
        showPopUp(GlobalConstUIName::PANEL_GUILD_AMEND_ICON, Value::object({{"flag", 1}}));
    });
    $mEventDispatcher->on(MainEvent::UPDATA_GUILD_ICON, this, &GuildCreationPage::onIconPicked);

    addBox(kPriceTop, 140, kPriceLabel);
    addPriceRow(kPriceTop + 12, "UI_money_gold_0_0000", info["create_gold"].text(), kPayGold, "found_guild_l_btn",
                kGold);
    // The words about VIP are joined to the price for show. What the player is charged against is
    // read again as a number in onFoundGuildBtn, never from this text.
    addPriceRow(kPriceTop + 76, "UI_money_coin_0_0000",
                concat(info["create_coin"].text(), " ", getLanguageStr(kEarnsVip)), kPayCoin, "found_guild_g_btn",
                kCoin);

    const auto note = [this](MessageId id, const Value& level, double y) {
        // All four slots hold the same colour, so whichever of them the message's markup picks,
        // the level stands out alike.
        const Palette highlight{kHighlight, kHighlight, kHighlight, kHighlight};
        auto text = GlobalTextStyle::getMessageText(getLanguageStr(id, level), highlight, 30, 19);
        text->setTouchable(false);
        add(text, {kBoxX + 10, y});
    };
    note(kGoldLevel, info["create_gold_lv"], kNotesTop);
    note(kCoinLevel, info["create_coin_lv"], kNotesTop + 30);
}

void GuildCreationPage::addBox(double top, double height, MessageId label) {
    add(createScale9Image("UI_bg_9slice_5_0000", kBoxWidth, height, {30, 20, 50, 30}), {kBoxX, top})
        ->setTouchable(false);
    Ref<TextField> text = createTextField(170, 50, getLanguageStr(label), {}, 22, kHighlight);
    text->setTouchable(false);
    add(text, {kBoxX + 10, top + 14});
}

// The currency is captured by value, because the tap comes long after this call has ended. The
// amount runs from 240 to 460 and the button starts at 20 + 600 - 150 = 470, so a price text wider
// than 220 has no room to grow.
void GuildCreationPage::addPriceRow(double y, std::string_view icon, std::string price, MessageId button,
                                    std::string_view name, int currency) {
    Ref<Image> coin = createImage(icon);
    coin->setTouchable(false);
    add(coin, {200, y + 16});
    Ref<TextField> amount = createTextField(220, 50, std::move(price), {}, 20, kInk);
    amount->setHAlign(HAlign::left);
    amount->setTouchable(false);
    add(amount, {240, y + 6});
    auto pay = make<QOZ_Scale9Button>(getLanguageStr(button), 140, 58, QOZ_Scale9Button::BUTTON_NO_GUILD);
    pay->setName(std::string(name));
    pay->setFontSize(22);
    add(pay, {kBoxX + kBoxWidth - 150, y + 2})->onTap(this, [this, currency] { onFoundGuildBtn(currency); });
}

/// A banned word turns into stars as it is typed.
void GuildCreationPage::onNameChanged() {
    const std::string typed = mName->text();
    const std::string masked = filterString(typed);
    // The field is written back only when the filter changed something, so ordinary typing is not
    // disturbed. The stars left here are what onFoundGuildBtn later refuses.
    if (masked != typed) mName->setText(masked);
}

void GuildCreationPage::onIconPicked(const Event& event) {
    if (!event.data["flag"].looseEquals(1) || !mIcon) return;
    // Only the picture changes here; the number to send is not stored by this handler. Index 3
    // gives UI_guild_logo_003.
    mIcon->setTexture(getTexture("UI_guild_logo_00" + event.data["index"].text()));
}

// The first check that fails shows its message and ends the attempt: length, empty name, stars,
// banned words, then the purse. Nothing is sent or taken before the player confirms.
void GuildCreationPage::onFoundGuildBtn(int currency) {
    const std::string name = mName->text();
    const Value info = Guild::settings()["the_guild_info"];
    const int longest = info["guild_name"].integer();
    if (static_cast<int>(textLength(name)) > longest) return popError(getLanguageStr(kNameHint, longest));
    if (name.empty()) return popError(getLanguageStr(kNoName));
    // The field's permitted characters contain no star, so a star in the name comes from the
    // masking in onNameChanged and stands for a banned word.
    if (::contains(name, "*")) return popError(getLanguageStr(kBannedWord));
    if (Tools::hasText(name) || Tools::hasText(name, Tools::BAN_LIST3)) {
        return popError(getLanguageStr(kBannedCharacter));
    }
    const Value& player = $userData();
    const double price = info[currency == kGold ? "create_gold" : "create_coin"].number();
    // Having exactly the price is enough: with a price of 1000, 1000 gold passes and 999 is
    // refused. The coin check below follows the same rule but answers with its own dialog, which
    // is given the price as a whole number.
    if (currency == kGold && player[PlayerRecord::gold].number() < price) {
        return popError(getLanguageStr(kTooLittleGold), false, kGoldHero);
    }
    if (currency == kCoin && player[PlayerRecord::coin].number() < price) return popErrorCoin(cutToInt(price));
    const std::string ask =
        Tools::formatLineX(getLanguageStr(kAsk, price, getLanguageStr(currency == kGold ? kGoldName : kCoinName),
                                          currency == kGold ? "1" : "2"),
                           GlobalTextStyle::COLOR_W_Y_Y_G);
    // The confirmation can outlast the page. sendService reads the name field, so whileAlive ties
    // it to the page and an OK after the page has gone sends nothing.
    popAlert("", ask,
             DialogOptions{
                 .ok = DialogButton{whileAlive(this, [this, currency] { sendService(currency); }), getLanguageStr(kOk)},
                 .no = DialogButton{{}, getLanguageStr(kCancel)},
                 .aid = kAskHero},
             {.guild = true});
}

// Storing comes first, so that whoever reacts to the announcement already finds the new
// membership.
void storeAndAnnounceLook(const Value& reply) {
    Guild::storeMembership(reply);
    Guild::announceLook(reply);
}

/// The founding's reply does not name the guild: the look after it is what stores the membership, so a look that is
/// refused or dropped is asked for again, a few times, rather than leave the founder outside his own guild.
constexpr int kMostLooks = 4;
// Four looks have three pauses between them, so the pauses add up to 1.5 seconds at most, besides
// the time the answers take.
constexpr double kSecondsBetweenLooks = 0.5;
// Holds the pending repeat. It belongs to the file and not to the page, so that the page's closing
// does not end the looking; logout resets it, lest a repeat run on into the next player's session.
Scope lookingAgain;
const Logout::Reset kStopLooking{Logout::Step::selections, [] { lookingAgain.reset(); }};

// The count includes the look being made now. Starting with 4, failures schedule looks with 3, 2
// and 1 left, and the failure of that last one schedules nothing.
void lookAtTheFoundedGuild(int looksLeft) {
    SendServiceAMFFun::send_user_associatione_is(Value::object(), storeAndAnnounceLook,
                                                 Detached<>::keeping(
                                                     [](int left) {
                                                         if (left <= 1) return;
                                                         AnimationClock::system().after(
                                                             &lookingAgain, kSecondsBetweenLooks,
                                                             [left] { lookAtTheFoundedGuild(left - 1); });
                                                     },
                                                     looksLeft));
}

void onTrue(const Value& reply) {
    const Value data = reply["data"];
    const int code = data["res_code"].integerOr(0);
    if (code == Guild::kDone) {
        const Value dict = data["user_dict"];
        Value& player = $userData();
        const Value level = dict[PlayerRecord::vip_lv];
        // This must come before storeFields, which overwrites the old level: afterwards both would
        // be equal and no award would show. Going from VIP 2 to 3 shows the card, staying at 2
        // does not, and a level that does not fit its field is ignored.
        if (PlayerRecord::fitsField(PlayerRecord::vip_lv, level) && !level.looseEquals(player[PlayerRecord::vip_lv])) {
            popAward({"_$vip$_", getLanguageStr(kVipLevel, level), level});
        }
        storeFields(dict, {PlayerRecord::vip_exp, PlayerRecord::vip_lv, PlayerRecord::coin, PlayerRecord::gold});
    } else if (code == Guild::kNotInGuild) {
        // No return here: the player has a guild that this client may not know of, so the look
        // below is needed as much as after a founding.
        popError(getLanguageStr(kAlreadyInGuild));
    } else {
        // Any other code, and a reply without one unless 0 is itself a listed code, ends here
        // without a look, since no membership has come about.
        return popError(getLanguageStr(kNotFounded));
    }
    // The guild is looked at again, and the look stores whatever the player now belongs to also when the guild screen
    // has gone in the meantime; a guild screen still there shows it.
    lookAtTheFoundedGuild(kMostLooks);
}

void GuildCreationPage::sendService(int currency) {
    // The icon falls back to 0, the picture the form starts with. onTrue is passed without a tie
    // to the page, because the purse and the membership must be brought up to date even when the
    // player has moved on.
    SendServiceAMFFun::send_user_add_association(
        Value::object({{"icon", $userGuild["guild_icon"].integerOr(0)}, {"flag", currency}, {"name", mName->text()}}),
        onTrue);
}

}  // namespace

namespace GuildPages {

Ref<Container> creation(Size area) {
    return make<GuildCreationPage>(area);
}

}  // namespace GuildPages
