// The helper picker: the players whose leader may join the coming campaign fight.

#include <algorithm>

#include "core/random.h"
#include "core/sort.h"
#include "game/global/campaign.h"
#include "game/global/friends.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/vip.h"
#include "game/ports/guide.h"
#include "game/ui/item_pve_friend.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/player_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{20035};
constexpr MessageId kWhyGoAlone{90242};
constexpr MessageId kGoAlone{90243};

/// The positions in "friend_cd" and "start_lv".
constexpr int kMinutesSinceLogin = 2;
constexpr int kAutomaticFights = 13;

constexpr int kRandomLeads = 2;
constexpr double kListY = 95;
constexpr double kFootMargin = 35;
constexpr double kSkipBoxHeight = 70;

/// Those who are rested, the strongest hero first. A friend who is online is listed in both roles.
std::vector<Value> candidates() {
    const double now = std::floor(SendAndSelect::$systemTimer_nowSecond);
    const auto isRested = [now](const Value& player, const char* coolDowns) {
        // The moment until which the helper rests, stored by player id. No entry means rested, and
        // the very second of the end still counts as resting.
        const Value until = $userData()[PlayerRecord::records][coolDowns][player["uid"]];
        return !until.exists() || Rules::secondsOf(until) < now;
    };
    std::vector<Value> rows;
    const auto offer = [&rows](const Value& player, bool isFriend) {
        // A helper is a record with the hero that he lends; anything else in the lists cannot help.
        if (!player.isObject() || !player["avatar"]["aid"].isText()) return;
        player.set("isF", isFriend ? 1 : 0);
        player.set("power", Avatar(player["avatar"]["aid"].text(), player["avatar"]).getPower());
        rows.push_back(player);
    };

    for (const Value& player : $tempOnline.elements()) {
        // Bots are offered whether or not they have rested.
        if (isRested(player, "help_suids") || check_bot_user(player["uid"].text())) offer(player, false);
    }
    // The setting is in minutes: at 30, a friend must have logged in less than 1800 seconds ago.
    const double activeSince = now - 60 * $mConfig_simple["friend_cd"][kMinutesSinceLogin].number();
    for (const Value& player : $tempFriend.elements()) {
        if (Rules::secondsOf(player[PlayerRecord::login_time]) > activeSince && isRested(player, "help_fuids"))
            offer(player, true);
    }
    sortOn(rows, {{"power", SortAs::number, SortOrder::descending}});
    return rows;
}

/// So that weaker players are asked too.
void bringSomeForward(std::vector<Value>& rows) {
    for (int i = 0; i < kRandomLeads && !rows.empty(); ++i) {
        const auto picked = rows.begin() + Random::below(static_cast<int>(rows.size()));
        // Moves the picked row to the front and keeps the order of the rest: A B C D with C picked
        // becomes C A B D. The second draw may hit the row already in front, so fewer than two
        // rows may change place.
        std::rotate(rows.begin(), picked, picked + 1);
    }
}

// All conditions must hold: the level, the VIP check, no wandering hero in this stage and the full
// number of stars earned there.
bool mayGoAlone() {
    return $userData()[PlayerRecord::lv].integer() >= $mConfig_simple["start_lv"][kAutomaticFights].integer() &&
           checkIOSvip() && !isRndCombat($diff(), $tempPVE_combatID) &&
           getCombatStarById($tempPVE_combatID) == Rules::kStarsPerCombat;
}

// Opening the panel starts a chain: the online players are fetched, then the friends if they are
// not yet known, and only then are the candidates drawn. Each step needs what the one before it
// stored in $tempOnline and $tempFriend.
class PanelPVEfriend : public PanelListBase {
public:
    void update() override;

private:
    void initializeHandler() override;
    void loadFriends();
    void showCandidates();
    void addList() override;
    void addSkipBox();
};

void PanelPVEfriend::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle), {.height = static_cast<double>($center_height)});
    update();
}

void PanelPVEfriend::update() {
    // Asked for at every update, unlike the friends. A reply without data is stored as an empty
    // list, so that candidates() can still walk through it.
    SendServiceAMFFun::send_user_online_user(
        {}, [](const Value& reply) { $tempOnline = reply["data"].orElse(Value::array()); },
        drawOn(this, &PanelPVEfriend::loadFriends));
}

void PanelPVEfriend::loadFriends() {
    // Once stored, the friends are used again without another request.
    if ($tempFriend.exists()) return showCandidates();
    SendServiceAMFFun::send_user_get_friends(
        {}, [](const Value& reply) { storeFriendLists(reply["data"]); }, drawOn(this, &PanelPVEfriend::showCandidates));
}

void PanelPVEfriend::showCandidates() {
    if (guide().checkGuideType() == "1" && guide().checkGuide("M1_2") == GuideControl::kNotStarted) {
        overlay().clearIfNoGuide();
    }
    setList();
    addList();
    guide().nextGuideStep("A");
}

void PanelPVEfriend::addList() {
    $isNoFriendToPVE = false;
    const bool hasSkipBox = mayGoAlone();
    if (hasSkipBox) addSkipBox();

    mList->setName("helpers");
    mList->setLayout(ListLayout::vertical(-13, {.left = 26}, HAlign::left));
    mList->setY(kListY);
    // While a guide runs the list stands still and, further down, keeps its plain order by power,
    // so the rows stay where the sorting put them.
    mList->setScrollable($currentGuide.empty());
    // The space kept free is 95 + 35 + 6 = 136, or 206 with the box for going alone.
    setListHeight(kListY + kFootMargin + (hasSkipBox ? kSkipBoxHeight : 0) + 6);

    std::vector<Value> rows = candidates();
    if ($currentGuide.empty()) bringSomeForward(rows);
    setListTimer(std::move(rows), rowsOf<ItemPVEfriend>(), false);
    // Each row, and going alone, opens the line-up.
    askAhead(GlobalConstUIName::CENTER_PVE_EMBATTLE);
}

void PanelPVEfriend::addSkipBox() {
    constexpr double kTextWidth = 400;
    Container* box = add<Container>();
    box->add(GlobalTextStyle::getBitmapText(kTextWidth - 10, kSkipBoxHeight, getLanguageStr(kWhyGoAlone), 20), {});
    QOZ_Button* button =
        box->add(make<QOZ_Button>(getLanguageStr(kGoAlone), QOZ_Scale9Button::BUTTON_NORMAL, true), {kTextWidth, 0});
    button->setName("gotogame");
    button->setFontSize(MainConfig::$isEnglish ? 27 : 24);
    // An empty helper means that the fight is entered alone.
    button->onTap(this, [] { lineUpWithHelper({}); });
    // The centre lies 35 + 70 / 2 = 70 above the panel's lower edge, within the strip that addList
    // keeps free.
    box->centerAt({$mStageWidth / 2, _height - kFootMargin - kSkipBoxHeight / 2});
}

const ScreenTable kScreens{Screen::popUp<PanelPVEfriend>(GlobalConstUIName::CENTER_PVE_FRIEND)};

}  // namespace
