// The help centre: a grid of buttons that depends on the edition, the platform and the player.

#include "editions/global_pfane.h"
#include "game/global/dialogs.h"
#include "game/global/edition_checks.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/store_review.h"
#include "game/global/vip.h"
#include "game/ui/game.h"
#include "game/ui/item_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/lists.h"
#include "rules/player_record.h"
#include "screens/help/quit_dialog.h"
#include "screens/login/outside_links.h"
#include "screens/login/panel_login.h"

using namespace GlobalConstUIName;
using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLocalStore::isEdition;
using GlobalPFANE::Page;

namespace {

// Used twice: as the list's top and, added to its bottom padding, as the room that lets the last
// row scroll clear of the menu. Both must change together.
constexpr double kListTop = 80;
/// What the top bar and the bottom menu take of the centre.
constexpr double kHeightUnderList = 121;
constexpr Size kButton{230, 80};
constexpr double kButtonGap = 15;

// Stands in the table for entries without a condition, since update() calls isListed without a
// null check.
bool always() {
    return true;
}

/// An SDK that serves some editions on Android and others everywhere else.
bool hasSdk(std::initializer_list<std::string_view> android, std::initializer_list<std::string_view> elsewhere) {
    // Only the list of the running platform counts: an edition named for Android alone does not
    // match elsewhere.
    return isEdition(GlobalStaticConst::$isAndroid ? android : elsewhere);
}

bool hasAppCentre() {
    return hasSdk({"ed15"}, {"ed40"});
}

bool hasSharing() {
    return hasSdk({"ed08"}, {"ed28"});
}

bool hasPublisherSupport() {
    return hasSdk({"ed01"}, {"ed29"});
}

bool hasForum() {
    // An empty address hides the button, so that its tap handler has an address to open.
    return checkIOSvip() && !OutsideLinks::forumAddress().empty() && !isEdition({"ed23", "ed13"});
}

bool offersReviewGift() {
    // Listed only while a review address is configured for the current platform, the gift has not
    // been recorded for the player and the level is high enough. With a configured level of 10, a
    // player at 9 does not see it and one at 10 does.
    return checkIOSvip() && $mConfig_client["pf_comment_url"][GlobalLocalStore::$pf_type_curr] &&
           !$userData()[PlayerRecord::attrs][PlayerRecord::comment_gift] &&
           $userData()[PlayerRecord::lv].integer() >= $mConfig_simple["pf_comment_lv"][0].integer();
}

// The table holds plain function pointers without arguments, so each page becomes an instance of
// its own.
template <Page page>
void openSdkPage() {
    GlobalPFANE::extPF_bbs(page);
}

template <PanelLogin::Mode mode>
void openAccountPopUp() {
    const auto popUp = make<PanelLogin>(mode);
    game().openPopForPanel(popUp);
    // Ties the pop-up to the help centre: when the centre leaves the stage, the pop-up is disposed
    // of too. Without an open centre it simply stands alone. The closure holds a raw pointer and
    // so does not itself keep the pop-up alive.
    if (PanelBase* centre = openPanel(CENTER_HELP)) {
        centre->once(Events::kRemovedFromStage, popUp, [popUp = popUp.get()] { popUp->dispose(); });
    }
}

// One button of the grid: its name in the scene, its title's message, the test for showing it and
// what a tap does. The functions are plain pointers, so a lambda in the table must capture
// nothing.
struct Entry {
    std::string_view name;
    MessageId title;
    bool (*isListed)();
    void (*open)();
};

// The order here is the order on the screen. Entries may be inserted anywhere, because positions
// are worked out again at each update() and are not stored elsewhere.
constexpr Entry kEntries[] = {
    {CENTER_HELP_NOTICE, 20100, always, [] { popPanelHelp(MainConfig::SERVER_ADDRESS_NOTICE); }},
    {CENTER_HELP_AVATAR, 20101, always, [] { showPopUp(CENTER_HELP_AVATAR); }},
    {CENTER_HELP_SETTING, 20102, always, [] { showPopUp(CENTER_HELP_SETTING); }},
    {CENTER_HELP_HELP, 20103, always, [] { popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_HELP); }},
    {CENTER_HELP_NAME, 20305, always, [] { showPopUp(CENTER_HELP_NAME); }},
    {"ext_help_91_pf", 95000, hasAppCentre, openSdkPage<Page::appCentre>},
    {"ext_help_91_bbs", 95001, hasAppCentre, openSdkPage<Page::forum>},
    {"ext_help_91_FeedBack", 95002, hasAppCentre, openSdkPage<Page::feedback>},
    {"ext_help_dk_accountmanager", 95003, [] { return hasSdk({"ed14"}, {}); }, openSdkPage<Page::userSettings>},
    {"ext_help_anzhi_accountmanager", 95004,
     [] {
         return hasSdk({"ed18", "ed19"}, {});
     },
     openSdkPage<Page::accountManager>},
    {"ext_help_pp_accountmanager", 95005, [] { return hasSdk({}, {"ed63"}); }, openSdkPage<Page::userCentreView>},
    {"pf_share", 95020, hasSharing, [] { GlobalPFANE::pfShare(); }},
    {"face_book", 95021, hasSharing, GlobalPFANE::faceBook},
    {"tw_change_login", 95008, hasPublisherSupport, GlobalPFANE::changeLogin},
    {"tw_system_help", 95009, hasPublisherSupport, [] { GlobalPFANE::getOtherSysHelp(); }},
    {CENTER_HELP_BBS, 20204, hasForum, [] { OutsideLinks::openForum(OutsideLinks::forumAddress()); }},
    {CENTER_HELP_AWARD_CODE, 20218, check_awardCode, [] { showPopUp(CENTER_HELP_AWARD_CODE); }},
    {"pf_comment_gift_fun", 90174, offersReviewGift, [] { popAppleComment(); }},
    {"tulnar_sys_change_password", 20450, check_useTulnarID, openAccountPopUp<PanelLogin::Mode::changePassword>},
    {"ext_help_ky_user", 95011, [] { return isEdition({"ed54"}); }, openSdkPage<Page::userCentre>},
    {CENTER_HELP_UID_CHANGE, 20456,
     [] {
         return isEdition({"ed02", "ed03", "ed04", "ed05"});
     },
     [] { GlobalPFANE::getOtherSysHelp(GlobalPFANE::kHelpChangeAccount); }},
    {CENTER_HELP_RAIDERS, 20509, [] { return isEdition({"ed09"}) && !OutsideLinks::guideAddress().empty(); },
     OutsideLinks::openGuide},
    {CENTER_BINDING_USER, 90709, [] { return checkQuikLogin() && checkIs_quickUser(); },
     openAccountPopUp<PanelLogin::Mode::bind>},
    {CENTER_HELP_QUIT, 20159, always, askToQuit},
};

