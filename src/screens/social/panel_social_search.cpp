// Finding a player by uid, and the two pop-ups that share its box: the gift code and the new name.

#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/friends.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/system_alert.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/vip.h"
#include "game/global/words.h"
#include "game/ports/top_bar.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "net/request_layer.h"
#include "platform/controls/text_input.h"
#include "rules/player_record.h"
#include "screens/social/social_panels.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kOwnUid{20050};
constexpr MessageId kSearchHint{20051};
constexpr MessageId kSearch{20052};
constexpr MessageId kNoSuchPlayer{90037};
constexpr MessageId kUidTooShort{90049};
constexpr MessageId kOwnUidGiven{90050};

constexpr MessageId kCodeTitle{20218};
constexpr MessageId kCodeHeadline{20219};
constexpr MessageId kRedeem{20459};

constexpr MessageId kNameTitle{20305};
constexpr MessageId kNameHeadline{90093};
constexpr MessageId kNamePrice{90094};
constexpr MessageId kNamed{90095};
constexpr MessageId kReallyRename{90107};
constexpr MessageId kSameName{90288};
constexpr MessageId kOk{20021};
constexpr MessageId kCancel{20104};
constexpr MessageId kNotice{90010};
constexpr MessageId kNoName{90011};

// Counted in digits, since the input admits no other characters: a uid of seven is refused on the
// spot and one of eight goes to the server. An empty input is refused by the same test.
constexpr std::size_t kShortestUid = 8;
constexpr int kLongestUid = 10;
constexpr int kLongestCode = 20;
constexpr int kLongestName = 8;

constexpr double kBoxTop = 130;
constexpr double kPopUpBoxTop = 90;
constexpr Size kField{370, 60};
constexpr double kFontSize = 25;

// Read from the table at each call, so the price shown, the check against the player's coin and
// the payment all follow the same entry.
int renamePrice() {
    return $mConfig_simple["rename"].integer();
}

/// The first space only: a name check that admits blanks lets a name of two words through without its first one.
std::string withoutFirstSpace(std::string name) {
    // "Al Bo Cy" becomes "AlBo Cy": later spaces stay, and a name without a space comes back
    // unchanged.
    if (const auto space = name.find(' '); space != std::string::npos) name.erase(space, 1);
    return name;
}

// Turns the server's player into a row record. The rank is lifted out of the nested records to the
// top level, and the status must read the same as `kSearchStatus` in social_lists.cpp, or the row
// would offer removal instead of a friend request.
Value foundPlayer(const Value& data) {
    const Value player = formateUserDataToFriend(data);
    player.set("current_rank", data[PlayerRecord::records][PlayerRecord::current_rank]);
    player.set("status", GlobalConstUIName::CENTER_SOCIAL_SEARCH);
    return player;
}

void storeCodeReward(const Value& reply) {
    SoundManager::getOnlyExample().playSound("sound05");
    const Value data = reply["data"];
    // Only what the reply holds is changed; the hero count follows the heroes, as it is counted whenever asked.
    update_UserData(data);
    topBar().updateAll();
    topBar().updateCoin();
    showReward2(Value::object({{"info", data["info"]}}), data["rewards"]);
}

// The name comes from the reply's params and not from the input, because `rename` empties the
// input right after sending.
void storeNewName(const Value& reply) {
    $userData().set("name", reply["params"]["name"]);
    topBar().updateName();
    payCoinVip(renamePrice());
    popError(getLanguageStr(kNamed, GlobalLanguageStr::escaped(reply["params"]["name"])));
}

}  // namespace

// The search

void PanelSocialSearch::initializeHandler() {
    // The box has to stand before `update` runs, as that lays the input over the frame made here.
    setUIGroup();
    // A row sends this event once its friend request has gone through; `update` then clears the
    // input and takes the found player away.
    $mEventDispatcher->on(MainEvent::UPDATE_SOCIAL_SEARCH_OK, this, &PanelSocialSearch::update);
    update();
}

