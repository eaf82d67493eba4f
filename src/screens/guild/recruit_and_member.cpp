// The recruit text, which goes to the all-zones chat, and the pop-up of another member: the line-up, a private
// chat and a friend request.

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/friends.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/message_id.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/system_alert.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ports/chat_link.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/qoz_text_input.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Two pop-ups that hand work to other screens through shared globals. The recruit panel fills its
// text field from a random template, checks the player's text when publishing is tapped, and
// leaves it in `$userGuild`. The member panel leaves the member there for a private chat, puts the
// line-up in `$pvp_rival`, or sends a friend request. In both, what the next screen needs must be
// stored before that screen or the chat is started. A membership reply with a flag of 0 closes the
// recruit panel while it is open.
constexpr MessageId kRecruitTitle{97691}, kRecruitPrompt{97831}, kPublish{97755}, kEmpty{97756}, kTooLong{97817};
constexpr MessageId kNotice{90010}, kNotInGuild{97835}, kOk{20021};
constexpr MessageId kMemberTitle{90723}, kLineUp{90724}, kWhisper{90716}, kAddFriend{20053}, kBlackListed{90747};
constexpr MessageId kRequested{90036};
// Limits what the input field takes. The `max_word` of the settings is a separate limit that
// onReleaseInfo checks, so changing one leaves the other as it was.
constexpr int kLongestTyped = 52;

/// The chat room, once the connection has logged in, takes what waits in `$userGuild`: a recruit text to send to all
/// zones, or a member to talk to privately.
void startChat() {
    chatLink().init([] {});
}

/// Only a flag of 0 says that the player has left the guild; a reply without one says nothing either way.
bool saysOutOfGuild(const Value& reply) {
    return reply["data"]["flag"].looseEquals(0);
}

// Passes on a reply only when it carries a flag, so that one without it leaves the stored
// membership as it is.
void storeMembershipIfSaid(const Value& reply) {
    if (reply["data"].has("flag")) Guild::storeMembership(reply);
}

class PanelGuildReleaseInfo : public PanelBase {
public:
    explicit PanelGuildReleaseInfo(Guild::OpenedFromManager opener) : mOpener(std::move(opener)) {}

private:
    void initializeHandler() override;
    void onMembership(const Value& reply);
    void onReleaseInfo();

    // Its `reFun` may be empty. It is called after the panel has closed because the player is out
    // of the guild.
    Guild::OpenedFromManager mOpener;
    // Points at the input that initializeHandler adds to the panel; null until then. onReleaseInfo
    // reads it without a check, which holds because the publish button is made after it.
    QOZ_TextInput* mText = nullptr;
};

void PanelGuildReleaseInfo::initializeHandler() {
    setPopPanelBg(getLanguageStr(kRecruitTitle), {.height = 500, .width = 600, .guild = true});
    // The panel is built without waiting for this answer. The one reply serves twice:
    // storeMembershipIfSaid keeps it in the record and onMembership decides whether the panel may
    // stay.
    SendServiceAMFFun::send_user_associatione_is(Value::object(), storeMembershipIfSaid,
                                                 drawOn(this, &PanelGuildReleaseInfo::onMembership));
    const Value settings = Guild::settings()["a_key_message"];
    auto prompt = GlobalTextStyle::getMessageText(getLanguageStr(kRecruitPrompt, settings["max_word"]),
                                                  GlobalTextStyle::COLOR_W_B_Y_O, 26, 20);
    prompt->setTouchable(false);
    add(prompt, {Guild::popUpLeft(_width) + 50, 90});
    const std::vector<Value> templates = settings["message_list"].elements();
    // The number indexes `templates` directly, so for three templates it has to be 0, 1 or 2. With
    // no templates nothing is drawn, and -1 makes the code below leave the field blank.
    const int chosen = templates.empty() ? -1 : getRandomNumber(static_cast<int>(templates.size()), 1).at(0);
    const std::string number =
        concat(Guild::shownNumber($userData()[PlayerRecord::attrs][PlayerRecord::association_id]));
    add(createScale9Image("UI_guild_bg_4_0000", 500, 200, {20, 12, 80, 16}), {Guild::popUpLeft(_width) + 50, 150})
        ->setTouchable(false);
    auto text = make<QOZ_TextInput>();
    text->setMultiline(true);
    text->setMaxChars(kLongestTyped);
    text->setName("recruit_text");
    text->setWidth(480);
    text->setHeight(180);
    if (chosen >= 0) text->setText(getLanguageStr(templates[chosen], number));
    mText = add(text, {Guild::popUpLeft(_width) + 60, 160});
    auto publish = make<QOZ_Scale9Button>(getLanguageStr(kPublish), 180, 64, QOZ_Scale9Button::BUTTON_NO_GUILD);
    publish->setName("recruit_publish");
    add(publish, {Guild::popUpLeft(_width) + 210, 390})->onTap(this, &PanelGuildReleaseInfo::onReleaseInfo);
}

// Does nothing unless the flag is 0. Otherwise it tells the player, announces the departure to the
// other screens, closes the panel and lets the opener react.
void PanelGuildReleaseInfo::onMembership(const Value& reply) {
    if (!saysOutOfGuild(reply)) return;
    popError(getLanguageStr(kNotInGuild), true);
    Guild::announce(Value::object({{"flag", Guild::kOutOfGuild}}));
    closeSelf();
    if (mOpener.reFun) mOpener.reFun();
}

