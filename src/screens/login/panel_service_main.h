#pragma once

#include <string>
#include <vector>

#include "game/global/message_id.h"
#include "game/ui/panel_base.h"
#include "platform/scene/texture.h"
#include "platform/scene/timer.h"
#include "screens/login/panel_login.h"

/// The login screen. It settles the zone, the terms of use and the credentials, and then enters the game.
class PanelServiceMain : public PanelBase {
public:
    /// The pictures that its first picture shows.
    static std::vector<std::string> picturesShownFirst();

    PanelServiceMain();
    ~PanelServiceMain() override;

    /// Logs in with the current credentials and zone.
    void sendLoginService();

private:
    void initializeHandler() override;
    void addScenery();
    void addControls();
    /// Adds one to the row of buttons that grows leftward from the top right corner.
    void addCornerButton(std::string name, MessageId label, Callback action);

    void chooseZone();
    /// Labels the zone button.
    void changeService();
    void onZoneButton();

    void initNotice();
    void startOwnAccounts();
    void startSdk();
    void addTermsButton();
    void openAccountPopUp(PanelLogin::Mode mode);

    void onEnterButton();
    void enterOnceLoaded();
    /// A reply that holds a whole account, which the login waits for the assets to enter with.
    static bool isWholeLogin(const Value& reply);
    static void storeLogin(const Value& reply);

    Ref<QOZ_Button> mZoneButton;
    int mCornerButtons = 0;
    Timer mEntryWait{this, 1, [this] { enterOnceLoaded(); }};
    /// The hub's pictures, decoding while the entry waits; held until this screen is gone, after the hub has taken
    /// them.
    std::vector<Texture> mHubPictures;
};
