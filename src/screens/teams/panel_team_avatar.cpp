/*
 * Lists the player's heroes who can be picked for one slot of the team or of the board, one kind
 * at a time. The target is taken from `$tempTeamSelect` in the constructor, so callers must set
 * that before opening the pop-up, and later changes to it do not move the target. The tab bar
 * decides the kind, candidates() filters and sorts the heroes for it, and addList() hands the rows
 * to the item class together with the target. The pop-up does not store the choice itself: it
 * closes when CHANGE_TEAM_MEMBER arrives.
 */
#include "screens/teams/panel_team_avatar.h"

#include <algorithm>
#include <tuple>

#include "core/strings.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/teams.h"
#include "game/global/text_style.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/icon_labels.h"
#include "rules/ids.h"
#include "rules/player_record.h"
#include "rules/teams.h"
#include "screens/teams/team_slots.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

/// By the kinds of `checkSearchTypeByType`.
constexpr std::array<MessageId, 5> kKindLabels{20236, 20165, 20255, 20256, 20257};
// An index into kKindLabels; addTabs() leaves this kind out while the game has no buildings.
constexpr int kBuildingKind = 3;
/// The only heroes that the board takes.
constexpr int kHeroesTab = 1;
constexpr MessageId kLeadership{20170};
constexpr MessageId kNobodyOfThisKind{25064};

constexpr Point kTabCorner{30, 85};
constexpr double kListTop = 145;
constexpr double kFootHeight = 60;
constexpr double kNobodyTextSize = 24;
constexpr double kNobodyLineHeight = 40;
constexpr Color kNobodyColor = 0x888888;

// The sort key is worked out once for each hero, before sorting, so that comparing two heroes does
// not compute their power again.
struct Candidate {
    /// The target's own hero, the team in its order, the board, the rest, and buildings last; then by power and key.
    std::tuple<int, double, std::string> order;
    Value record;
};

// The order of the tests matters. Buildings come first, so they go last in the list even if one is
// the target's own. The target's hero is tested before the team, where it would otherwise get its
// slot number. With five team slots the groups are -1 for the target's hero, 0 to 4 for the team,
// 5 for the board, 6 for the rest and 7 for buildings.
int groupOf(const Avatar& hero, const PickTarget& target) {
    constexpr int kBoardGroup = Rules::kTeamSlots, kBagGroup = kBoardGroup + 1, kBuildingGroup = kBagGroup + 1;
    if (hero.avatarData().isStand()) return kBuildingGroup;
    if (hero.id == target.heroKey) return -1;
    if (const int slot = TeamSlots::keys().indexOf(hero.id); slot >= 0) return slot;
    return check_dn_had_avatarID(hero.id) >= 0 ? kBoardGroup : kBagGroup;
}

const ScreenTable kScreens{
    Screen::popUp<PanelTeamAvatar, HeroPickerRequest>(GlobalConstUIName::PANEL_TEAM_AVATAR)
        .updatedBy(MainEvent::UPDATE_TEAM_AVATAR_LIST),
};

}  // namespace

int PanelTeamAvatar::$tabBarSelectedIndex = perPlayer($tabBarSelectedIndex);

PanelTeamAvatar::PanelTeamAvatar(HeroPickerRequest request)
    : mTarget{request.isOnBoard, $tempTeamSelect["indexID_s"], $tempTeamSelect["id"].text()},
      mTitle(std::move(request.title)) {}

void PanelTeamAvatar::initializeHandler() {
    const double height = $center_height_curr - GlobalConfig::BOTTOM_HEIGHT_NORMAL;
    setPopPanelBg(mTitle, {.height = height});
    addTabs();
    addLeadershipLine();
    $mEventDispatcher->on(MainEvent::CHANGE_TEAM_MEMBER, this, [this] { closeSelf(); });
}

