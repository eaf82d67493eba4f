#pragma once

#include <string>

#include "game/global/message_id.h"
#include "game/ui/panel_base.h"

class TextInput;

/// The pop-up in which the player settles which of the game's own accounts to play on. It never enters the game itself.
/// Closing it dispatches "login_status_out", as every success does (account.h).
class PanelLogin : public PanelBase {
public:
    /// The numbers go out as that event's "status".
    enum class Mode {
        /// Log in, register or play as a guest; it cannot be closed.
        firstLogin = 3,
        /// The same with a close button.
        switchAccount = 4,
        bind = 98,
        changePassword = 99,
    };

    explicit PanelLogin(Mode mode);
    ~PanelLogin() override;

private:
    struct Action {
        const char* name;
        MessageId label;
        void (PanelLogin::*run)();
    };

    void initializeHandler() override;
    void onTRIGGERED_closePanel() override;

    Ref<TextInput> addField(std::string name, MessageId label, double y, bool isPassword);
    void showForm(MessageId title, const std::string& info, std::vector<Action> actions);
    void showLoginForm();
    void showRegistrationForm();
    std::vector<Action> withGuestLogin(std::vector<Action> actions) const;

    /// These two explain what is wrong with the entries.
    bool isFilledIn() const;
    bool isValidNewAccount() const;
    void logIn();
    void signUp();
    void playAsGuest();
    void bind();
    void changePassword();
    int status() const { return static_cast<int>(mMode); }

    Mode mMode;
    /// When the password is changed, they take the old one and the new one.
    Ref<TextInput> mAccount;
    Ref<TextInput> mPassword;
    Ref<Container> mForm;
    /// What the enter key does in the password field: the action of the form that uses the two fields.
    void (PanelLogin::*mSubmit)() = nullptr;
    /// What the login form holds while it is not shown.
    std::string mKeptAccount;
    std::string mKeptPassword;
};
