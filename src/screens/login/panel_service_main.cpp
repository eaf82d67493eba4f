/*
 * Runs the login screen from the choice of a zone to the entry into the game. Building it draws
 * the scene, settles $mServiceID and, once any first-start terms are accepted, starts either the
 * game's own accounts or the platform's login. The enter button sends the login; a whole reply is
 * stored and starts a timer, which enters the game when the assets have loaded. The zone and the
 * credentials are global state, shared with the pop-ups, which report back through events.
 */
#include "screens/login/panel_service_main.h"

#include "editions/global_pfane.h"
#include "game/global/config_manager.h"
#include "game/global/dialogs.h"
#include "game/global/edition_checks.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_switches.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/text/text_picture.h"
#include "rules/player_record.h"
#include "screens/login/account.h"
#include "screens/login/layout_ui_service.h"
#include "screens/login/login_request.h"
#include "screens/login/outside_links.h"
#include "screens/login/panel_notice_agreement.h"
#include "screens/login/panel_service_change.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using GlobalLocalStore::isEdition;

namespace {

constexpr MessageId kZoneName{20160};
constexpr MessageId kSwitchAccount{20456};
constexpr MessageId kTerms{95015};
constexpr MessageId kNewcomerGuide{95006};
constexpr MessageId kStrategy{20509};
constexpr MessageId kForum{20204};
constexpr MessageId kLoginFailed{72501};

constexpr char kFallbackZone[] = "1-01";
constexpr double kPlateMargin = 10;
constexpr double kCornerMargin = 6;
constexpr Color kCream = 0xFFF3CF;

// The pictures of the screen: the logo, loaded whole at the start, and the rest on the screen's two pages.
constexpr char kLogo[] = "ui_logo";
constexpr char kBottomBar[] = "UI_main_bg_modified_bar_0000";
constexpr char kBottomCorner[] = "UI_main_bg_modified_0000";
constexpr char kPlate[] = "UI_selectService_btn_jryx_bg_0000";
constexpr char kEnter[] = "UI_selectService_btn_jryx_0000";
constexpr char kZone[] = "UI_selectService_btn_jryx_0001";
constexpr char kCornerButton[] = "UI_regist_btn_0_0001";
/// The notices that a player meets over the screen before logging in are framed by the game's common page, the
/// largest page of the screen's first picture.
constexpr char kNoticeFrame[] = "UI_bg_9slice_1_0000";

// Decides both whether the terms are put before a first login and whether the corner row gets a
// button for them.
bool hasTerms() {
    return isEdition({"ed02", "ed03", "ed04", "ed05", "ed30", "ed09", "local"});
}

void showNotice() {
    popPanelHelp();
}

}  // namespace

// This list has to follow what addScenery, addControls and addCornerButton draw: a picture added
// there belongs here as well.
std::vector<std::string> PanelServiceMain::picturesShownFirst() {
    return {kLogo, kBottomBar, kBottomCorner, kPlate, kEnter, kZone, kCornerButton, kNoticeFrame};
}

PanelServiceMain::PanelServiceMain() {
    setName(GlobalConstUIName::SERVICE_MAIN);
}

PanelServiceMain::~PanelServiceMain() = default;

void PanelServiceMain::initializeHandler() {
    $mEventDispatcher->on(MainEvent::LOGIN_STATUS_OUT, this, [] { game().closePopForPanel(); });
    // The pop-up has already stored the new id when this event arrives, so closing it and
    // relabelling the button is enough.
    $mEventDispatcher->on(MainEvent::UPDATE_SERVICE_CHANGE, this, [this] {
        game().closePopForPanel();
        changeService();
    });
    // The order matters: changeService writes on the button that addControls makes and reads the
    // id that chooseZone settles.
    addScenery();
    addControls();
    chooseZone();
    changeService();

    // A zone is stored by the first login on the device.
    if (hasTerms() && GlobalLocalStore::getServiceId().empty()) {
        // The account or platform login begins only after the terms have been accepted, since
        // initNotice is handed over as the panel's callback.
        game().openPopUp(make<PanelNoticeAgreement>(true, whileAlive(this, [this] { initNotice(); })));
    } else {
        initNotice();
    }
}

void PanelServiceMain::addScenery() {
    const UiPos* logoPlace = ConfigManager::getInstance().getUIPos("logo");
    add(createImage(kLogo), {0, logoPlace ? double(logoPlace->posY) : 0})->centerX($mStageWidth / 2);

    Image* bar = add(createImage(kBottomBar), {});
    bar->setWidth($mStageWidth);
    bar->setY($mStageHeight - bar->height());
    // One picture serves both corners. It hangs from its bottom right point, so at x = 0 a
    // horizontal scale of -1 flips it to reach rightward into the screen.
    for (const double side : {-1.0, 1.0}) {
        Image* corner = add(createImage(kBottomCorner), {});
        GlobalFunction::setPivot(corner, 1, 1);
        corner->setScaleX(side);
        corner->setPosition(side > 0 ? $mStageWidth : 0, $mStageHeight);
    }
}

