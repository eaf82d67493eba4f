// The pop-up that shows the team of `GlobalData::$pvp_rival`: a strip, and below it one member's card or the board.

#include "core/numbers.h"
#include "game/global/arena.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/ui/screen_table.h"
#include "game/ui/team_set.h"
#include "rules/names.h"
#include "rules/player_record.h"
#include "screens/heroes/card/qoz_detail_avatar.h"
#include "screens/teams/panel_center_dn_team.h"

using namespace GlobalData;

namespace {

constexpr MessageId kUntitled{20291}, kNoRival{98163};

constexpr Point kStripCorner{30, 80};
constexpr Point kStripList{45, 5};
constexpr double kStripWidth = 585;
constexpr Point kCardCorner{20, 170};
constexpr int kCardWidth = 600;
// The card begins at 170, so 20 of these are left below it: in a pop-up 1000 high it is 810 high
// and ends at 980.
constexpr int kHeightAroundCard = 190;
constexpr Point kBoardCorner{30, 180};
constexpr double kBoardScale = 0.92;

// The packed form is decoded first and the slot is then written in twice, as the card's record is
// to carry it under both names.
Value recordOfMember(const Value& packed, int slot) {
    const Value record = Rules::decodeMember(packed);
    record.set("indexID_s", slot);
    record.set("index", slot);
    return record;
}

class PanelTeamListInfoPVP : public PanelBase {
    void initializeHandler() override;
    void addStrip();
    void listen();

    void showMember(const Value& row);
    void showBoard();
    void showOwnSelection();

    // The rival's whole team as the board takes it, prepared once and kept for each time
    // showBoard() is called.
    Value mOtherData;
    Ref<QOZ_DetailAvatar> _detailAvatar;
    // Being set means that the board is in view: showBoard() creates it and showMember() discards
    // it.
    Ref<PanelCenterDNTeam> mPanelCenterDNTeam;
};

void PanelTeamListInfoPVP::initializeHandler() {
    const std::string title =
        Rules::shownName($pvp_rival["name"].orElse(GlobalLanguageStr::getLanguageStr(kUntitled)).text());
    setPopPanelBg(title, {.height = $center_height_curr + 50.0});
    // Opened before a player was chosen, it has no team to show, and says so.
    if (!$pvp_rival) return setTips(GlobalLanguageStr::getLanguageStr(kNoRival));

    // A spoilt reply may name heroes that no table holds: their places show empty.
    for (const char* key : {"data", "data_base"}) {
        // Written back into `$pvp_rival` and not kept apart, because the strip is built from that
        // same object. It has to happen before anything reads the team.
        if ($pvp_rival.has(key)) $pvp_rival.set(key, Rules::knownLineUp($pvp_rival[key], GlobalData::tables()));
    }
    // "data" has precedence, and "data_base" is used only where there is none.
    const Value packed = $pvp_rival["data"].orElse($pvp_rival["data_base"]);
    mOtherData = GlobalFunction::setOtherCfgAvatarsObj(packed);
    addStrip();
    $tempTeamSelect_Other = recordOfMember(packed[0], 0);
    _detailAvatar = add(make<QOZ_DetailAvatar>($tempTeamSelect_Other, kCardWidth, cutToInt(_height) - kHeightAroundCard,
                                               QOZ_DetailAvatar::Mode::rival),
                        kCardCorner);
    // Comes last because the handlers use _detailAvatar without testing it. Without a rival the
    // method has returned before this, so no handler is ever added.
    listen();
}

void PanelTeamListInfoPVP::addStrip() {
    auto* strip =
        add(make<QOZ_TeamSet>(kStripList.x, kStripList.y, ItemTeam::SHOW_TYPE_DYNAMIC, $pvp_rival), kStripCorner);
    strip->clearEdit();
    strip->clearBottom();
    strip->size(kStripWidth, kStripList.x, kStripList.y);
}

void PanelTeamListInfoPVP::listen() {
    EventDispatcher& bus = *$mEventDispatcher;
    bus.on(MainEvent::CHANGE_TEAM_MEMBER_OTHER, this, [this](const Event& event) { showMember(event.data); });
    bus.on(MainEvent::UPDATE_TEAM_DN_CHANGE, this, [this](const Event& event) {
        // An event for a member without "obj" gives an empty row, which showMember() ignores.
        event.data["type"] == ItemTeam::SHOW_TYPE_DN ? showBoard() : showMember(event.data["obj"]);
    });
    bus.on(MainEvent::CHANGE_TEAM_MEMBER, this, [this](const Event& event) {
        // Without data the card keeps the member that it shows.
        if (event.data) _detailAvatar->bind(event.data);
    });
    bus.on(MainEvent::UPDATE_TEAM_AVATAR_LIST, this, &PanelTeamListInfoPVP::showOwnSelection);
    bus.on(MainEvent::UPDATE_AVATAR_STARUP, this, &PanelTeamListInfoPVP::showOwnSelection);
    bus.on(MainEvent::UPDATE_PANELEQUIP, this, [this] { _detailAvatar->updateEquip(); });
}

void PanelTeamListInfoPVP::showMember(const Value& row) {
    // Returns before anything is discarded, so an empty row leaves the board or the card as it
    // was.
    if (!row) return;
    discard(mPanelCenterDNTeam);
    _detailAvatar->setVisible(true);
    _detailAvatar->bind(recordOfMember(row, row["indexID_s"].integer()));
}

void PanelTeamListInfoPVP::showBoard() {
    // A second request while the board is in view would otherwise lay another one over it.
    if (mPanelCenterDNTeam) return;
    // The card is hidden and not removed, because the other handlers go on binding to it while the
    // board is shown, and showMember() brings it back.
    _detailAvatar->setVisible(false);
    mPanelCenterDNTeam = add(make<PanelCenterDNTeam>(mOtherData, false), kBoardCorner);
    mPanelCenterDNTeam->setScale(kBoardScale);
}

void PanelTeamListInfoPVP::showOwnSelection() {
    const Value record = $userData()[PlayerRecord::avatars][$tempTeamSelect["id"]];
    if (!record) return;
    // These fields say where the hero stands, so they are taken from the selection, while the rest
    // comes from the player's stored hero. If the player has no hero with the selected id, the
    // method has already returned and the card stays unchanged.
    for (const char* field : {"id", "index", "indexID_s", "index_fight", "type"})
        record.set(field, $tempTeamSelect[field]);
    _detailAvatar->bind(record);
}

const ScreenTable kScreens{Screen::popUp<PanelTeamListInfoPVP>(GlobalConstUIName::EQUIP_FUN_CHANGE_PVP)};

}  // namespace
