/*
 * Runs one pop-up for logging in, registering, binding a guest and changing a password. The two
 * text fields are made once and stay, while the title, the message and the buttons are rebuilt by
 * `showForm` for each form. A button's method checks the fields and passes their text to `Account`
 * with the current `status()`; the reply is handled there, not here. The enter key follows the
 * form on show through `mSubmit`.
 */
#include "screens/login/panel_login.h"

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/edition_checks.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/stage_metrics.h"
#include "game/global/system_alert.h"
#include "game/global/text_style.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/qoz_text_input.h"
#include "screens/login/account.h"

using namespace GlobalLocalStore;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kLoginTitle{20221};
constexpr MessageId kRegistrationTitle{20222};
constexpr MessageId kLoginInfo{90153};
constexpr MessageId kRegistrationInfo{90152};
constexpr MessageId kBindInfo{90154};
constexpr MessageId kChangeInfo{90177};
constexpr MessageId kAccount{20416};
constexpr MessageId kPassword{20417};
constexpr MessageId kOldPassword{90178};
constexpr MessageId kNewPassword{90179};
constexpr MessageId kRegister{90659};
constexpr MessageId kLogIn{20454};
constexpr MessageId kBack{20453};
constexpr MessageId kSubmit{20452};
constexpr MessageId kChangePassword{20455};
constexpr MessageId kGuestLogin{90710};
constexpr MessageId kBind{90709};
constexpr MessageId kNotice{90010};
constexpr MessageId kOk{20021};
constexpr MessageId kCancel{20104};
constexpr MessageId kFillInBoth{90067};
constexpr MessageId kBadPasswords{90180};
constexpr MessageId kReallyChange{90181};

constexpr int kLongestPassword = 16;
constexpr Rect kField{210, 0, 360, 52};
constexpr double kAccountY = 94;
constexpr double kPasswordY = 156;
constexpr Point kInfoPlace{70, 224};
constexpr Rect kButton{0, 322, 170, 62};
// With buttons 170 wide, this leaves a gap of 10 between them.
constexpr double kButtonPitch = 180;

void complain(MessageId message) {
    GlobalFunction::tipsOS_ios(getLanguageStr(kNotice), getLanguageStr(message), getLanguageStr(kOk), [] {});
}

/// The message was written to show the new password too, so only the parts around its placeholders are used.
std::string changeQuestion() {
    constexpr std::size_t kDroppedEnd = 5;
    const std::string message = GlobalLanguageStr::textOf(kReallyChange);
    // The text before `head` is kept, and it goes on at `resume`; the characters between, two in
    // English and four otherwise, give way to the account's name. Both positions depend on the
    // wording, so a changed message needs new ones.
    const auto [head, resume] = MainConfig::$isEnglish ? std::pair(35u, 37u) : std::pair(5u, 9u);
    // The maximum keeps the unsigned subtraction from wrapping. With `resume` 9, a message of 30
    // characters ends at 25 and yields 16 after the name; an empty one ends at 9 and yields none.
    const std::size_t end = std::max(textLength(message), resume + kDroppedEnd) - kDroppedEnd;
    return concat(subText(message, 0, head), '[', escapeMarkup(getTulnarUID()), ']',
                  subText(message, resume, end - resume), "？");
}

}  // namespace

PanelLogin::PanelLogin(Mode mode) : mMode(mode) {
    setName("account");
}

PanelLogin::~PanelLogin() = default;

void PanelLogin::initializeHandler() {
    const bool changing = mMode == Mode::changePassword;
    setPopPanelBg({}, {.height = 420, .width = 600});
    // When the password is changed, the account's field takes the old password instead, so it is
    // hidden and restricted like the other.
    mAccount = addField("accountField", changing ? kOldPassword : kAccount, kAccountY, changing);
    mPassword = addField("passwordField", changing ? kNewPassword : kPassword, kPasswordY, true);
    mForm = add<Container>();
    // At a keyboard the enter key goes from the account to the password, and from there sends the form; the tab key
    // goes from either field to the other.
    mAccount->on(Events::kEnter, this, [this] { mPassword->setFocus(); });
    mAccount->on(Events::kNextField, this, [this] { mPassword->setFocus(); });
    mPassword->on(Events::kNextField, this, [this] { mAccount->setFocus(); });
    mPassword->on(Events::kEnter, this, [this] {
        // Looked up at the key press, so it is the action of the form then on screen. It is null
        // if the form has none.
        if (mSubmit) (this->*mSubmit)();
    });

    if (changing) {
        // A guest has no account of its own yet, and its guest account is the one in play.
        const std::string account = getTulnarUID().empty() ? getQuickUID() : getTulnarUID();
        showForm(kChangePassword, getLanguageStr(kChangeInfo, escapeMarkup(account)),
                 {{"btn_name_password", kChangePassword, &PanelLogin::changePassword}});
    } else if (mMode == Mode::bind) {
        showForm(kBind, getLanguageStr(kBindInfo), {{"btn_name_bindinguser", kBind, &PanelLogin::bind}});
    } else {
        // The stored account goes in by way of the kept texts, the same way that typed text
        // returns from the registration form.
        if (GlobalFunction::check_loginUidIsStatic()) {
            mKeptAccount = getTulnarUID();
            mKeptPassword = getTulnarPW();
        }
        showLoginForm();
    }
}