void PanelServiceMain::addControls() {
    Image* picture = add(createImage(kPlate), {});
    picture->setAlpha(0.75);
    picture->centerAt({$mStageWidth / 2, $mStageHeight - kPlateMargin - picture->height() / 2});
    // Read only after the plate has been centred, as both buttons are placed from these bounds.
    const Rect plate = picture->bounds();

    auto* enter = add(make<QOZ_Button>("", kEnter, true), {plate.center().x, plate.y + 64});
    enter->setName("enter");
    // The heartbeat scales the button, and with its pivot in the middle it swells evenly instead
    // of drifting to one side.
    enter->centerPivot();
    enter->onTap(this, &PanelServiceMain::onEnterButton);
    LayoutUIAnimation::heartbeat(enter, 1, 1.06, 0.5, 0.4);

    mZoneButton = add(createButtonScene(kZone, ButtonLabel{"", 24, kCream}), {});
    mZoneButton->setName("zone");
    mZoneButton->centerAt({plate.center().x, plate.bottom() - 44});
    mZoneButton->onTap(this, &PanelServiceMain::onZoneButton);

    add(GlobalTextStyle::getBitmapText(100, 24, "v" + MainConfig::VERSION_CURR, 18, kCream, HAlign::right),
        {$mStageWidth - 106, $mStageHeight - 124});
}

void PanelServiceMain::addCornerButton(std::string name, MessageId label, Callback action) {
    QOZ_Button* button = add(createButtonScene(kCornerButton, ButtonLabel{getLanguageStr(label), 22}), {});
    button->setName(std::move(name));
    // The count goes up before it is used, so the first button already stands one width and margin
    // from the edge. With a width of 100 and a margin of 6, the buttons lie 106, 212 and 318 from
    // the right. This needs buttons of equal width, which the shared picture gives.
    button->setPosition($mStageWidth - ++mCornerButtons * (button->width() + kCornerMargin), kCornerMargin);
    button->onTap(this, std::move(action));
}

void PanelServiceMain::chooseZone() {
    // Where the platform settles the zone, only a callback is left for its later changes;
    // changeService then works out the id itself.
    if (!check_pf_useTulnarService()) {
        GlobalPFANE::$serviceUpdateFun = whileAlive(this, [this] { changeService(); });
        return;
    }
    $mServiceID_obj = GlobalLocalStore::getServiceIdObj();
    $mServiceID =
        Zones::choose(Zones::open($mConfig_zones, SendAndSelect::serverNowMs()), GlobalLocalStore::getServiceId());
}

void PanelServiceMain::changeService() {
    // The platform's server id is converted afresh on each call, so a change made on its side
    // shows at the next one. An id that cannot be converted becomes empty and ends at the fallback
    // zone below.
    if (!check_pf_useTulnarService()) $mServiceID = get_pf_selfServierID(GlobalLocalStore::$pf_serverid).value_or("");
    if ($mServiceID.empty()) $mServiceID = kFallbackZone;
    // The first entry of the zone's record is its name; a zone without one is shown by its id.
    mZoneButton->setText(getLanguageStr(kZoneName, $mConfig_zones[$mServiceID][0].orElse($mServiceID)));
}

void PanelServiceMain::onZoneButton() {
    if (!check_pf_useTulnarService()) return GlobalPFANE::changeService();
    game().openPopForPanel(make<PanelServiceChange>());
}

void PanelServiceMain::initNotice() {
    if (check_useTulnarID()) {
        startOwnAccounts();
    } else {
        startSdk();
    }
    // Added last, so the terms button stands leftmost in the row, whichever buttons came before
    // it.
    if (hasTerms()) addTermsButton();
}

void PanelServiceMain::startOwnAccounts() {
    addCornerButton("switchAccount", kSwitchAccount, [this] { openAccountPopUp(PanelLogin::Mode::switchAccount); });
    if (isEdition({"ed66"})) addCornerButton("guide", kNewcomerGuide, OutsideLinks::openGuide);
    if (isEdition({"ed09"})) {
        const std::string forum = OutsideLinks::forumAddress();
        if (!OutsideLinks::guideAddress().empty()) addCornerButton("guide", kStrategy, OutsideLinks::openGuide);
        if (!forum.empty()) addCornerButton("forum", kForum, [forum] { OutsideLinks::openForum(forum); });
    }

    // With no stored account to use, the account pop-up opens and the notice is skipped. Otherwise
    // the notice appears only while no player data exists, so coming back here after a login does
    // not repeat it.
    if (!Account::useStored()) return openAccountPopUp(PanelLogin::Mode::firstLogin);
    if (!$userData().exists()) showNotice();
}