/// Its item is a position among the entries.
class ItemHelp : public ItemBase {
    void init(const Value& position) override {
        // The position is not checked against the table, so it must come from update(), which
        // passes only valid ones.
        const Entry& entry = kEntries[position.integer()];
        const std::string title = GlobalLanguageStr::getLanguageStr(entry.title);
        // Half the gap on the left leaves the other half on the right: a button 230 wide starts at
        // 7.5 in a cell of 245.
        auto* button = add(make<QOZ_Scale9Button>(title, kButton.width, kButton.height), {kButtonGap / 2, 0});
        button->setName(std::string(entry.name));
        button->onTap(this, entry.open);
    }

    void layoutWH() override { setSize(kButton.width + kButtonGap, kButton.height); }
};

class PanelCenterHelp : public PanelBase {
    void initializeHandler() override {
        const Size size{$mStageWidth, $center_height_curr - kHeightUnderList};
        // The list runs under the bottom menu by as much as it starts below the top bar, so its foot keeps that
        // clear, where the last entry can be scrolled to.
        mList = add(makeList(size, ListLayout::tiled(15, 15, {.top = 10, .bottom = 15 + kListTop})), {0, kListTop});
        // The player's record can change while the centre is open, and this event runs update()
        // again, so that the gift's button goes once the gift is recorded.
        $mEventDispatcher->on(MainEvent::UPDATE_HELE_COMMENT_GIFT_FUN, this, &PanelCenterHelp::update);
        update();
    }

    // Asks every entry's test again and rebuilds the list from the positions that pass. When none
    // of the conditional entries applies, these are 0 to 4 and 23, the quit button.
    void update() override {
        std::vector<Value> listed;
        for (int position = 0; position < std::ssize(kEntries); ++position) {
            if (kEntries[position].isListed()) listed.emplace_back(position);
        }
        mList->setItems(std::move(listed), rowsOf<ItemHelp>());
    }
};

// Ties the panel to the same id by which openAccountPopUp() finds the open centre.
const ScreenTable kScreens{Screen::centre<PanelCenterHelp>(CENTER_HELP)};

}  // namespace