// Both refusals return before anything is stored or closed, so the player keeps the typed text and
// can correct it. A text of exactly `max_word` passes: with a limit of 40, a length of 40 goes out
// and 41 is refused.
void PanelGuildReleaseInfo::onReleaseInfo() {
    const std::string text = mText->text();
    if (text.empty()) return popError(getLanguageStr(kEmpty));
    const Value longest = Guild::settings()["a_key_message"]["max_word"];
    if (static_cast<int>(textLength(text)) > longest.integer()) {
        return tipsOS_ios(getLanguageStr(kNotice), getLanguageStr(kTooLong, longest), getLanguageStr(kOk));
    }
    // Must be set before startChat, since the chat takes its waiting text from here once it has
    // logged in.
    $userGuild.set("chatText", text);
    closeSelf();
    startChat();
}

class PanelGuildUserSetting : public PanelBase {
public:
    explicit PanelGuildUserSetting(Value member) : mMember(std::move(member)) {}

private:
    void initializeHandler() override;
    // whisper leaves this pop-up open, so the flag lasts until the pop-up goes and is then cleared
    // here. `ChatPrivate` itself keeps the last member.
    void onREMOVED_FROM_STAGE() override { $userGuild.set("isChatPrivate", false); }
    void lookAtLineUp();
    void whisper();
    void askFriendship();

    Value mMember;
};

void PanelGuildUserSetting::initializeHandler() {
    setPopPanelBg(getLanguageStr(kMemberTitle), {.height = 420, .width = 420, .guild = true});
    Ref<TextField> name = createTextField(_width, 40, mMember["name"].text(), {}, 24, 0xFFCC66);
    name->setName("member_name");
    add(name, {Guild::popUpLeft(_width), 90});
    const auto button = [this](MessageId label, const char* buttonName, double y) {
        auto made = make<QOZ_Scale9Button>(getLanguageStr(label), 190, 70, QOZ_Scale9Button::BUTTON_GUILD_AMEND);
        made->setName(buttonName);
        made->setFontSize(21);
        // The 190 here is the button's own width and must change with it, or the buttons leave the
        // centre. At 70 high and 80 apart, they have gaps of 10.
        return add(made, {Guild::popUpLeft(_width) + (_width - 190) / 2, y});
    };
    button(kLineUp, "member_line_up", 150)->onTap(this, &PanelGuildUserSetting::lookAtLineUp);
    button(kWhisper, "member_whisper", 230)->onTap(this, &PanelGuildUserSetting::whisper);
    button(kAddFriend, "member_add_friend", 310)->onTap(this, &PanelGuildUserSetting::askFriendship);
}

void PanelGuildUserSetting::lookAtLineUp() {
    // The line-up screen is opened without an argument, so the rival has to be in place first. The
    // avatars go under `data`; the inspire pop-up's own team goes under `data_base` instead.
    $pvp_rival = Value::object({{"data", mMember["avatars"]}, {"name", mMember["name"]}, {"lv", mMember["lv"]}});
    showPopUp(EQUIP_FUN_CHANGE_PVP);
}

void PanelGuildUserSetting::whisper() {
    // The black list counts only when the settings turn it on; a missing `black_status` reads as 0
    // and skips the check.
    if ($mConfig_simple["chat"]["black_status"].integerOr(0) != 0) {
        for (const Value& blocked : $userData()[PlayerRecord::chat_black].elements()) {
            // Both uid and zone must match, so the same uid in another zone is not taken for the
            // blocked player. Comparing as text lets a number and a string with the same digits
            // match.
            if (blocked["uid"].text() == mMember["uid"].text() && blocked["zone"].text() == mMember["zone"].text()) {
                overlay().popWords(getLanguageStr(kBlackListed));
                return;
            }
        }
    }
    // The member and the flag both have to be stored before startChat, which gets no argument and
    // relies on what waits in `$userGuild`.
    $userGuild.set("ChatPrivate", mMember);
    $userGuild.set("isChatPrivate", true);
    startChat();
}

// A free function that touches no panel, so it does not depend on the pop-up that sent the
// request, which closePopAllPanel takes down along with the others.
void onFriendAsked(const Value&) {
    $mEventDispatcher->dispatch(MainEvent::UPDATE_SOCIAL_SEARCH_OK);
    popError(getLanguageStr(kRequested));
    closePopAllPanel();
    if ($tempFriendRequest.size() > 0) $mEventDispatcher->dispatch(MainEvent::UPDATE_SOCIAL_FRIEND_RECEIVE);
}

void PanelGuildUserSetting::askFriendship() {
    // When the check fails the request is dropped here without a further message.
    if (!checkFirendsLen()) return;
    SendServiceAMFFun::send_user_apply_friend(Value::object({{"fid", mMember["uid"]}}), onFriendAsked);
}

// Pairs a screen id with its class and the type of its opening argument; whoever opens the screen
// has to pass that type.
const ScreenTable kScreens{
    Screen::popUp<PanelGuildReleaseInfo, Guild::OpenedFromManager>(PANEL_GUILD_RELEASE_INFO),
    Screen::popUp<PanelGuildUserSetting, Value>(PANEL_GUILD_USER_SETTING),
};

}  // namespace