void PanelServiceMain::startSdk() {
    if (isEdition({"ed06", "ed07", "ed23", "ed24"})) return showNotice();

    const bool startedElsewhere =
        isEdition({"ed29", "ed01", "ed02", "ed03", "ed04", "ed05", "ed28", "ed08", "ed27", "ed26"});
    // The exchange tells the first visit from later ones and marks it done in one step. An edition
    // in none of these lists initialises the platform at first and logs in again on each later
    // visit. Edition ed29 logs in at first and does nothing later, while ed15 logs in both times,
    // with the notice as callback only at first.
    if (std::exchange($pf_init, true)) {
        const bool staysLoggedIn = startedElsewhere || isEdition({"ed63", "ed64", "ed65", "ed54", "ed17", "ed13"});
        if (!staysLoggedIn) GlobalPFANE::extPF_login();
    } else if (startedElsewhere || isEdition({"ed15", "ed14"})) {
        GlobalPFANE::extPF_login(whileAlive(this, showNotice));
    } else {
        GlobalPFANE::extPF_init(whileAlive(this, showNotice));
    }
}

void PanelServiceMain::addTermsButton() {
    addCornerButton("showTerms", kTerms, [] { game().openPopUp(make<PanelNoticeAgreement>(false)); });
}

void PanelServiceMain::openAccountPopUp(PanelLogin::Mode mode) {
    game().openPopForPanel(make<PanelLogin>(mode));
}

void PanelServiceMain::onEnterButton() {
    // In these editions an empty token turns the tap into a platform login. The callback given to
    // it just shows the notice and sends no game login.
    if (isEdition({"ed63", "ed40", "ed60", "ed61", "ed17"}) && GlobalLocalStore::$pf_token_curr.empty()) {
        return GlobalPFANE::extPF_login(whileAlive(this, showNotice));
    }
    sendLoginService();
}

void PanelServiceMain::sendLoginService() {
    const std::optional<Value> params = LoginRequest::prepare();
    // No parameters means that there is nothing to send, so the login ends here without a request.
    if (!params) return;
    GlobalLocalStore::$login_SendData = *params;
    // The reply is handled in two parts. storeLogin is static and needs no screen, while the
    // second part starts this screen's timer and so needs it to be there still.
    SendServiceAMFFun::send_user_login(
        *params, storeLogin, drawOn(this, [](PanelServiceMain& shown, const Value& reply) {
                                 // storeLogin has already reported a reply that is not whole, so
                                 // no wait may begin for it.
                                 if (!isWholeLogin(reply)) return;
                                 shown.mEntryWait.restart();
                                 // Labels are painted ahead on a thread whose fonts are opened meanwhile.
                                 openFontsAhead();
                                 // A player with a name enters the hub.
                                 if ($userData()["name"])
                                     shown.mHubPictures = ScreenTable::decodeAhead(GlobalConstUIName::CENTER_MAIN);
                             }).orElse([](const Value& reply) {
            // Without the screen no timer will reach enterOnceLoaded, which normally ends the
            // loading display, so it is ended here.
            if (isWholeLogin(reply)) delLoading();
        }));
}

// The record's shape and its teams are checked before anything is stored, so a reply that names a
// hero missing from the tables is refused as a whole.
bool PanelServiceMain::isWholeLogin(const Value& reply) {
    const Value record = reply["data"];
    return reply["params"].exists() && PlayerRecord::holdsItsShape(record) &&
           PlayerRecord::teamsHoldKnownHeroes(record, GlobalData::tables());
}

// After a whole reply the loading display stays up, because the assets may still be on their way;
// enterOnceLoaded takes it down. A refused reply takes it down at once and shows the message.
void PanelServiceMain::storeLogin(const Value& reply) {
    if (isWholeLogin(reply)) return LoginRequest::accept(reply["data"]);
    delLoading();
    popError(getLanguageStr(kLoginFailed));
}

void PanelServiceMain::enterOnceLoaded() {
    // The timer calls this repeatedly, and until the load status reaches 1 each call ends here and
    // leaves the next to try again. Once it has, the timer is stopped first, so the game is
    // entered only once.
    if ($load2Status < 1) return;
    mEntryWait.stop();
    delLoading();
    setGameSoundInit();
    // A named player goes straight to the game proper. A player without a name passes on to the
    // first map, and this screen is disposed of before that opens.
    if ($userData()["name"]) return game().initUIGroup();

    game().setBgImgToBACKGROUND();
    dispose();
    game().firstMap();
    // The opening guide leads on to the naming screen. Without one, that comes at once.
    if ($currentGuide.empty() && loginLayer()) loginLayer()->showPanel(GlobalConstUIName::SERVICE_MASTERNAME);
}