// Stacks the parts downwards by a running `y`. With a hint, the headline is at 0, the hint at 40,
// the frame is centred at 106 and the button at 176; without one, frame and button move up by 36
// to 70 and 140. The input is not made here, so `layInput` has to follow before `onSearch` can
// read `nt`.
void PanelSocialSearch::addBoxParts(std::string headline, std::string hint, MessageId button, double top) {
    const double middle = $mStageWidth / 2;
    // The former box goes first, so that a second call replaces the parts instead of laying new
    // ones over them.
    discard(mBox);
    mBox = add<Container>();
    mBox->setY(top);
    double y = 0;
    mTxt_uid = mBox->add(
        GlobalTextStyle::getTextField(std::move(headline), 24, 0xFFCC66, HAlign::center, $mStageWidth - 60, 36),
        {30, y});
    y += 40;
    if (!hint.empty()) {
        mTxt_info = mBox->add(
            GlobalTextStyle::getTextField(std::move(hint), 20, 0xFFFFFF, HAlign::center, $mStageWidth - 60, 32),
            {30, y});
        y += 36;
    }
    m9x9_txt = mBox->add(createScale3Image("UI_bg_9slice_6_0000", 20, 30, kField.width), {});
    m9x9_txt->centerAt({middle, y + kField.height / 2});
    y += kField.height + 10;
    mBtn_search = mBox->add(make<QOZ_Scale9Button>(getLanguageStr(button), 150, 60), {});
    mBtn_search->setName("btn_name_search");
    mBtn_search->centerAt({middle, y + 30});
    mBtn_search->onTap(this, [this] { onSearch(); });
}

void PanelSocialSearch::setUIGroup() {
    addBoxParts(getLanguageStr(kOwnUid, SendAndSelect::$uid), getLanguageStr(kSearchHint), kSearch, kBoxTop);
}

// Needs `mBox` and `m9x9_txt` from `addBoxParts`. The former input is discarded, and whatever was
// typed in it goes too. The new one keeps 15 free on either side, so a frame 370 wide holds an
// input of 340.
void PanelSocialSearch::layInput(std::string_view allowed, int maxChars) {
    discard(nt);
    const Rect frame = m9x9_txt->bounds();
    nt = mBox->add(make<TextInput>(
                       Size{frame.width - 30, frame.height},
                       GlobalTextStyle::style_format(kFontSize, 0x000000, HAlign::center, false, GlobalConfig::FONT_1)),
                   {frame.x + 15, frame.y});
    nt->setName("input");
    nt->setRestrict(allowed);
    nt->setMaxChars(maxChars);
    // The box has one button, which the enter key stands for, as a form's keyboard does.
    nt->on(Events::kEnter, this, [this] { onSearch(); });
}

void PanelSocialSearch::setInputText() {
    layInput("0-9", kLongestUid);
}

// Puts the screen back to its start: the player's own uid in the headline, a fresh input and no
// found row.
void PanelSocialSearch::update() {
    if (auto* headline = dynamic_cast<TextField*>(mTxt_uid.get())) {
        headline->setText(getLanguageStr(kOwnUid, SendAndSelect::$uid));
    }
    setInputText();
    delList();
}

void PanelSocialSearch::onSearch() {
    // The text is copied before the input is emptied, and the input is emptied before the checks,
    // so it is blank after a refusal as well as after a search.
    const std::string uid = nt->text();
    nt->setText("");
    if (uid.size() < kShortestUid) return popError(getLanguageStr(kUidTooShort), true);
    if (uid == SendAndSelect::$uid) return popError(getLanguageStr(kOwnUidGiven), true);
    // The last result goes before the new request, so that an answer without a player does not
    // leave the former one standing.
    delList();
    SendServiceAMFFun::send_user_get(
        Value::object({{"uid", uid}}), {},
        drawOn(this, [](PanelSocialSearch& shown, const Value& reply) { shown.showFound(reply["data"]); }));
}

// Three outcomes: a reply without data changes nothing, data without a name means that no such
// player exists, and anything else becomes the single row of the list.
void PanelSocialSearch::showFound(const Value& player) {
    if (!player.exists()) return;
    if (!player["name"].exists()) return popError(getLanguageStr(kNoSuchPlayer), true);
    mData = foundPlayer(player);
    addList();
}

// Replaces the friend list's version, so what the base class lists through `addList` is the found
// player here. `setList` comes first because the lines after it place `mList`, 10 below the box's
// lower edge.
void PanelSocialSearch::addList() {
    setList();
    const double top = mBox->bounds().bottom() + 10;
    mList->setName("found");
    mList->setY(top);
    setListHeight(top);
    setListTimer({mData}, rowsOf<ItemSocialFriend>(), false);
}