void PanelTeamAvatar::addTabs() {
    std::vector<TabItem> tabs;
    for (int kind = 0; kind < std::ssize(kKindLabels); ++kind) {
        // Without buildings the tabs hold the kinds 0, 1, 2 and 4, so tab 3 stands for kind 4.
        // This is why addList() asks the selected item for its kind and does not use the tab's
        // index.
        if (kind != kBuildingKind || MainConfig::$isHasBuilding)
            tabs.emplace_back(getLanguageStr(kKindLabels[kind]), kind);
    }
    setSmallTabBar(
        std::move(tabs), [this] { update(); }, [this] { showFirstTab(); })
        ->setPosition(kTabCorner);
}

void PanelTeamAvatar::showFirstTab() {
    const int first = mTarget.isOnBoard ? kHeroesTab : $tabBarSelectedIndex;
    // Both branches are there to get the list filled: tab 0 calls update() directly, and any other
    // is selected on the bar.
    first > 0 ? mTabBar->setSelectedIndex(first) : update();
    // For the board, all tabs but that of the heroes are switched off. For the team the condition
    // fails at once and the tabs are left as they are.
    for (int tab = 0; mTarget.isOnBoard && tab < mTabBar->tabCount(); ++tab) mTabBar->setChildStatus(tab, tab == first);
}

void PanelTeamAvatar::addLeadershipLine() {
    const int used = getTeamLeaderShip(Rules::teamSlots($userData()[PlayerRecord::team][0]));
    $tempTeamSelectLS = used;
    $tempUserLS = getLeaderShip();
    // A hero who is replaced gives its leadership back. If the team uses 30 and that hero 8, the
    // line counts 22. An empty slot frees nothing, and neither does a slot of the board.
    const bool makesRoom = !mTarget.isOnBoard && !mTarget.heroKey.empty();
    mTarget.otherLeadership = used - (makesRoom ? Avatar(mTarget.heroKey).getLeadership() : 0);

    const std::string line = getLanguageStr(kLeadership, concat(mTarget.otherLeadership, '/', $tempUserLS));
    add(make<QOZ_IconText>(line), {28, _height - kFootHeight})->setName("leadership");
}

void PanelTeamAvatar::addList() {
    $tabBarSelectedIndex = mTabBar->selectedIndex();
    std::vector<Value> rows = candidates(mTabBar->selectedItem().indexID.integer());
    const bool isLead = !mTarget.isOnBoard && mTarget.slot.integer() == 0;
    // The row with an empty id stands for leaving the slot empty. It is offered only if the slot
    // has a hero, and not for slot 0 of the team; slot 0 of the board does get it.
    if (!mTarget.heroKey.empty() && !isLead) rows.insert(rows.begin(), Value::object({{"id", ""}}));

    // The lines stand apart by the levels under the heroes.
    mList->setLayout(ListLayout::tiled(15, 26, {.top = 10, .bottom = 26}));
    mList->setY(kListTop);
    mList->setHeight(_height - kListTop - kFootHeight);
    // The old message goes first, or it would remain over the list of a kind that has heroes. As
    // the row with the empty id counts too, the message appears only where that row was not
    // offered.
    discard(mNobody);
    if (rows.empty()) {
        mNobody = add(GlobalTextStyle::getBitmapText(_width, kNobodyLineHeight, getLanguageStr(kNobodyOfThisKind),
                                                     kNobodyTextSize, kNobodyColor, HAlign::center),
                      {0, kListTop + kNobodyLineHeight});
    }
    setListTimer(std::move(rows), rowsOf<ItemAvatarForTeam>(mTarget), false);
}

std::vector<Value> PanelTeamAvatar::candidates(int kind) const {
    std::vector<Candidate> found;
    for (const auto& [key, record] : $userData()[PlayerRecord::avatars].members()) {
        if (!checkSearchTypeByType(Rules::templateOf(key), kind)) continue;
        const Avatar hero(key, record);
        // The rows are passed on without their keys, so each record has to carry its own.
        record.set("id", key);
        // Tuples compare from the first field on, and the power is negated so that the strongest
        // comes first within a group. The key settles ties, which keeps the order the same from
        // one update to the next.
        found.push_back({{groupOf(hero, mTarget), -hero.getPower(), toLower(key)}, record});
    }
    std::ranges::sort(found, {}, &Candidate::order);

    std::vector<Value> records;
    for (const Candidate& candidate : found) records.push_back(candidate.record);
    return records;
}