Ref<TextInput> PanelLogin::addField(std::string name, MessageId label, double y, bool isPassword) {
    constexpr double kLabelX = 44;
    // The label is 210 - 44 - 14 = 152 wide and right-aligned, so it ends 14 before the field.
    add(GlobalTextStyle::getBitmapText(kField.x - kLabelX - 14, kField.height, getLanguageStr(label), 24, 0xFFCC66,
                                       HAlign::right),
        {kLabelX, y});
    auto* field = add(make<QOZ_TextInput>(), {kField.x, y});
    field->setName(std::move(name));
    field->setSize(kField.width, kField.height);
    if (isPassword) {
        field->setRestrict("a-zA-Z0-9");
        field->setMaxChars(kLongestPassword);
        field->setDisplayAsPassword(true);
    }
    return field;
}

void PanelLogin::showForm(MessageId title, const std::string& info, std::vector<Action> actions) {
    mTxt_titile->setText(getLanguageStr(title));
    layoutPopPanelBaseUI();
    // Removes the previous message and buttons. The fields are not children of `mForm`, so their
    // text survives a change of form.
    mForm->disposeChildren();
    mForm->add(GlobalTextStyle::getMessageText(info, GlobalTextStyle::COLOR_W_B_Y_O, 24), kInfoPlace);

    const double width = actions.size() == 1 ? 240 : kButton.width;
    // Centres the row. On a stage 640 wide, two buttons take 170 + 180 = 350 and start at 145 and
    // 325; three take 530 and start at 55; a single one is 240 wide and starts at 200.
    double x = (GlobalData::$mStageWidth - width - kButtonPitch * double(actions.size() - 1)) / 2;
    mSubmit = nullptr;
    for (const Action& action : actions) {
        // The last action other than the guest login wins, so a form must list its submitting
        // action after the others. The login form has register, log in and perhaps guest, and
        // enter logs in.
        if (action.run != &PanelLogin::playAsGuest) mSubmit = action.run;
        auto* button =
            mForm->add(make<QOZ_Scale9Button>(getLanguageStr(action.label), width, kButton.height), {x, kButton.y});
        button->setName(action.name);
        button->onTap(this, action.run);
        x += kButtonPitch;
    }
}

// Adds the guest's button at the end of the row, where the game allows that login.
std::vector<PanelLogin::Action> PanelLogin::withGuestLogin(std::vector<Action> actions) const {
    if (GlobalFunction::checkQuikLogin())
        actions.push_back({"btn_name_quiklogin", kGuestLogin, &PanelLogin::playAsGuest});
    return actions;
}

void PanelLogin::showLoginForm() {
    // The exchange empties the kept texts, so they are used once and the password is not held in
    // two places.
    mAccount->setText(std::exchange(mKeptAccount, {}));
    mPassword->setText(std::exchange(mKeptPassword, {}));
    showForm(kLoginTitle, getLanguageStr(kLoginInfo),
             withGuestLogin({{"btn_name_regist", kRegister, &PanelLogin::showRegistrationForm},
                             {"btn_name_login", kLogIn, &PanelLogin::logIn}}));
    // Set on every return here, because the registration form hides the button. On a first login
    // it stays hidden, and the player has to choose one of the actions.
    mBtn_close->setVisible(mMode != Mode::firstLogin);
}

void PanelLogin::showRegistrationForm() {
    // What was typed for the login is set aside and comes back with the back button; what is typed
    // for the registration is dropped then.
    mKeptAccount = mAccount->text();
    mKeptPassword = mPassword->text();
    mAccount->setText("");
    mPassword->setText("");
    showForm(kRegistrationTitle, getLanguageStr(kRegistrationInfo),
             withGuestLogin({{"btn_name_back", kBack, &PanelLogin::showLoginForm},
                             {"btn_name_to", kSubmit, &PanelLogin::signUp}}));
    mBtn_close->setVisible(false);
}

bool PanelLogin::isFilledIn() const {
    const bool filled = !mAccount->text().empty() && !mPassword->text().empty();
    if (!filled) complain(kFillInBoth);
    return filled;
}

// Emptiness is checked first, so the player gets one complaint at a time. Of the two texts, only
// the name is checked for its form.
bool PanelLogin::isValidNewAccount() const {
    if (!isFilledIn()) return false;
    const std::optional<MessageId> fault = Account::nameFault(mAccount->text());
    if (fault) complain(*fault);
    return !fault;
}

void PanelLogin::logIn() {
    // The name's form is not checked here, unlike for a new account; the server decides.
    if (isFilledIn()) Account::logIn(status(), mAccount->text(), mPassword->text());
}

void PanelLogin::signUp() {
    if (isValidNewAccount()) Account::signUp(status(), mAccount->text(), mPassword->text());
}

void PanelLogin::playAsGuest() {
    Account::playAsGuest(status());
}

void PanelLogin::bind() {
    if (isValidNewAccount()) Account::bind(status(), mAccount->text(), mPassword->text());
}

void PanelLogin::changePassword() {
    const std::string oldPassword = mAccount->text();
    const std::string newPassword = mPassword->text();
    // The old password is compared with the current one on the device, so a wrong one is turned
    // down without a request. All three cases give the same message.
    if (oldPassword.empty() || newPassword.empty() || oldPassword != $pf_uid_curr) return complain(kBadPasswords);
    // Both passwords and the status are copied now, so the answer to the question needs nothing
    // from the pop-up, and later typing does not change what is sent.
    const auto send = [=, status = status()] { Account::changePassword(status, oldPassword, newPassword); };
    GlobalFunction::tipsOS_ios(getLanguageStr(kNotice), changeQuestion(), getLanguageStr(kOk), send,
                               getLanguageStr(kCancel), [] {});
}

void PanelLogin::onTRIGGERED_closePanel() {
    closeSelf();
    // Sent without "status" and "type", which sets closing apart from the outcomes that `Account`
    // announces. Nothing of the panel is used after `closeSelf`.
    GlobalData::$mEventDispatcher->dispatch(MainEvent::LOGIN_STATUS_OUT);
}