namespace {

/// A gift code gives its rewards at once; the pop-up stays for the next code.
class PanelHelpAwardCode : public PanelSocialSearch {
public:
    // The inherited version would write the player's uid over the pop-up's headline.
    void update() override {}

protected:
    void initializeHandler() override {
        // The background comes before the parts, since `setUIGroup` measures the box's top from
        // `mImg9_baseBg`.
        setPopPanelBg(getLanguageStr(kCodeTitle), {.height = 330});
        setUIGroup();
    }
    void setUIGroup() override {
        addBoxParts(getLanguageStr(kCodeHeadline), {}, kRedeem, mImg9_baseBg->y() + kPopUpBoxTop);
        // With `update` doing nothing, the input has to be laid here.
        setInputText();
    }
    void setInputText() override { layInput("[a-zA-Z0-9]", kLongestCode); }
    void onBTN_NAME_BACK() override { showScreen(GlobalConstUIName::CENTER_HELP); }

    void onSearch() override {
        const std::string code = nt->text();
        nt->setText("");
        SendServiceAMFFun::send_user_get_reward_by_code(
            Value::object({{"code", code}}), storeCodeReward,
            drawOn(this, [](PanelHelpAwardCode& shown, const Value&) { shown.nt->setText(""); }));
    }
};

/// A new name for coin.
class PanelHelpNameChange : public PanelSocialSearch {
public:
    void update() override {}

protected:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kNameTitle), {.height = 360});
        setUIGroup();
    }
    void setUIGroup() override {
        addBoxParts(getLanguageStr(kNameHeadline), getLanguageStr(kNamePrice, renamePrice()), kOk,
                    mImg9_baseBg->y() + kPopUpBoxTop);
        setInputText();
    }
    void setInputText() override { layInput("", kLongestName); }

    // The tests run in a fixed order: enough coin, some text, an admissible name, then a name that
    // differs from the present one. Only after all four is the player asked to confirm, and only
    // the confirmation sends anything.
    void onSearch() override {
        const int price = renamePrice();
        // Exactly the price is enough: with a price of 100, 99 coins stop here and 100 go on.
        if ($userData()["coin"].integer() < price) {
            nt->setText("");
            return popErrorCoin(price);
        }
        if (nt->text().empty()) {
            nt->setVisible(true);
            nt->setText("");
            return popError(getLanguageStr(kNoName));
        }
        // The input stays hidden while a message or question is up. Each way on from here has to
        // bring it back, through `showInput` or through `rename`, which calls it.
        nt->setVisible(false);
        if (const std::string fault = checkName(nt->text()); !fault.empty()) {
            popError(fault);
            return showInput(true);
        }
        const std::string name = withoutFirstSpace(nt->text());
        // Written back because `rename` reads the input again; otherwise the name sent could
        // differ from the one the player confirmed.
        nt->setText(name);
        const auto showAgain = whileAlive(this, [this] { showInput(false); });
        // Compared after the space is gone, so "Al Bo" counts as the same name for a player called
        // "AlBo".
        if (name == $userData()["name"].text()) {
            // All three actions only show the input again, with its text kept for correcting.
            return tipsOS_ios(getLanguageStr(kNotice), getLanguageStr(kSameName), getLanguageStr(kOk), showAgain,
                              getLanguageStr(kCancel), showAgain, showAgain);
        }
        tipsOS_ios(getLanguageStr(kNotice),
                   getLanguageStr(kReallyRename, price, GlobalLanguageStr::escaped(Value(name))), getLanguageStr(kOk),
                   whileAlive(this, [this] { rename(); }), getLanguageStr(kCancel), showAgain, showAgain);
    }

    void showInput(bool clear) {
        nt->setVisible(true);
        if (clear) nt->setText("");
    }

    // The request takes its name from the input before `showInput(true)` empties it, so these two
    // steps can't change places. The pop-up closes only if the reply's data is truthy; otherwise
    // it stays open with a blank input.
    void rename() {
        SendServiceAMFFun::send_user_change_name(Value::object({{"name", nt->text()}}), storeNewName,
                                                 drawOn(this, [](PanelHelpNameChange& shown, const Value& reply) {
                                                     if (reply["data"].truthy()) shown.closeSelf();
                                                 }));
        showInput(true);
    }
};

const ScreenTable kScreens{
    Screen::centre<PanelSocialSearch>(GlobalConstUIName::CENTER_SOCIAL_SEARCH)
        .updatedBy(MainEvent::UPDATE_SOCIAL_SEARCH),
    Screen::popUp<PanelHelpAwardCode>(GlobalConstUIName::CENTER_HELP_AWARD_CODE),
    Screen::popUp<PanelHelpNameChange>(GlobalConstUIName::CENTER_HELP_NAME),
};

}  // namespace
