// The tournament's knockout of 32: four group tabs of eight players and a final tab of the four group winners, with
// the roads of the winners in yellow, a bet node on every open match and a replay node on every decided one.

#include <cmath>
#include <numbers>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/module/avatar.h"
#include "game/ui/hero_card.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/scene/scene_events.h"
#include "rules/tournament.h"
#include "screens/tournament/panel_match_view.h"
#include "screens/tournament/tournament_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using Tools::formateNum;

namespace {

constexpr MessageId kTitle{20278}, kRefresh{90357}, kFans{90367}, kNotYet{90356}, kNoReplay{32009};
constexpr MessageId kOut{90362}, kBetOn{90361}, kRoundLeft{90344}, kOver{90349}, kCycleLeft{90350};
constexpr MessageId kTeamLeft{90345}, kFansLeft{90346}, kClosed{90347};
constexpr MessageId kTabs[] = {90390, 90391, 90392, 90393, 90394};
constexpr MessageId kRoundNames[] = {90343, 90342, 90341, 90340, 90339};
constexpr char kNoReplayHero[] = "A_1207_5";
constexpr int kFinalTab = 4;
constexpr int kFirstFinalRound = 3;

constexpr Point kTabCorner{30, 80};
constexpr Point kLine1{40, 172};
constexpr Point kLine2{40, 200};
constexpr double kTop = 238;
constexpr double kRowStep = 118;
constexpr double kGroupScale = 0.8;
constexpr double kCardSide = HeroCard::RES_SIDE;
constexpr double kLeftCard = 26;
constexpr double kRightCard = 640 - 26 - kCardSide * kGroupScale;
constexpr double kNodeSide = 60;
constexpr double kNameOverhang = 30;
constexpr double kLineWidth = 6;
/// The pieces into the centre node, between the nodes' edges; longer on the final tab.
constexpr double kGroupCentrePiece = 57;
constexpr double kFinalCentrePiece = 120;
constexpr double kPulseDegrees = 10;
constexpr double kPulseSwell = 0.2;
constexpr Point kPrize{255, 700};
constexpr Point kRefreshCorner{245, 856};
constexpr double kFrameHeight = 930;
constexpr Color kOwnColour = 0xFFCC33;
constexpr Color kOutColour = 0x990000;
constexpr Color kBetColour = 0x008000;

double nowMs() {
    return SendAndSelect::$systemTimer_nowSecond * 1000;
}

/// The clock's round while it is in "battle", else -1.
int clockRound() {
    const auto phase = getExtremeTime();
    return phase && phase->time == "battle" ? phase->timeNum : -1;
}

bool finalIsLocked() {
    const int round = clockRound();
    return round >= 0 && round < kFirstFinalRound;
}

/// A line piece: the same bars in grey and in yellow, of which one shows.
class LinePiece : public Container {
public:
    LinePiece(int round, const std::vector<Rect>& bars) {
        setTouchable(false);
        for (const bool yellow : {false, true}) {
            Container* look = add<Container>();
            const std::string texture = concat("UI_line_", yellow ? "y" : "g", "_", round, "0000");
            for (const Rect& bar : bars) {
                Ref<Image> piece = createImage(texture);
                piece->setWidth(bar.width);
                piece->setHeight(bar.height);
                look->add(piece, {bar.x, bar.y});
            }
            if (yellow) look->setName("yellow");
            (yellow ? mYellow : mGrey) = look;
        }
        setYellow(false);
    }
    void setYellow(bool yellow) {
        mYellow->setVisible(yellow);
        mGrey->setVisible(!yellow);
    }

private:
    Container* mGrey = nullptr;
    Container* mYellow = nullptr;
};

struct Node {
    int slot;
    Point centre;
    QOZ_Button* bet = nullptr;
    QOZ_Button* replay = nullptr;
    double angle = 0;
};

class PanelPVPEliteGroupSelect : public PanelCenterMainAvatar {
    void initializeHandler() override;
    void onTabBarReady();
    void chooseTab();
    void onTabChanged();
    void buildTab();
    void buildGroup(int group);
    void buildFinal();
    void addPortrait(const Value& row, Point corner, double scale);
    void addNode(int slot, Point centre);
    void setNodeStates();
    void colourLines();
    void markBet();
    void computeLines();
    void pulse();

    void tapBet(int slot);
    void tapReplay(int slot);
    void tapPortrait(const Value& row);
    void refresh();
    void onRecordChanged();

    Value mUsers;
    Value mBattles;
    Ref<Container> mTab;
    std::vector<Node> mNodes;
    /// Per tab: the arms to each player of a pair, the pieces from a pair to the middle, and the two into the centre.
    std::vector<LinePiece*> mArms;
    std::vector<LinePiece*> mPieces;
    std::vector<LinePiece*> mCentre;
    std::map<std::string, Container*> mPortraits;
    std::map<std::string, HeroCard*> mCards;
    Ref<QOZ_TimeStatus> mLine1;
    Ref<QOZ_TimeStatus> mLine2;
    Ref<Container> mBetLabel;
    QOZ_Button* mRefresh = nullptr;
    QOZ_Button* mFans = nullptr;
    int mShownTab = 0;
};

/// A word on a dark plate, across a card or under a tab.
Container* addPlate(Container* holder, const std::string& text, Color colour, double y, double width = kCardSide) {
    Container* plate = holder->add<Container>();
    plate->setTouchable(false);
    plate->add(createScale9Image("UI_bg_time_bar_0000", width, 28, {16, 8, 68, 16}), {});
    plate->add(createTextField(width, 28, text, {}, 18, colour, true), {});
    plate->setPosition(0, y);
    return plate;
}

std::string keyOf(const Value& uid, const Value& zone) {
    return concat(uid.text(), "|", zone.text());
}

void PanelPVPEliteGroupSelect::initializeHandler() {
    $mEventDispatcher->on(MainEvent::UPDATE_EXTREME_UPDATETIME, this, &PanelPVPEliteGroupSelect::onRecordChanged);
    $mEventDispatcher->on(MainEvent::UPDATE_EXTREME_BETUI, this, &PanelPVPEliteGroupSelect::chooseTab);
    setPopPanelBg(getLanguageStr(kTitle), {.height = kFrameHeight});
    std::vector<TabItem> tabs;
    for (const MessageId id : kTabs) tabs.emplace_back(getLanguageStr(id));
    auto* bar = setEliteTabBar(
        tabs, [this] { onTabChanged(); }, [this] { onTabBarReady(); }, {112, 55}, 20, true);
    bar->setPosition(kTabCorner);
}

void PanelPVPEliteGroupSelect::onTabBarReady() {
    mUsers = $useExtreme["battle_info"]["users"];
    mBattles = $useExtreme["battle_info"]["battles"];
    auto* prize = add(createImage("UI_extreme_bg_0060000"), kPrize);
    prize->setName("prize");
    add(createImage("UI_extreme_bg_0160000"), {kPrize.x + 5, kPrize.y + 98})->setTouchable(false);
    prize->on(Events::kTouch, this, [](const TouchEvent& touch) {
        if (touch.ended()) showPopUp(GlobalConstUIName::PANEL_PVPWINGIFT);
    });
    mRefresh = add(createButton_normal(getLanguageStr(kRefresh)), kRefreshCorner);
    mRefresh->setName("refresh");
    mRefresh->onTap(this, &PanelPVPEliteGroupSelect::refresh);
    computeLines();
    if (finalIsLocked()) {
        mTabBar->setChildStatus(kFinalTab, false, [](int) {
            if (finalIsLocked()) popAlert("", getLanguageStr(kNotYet));
        });
    }
    on(Events::kEnterFrame, this, &PanelPVPEliteGroupSelect::pulse);
    chooseTab();
}

void PanelPVPEliteGroupSelect::chooseTab() {
    int tab = kFinalTab;
    if (finalIsLocked()) {
        const int row = TournamentView::rowOf($userData()["uid"], $userData()["zone"]);
        tab = row >= 0 ? row / 8 : mShownTab;
    }
    if (mTabBar->selectedIndex() != tab) {
        mTabBar->setSelectedIndex(tab);
    } else {
        onTabChanged();
    }
}

void PanelPVPEliteGroupSelect::onTabChanged() {
    mShownTab = mTabBar->selectedIndex();
    $extreme_groupIndex = mShownTab;
    buildTab();
}

void PanelPVPEliteGroupSelect::buildTab() {
    discard(mTab);
    mNodes.clear();
    mArms.clear();
    mPieces.clear();
    mCentre.clear();
    mPortraits.clear();
    mCards.clear();
    mTab = add<Container>();
    mTab->setName("bracket");
    mShownTab == kFinalTab ? buildFinal() : buildGroup(mShownTab);
    setNodeStates();
    colourLines();
    // The losers of the tab's decided matches.
    for (const Node& node : mNodes) {
        if (node.slot >= mBattles.size()) continue;
        const Value loser = Rules::loserOf(mBattles[node.slot]);
        const auto found = mPortraits.find(keyOf(loser[0], loser[1]));
        if (found == mPortraits.end()) continue;
        Container* portrait = found->second;
        mCards[found->first]->setAlpha(0.45);
        addPlate(portrait, getLanguageStr(kOut), kOutColour, kCardSide / 2 - 14)->setName("out");
    }
    markBet();
    if (mShownTab < kFinalTab && Rules::firstSlotOf(2) + mShownTab < mBattles.size())
        mTabBar->setChildStatus(kFinalTab, true);
}

/// Slots and places of a group tab's seven nodes: 1 to 4 beside the pairs, 5, 6 and 7 across the middle.
void PanelPVPEliteGroupSelect::buildGroup(int group) {
    for (int i = 0; i < 8; ++i) {
        const bool left = i < 4;
        const double y = kTop + (i % 4) * kRowStep;
        addPortrait(mUsers[8 * group + i], {left ? kLeftCard : kRightCard, y}, kGroupScale);
    }
    const double card = kCardSide * kGroupScale;
    const double armLeft = kLeftCard + card + 4, armRight = kRightCard - 4 - kLineWidth;
    const double nodeLeft = 150, nodeRight = 490, centre = 320;
    const double middleLeft = centre - kNodeSide - kGroupCentrePiece,
                 middleRight = centre + kNodeSide + kGroupCentrePiece;
    const double middleY = kTop + 1.5 * kRowStep + card / 2;
    for (int pair = 0; pair < 4; ++pair) {
        const bool left = pair < 2;
        const double topY = kTop + (2 * (pair % 2)) * kRowStep + card / 2;
        const double bottomY = topY + kRowStep;
        const double pairY = (topY + bottomY) / 2;
        const double armX = left ? armLeft : armRight;
        const double nodeX = left ? nodeLeft : nodeRight;
        // Round 0: from each player to the pair's node.
        const double stubFrom = left ? armX : nodeX + kNodeSide / 2;
        const double stubWidth = left ? nodeX - kNodeSide / 2 - armX : armX + kLineWidth - stubFrom;
        mArms.push_back(mTab->add<LinePiece>(0, std::vector<Rect>{{armX, topY, kLineWidth, pairY - topY}}));
        mArms.push_back(mTab->add<LinePiece>(0, std::vector<Rect>{{armX, pairY, kLineWidth, bottomY - pairY}}));
        // Each player's first road is named by the player's row.
        for (const int side : {0, 1}) mArms[2 * pair + side]->setName(concat("road", 8 * group + 2 * pair + side));
        mTab->add<LinePiece>(0, std::vector<Rect>{{stubFrom, pairY - kLineWidth / 2, stubWidth, kLineWidth}});
        // Round 1: from the pair's node to the middle node of its side.
        const double middleX = left ? middleLeft : middleRight;
        const double fromX = left ? nodeX + kNodeSide / 2 : middleX;
        const double width = left ? middleX - fromX + kLineWidth / 2 : nodeX - kNodeSide / 2 - middleX;
        const double upper = std::min(pairY, middleY), lower = std::max(pairY, middleY);
        mPieces.push_back(
            mTab->add<LinePiece>(1, std::vector<Rect>{{fromX, pairY - kLineWidth / 2, width, kLineWidth},
                                                      {middleX - kLineWidth / 2, upper, kLineWidth, lower - upper}}));
        // Round 2: from the upper pair's side into the centre.
        if (pair % 2 == 0) {
            const double from = left ? middleX + kNodeSide / 2 : centre + kNodeSide / 2;
            const double to = left ? centre - kNodeSide / 2 : middleX - kNodeSide / 2;
            mCentre.push_back(
                mTab->add<LinePiece>(2, std::vector<Rect>{{from, middleY - kLineWidth / 2, to - from, kLineWidth}}));
        }
        addNode(4 * group + pair, {nodeX, pairY});
    }
    addNode(16 + 2 * group, {middleLeft, middleY});
    addNode(24 + group, {centre, middleY});
    addNode(17 + 2 * group, {middleRight, middleY});
}

void PanelPVPEliteGroupSelect::buildFinal() {
    const double card = kCardSide;
    const double topY = kTop + 20, bottomY = kTop + 2 * kRowStep + 40;
    const double middleY = (topY + bottomY + card) / 2;
    const double f2 = 320, f1 = f2 - kNodeSide - kFinalCentrePiece, f3 = f2 + kNodeSide + kFinalCentrePiece;
    for (int group = 0; group < Rules::kTournamentGroups; ++group) {
        const int slot = Rules::firstSlotOf(2) + group;
        const bool left = group < 2;
        const double x = left ? kLeftCard : 640 - kLeftCard - card;
        const double y = group % 2 == 0 ? topY : bottomY;
        if (slot < mBattles.size()) {
            const Value winner = Rules::winnerOf(mBattles[slot]);
            const int row = TournamentView::rowOf(winner[0], winner[1]);
            if (row >= 0) addPortrait(mUsers[row], {x, y}, 1);
        }
        // From the group winner to the semi-final of its side.
        const double cardY = y + card / 2;
        const double nodeX = left ? f1 : f3;
        const double fromX = left ? x + card + 4 : nodeX;
        const double toX = left ? nodeX : x - 4;
        const double upper = std::min(cardY, middleY), lower = std::max(cardY, middleY);
        mPieces.push_back(
            mTab->add<LinePiece>(1, std::vector<Rect>{{fromX, cardY - kLineWidth / 2, toX - fromX, kLineWidth},
                                                      {nodeX - kLineWidth / 2, upper, kLineWidth, lower - upper}}));
    }
    for (const bool left : {true, false}) {
        const double from = left ? f1 + kNodeSide / 2 : f2 + kNodeSide / 2;
        const double to = left ? f2 - kNodeSide / 2 : f3 - kNodeSide / 2;
        mCentre.push_back(
            mTab->add<LinePiece>(2, std::vector<Rect>{{from, middleY - kLineWidth / 2, to - from, kLineWidth}}));
    }
    addNode(28, {f1, middleY});
    addNode(30, {f2, middleY});
    addNode(29, {f3, middleY});
    if (getExtremeTime() && getExtremeTime()->time == "grant" && mRefresh) {
        mRefresh->dispose();
        mRefresh = nullptr;
        mFans = add(createButton_normal(getLanguageStr(kFans)), kRefreshCorner);
        mFans->setName("fans");
        mFans->onTap(this, [this] {
            if (mBattles.size() <= Rules::kTournamentSlots - 1) return;
            const Value champion = Rules::winnerOf(mBattles[Rules::kTournamentSlots - 1]);
            $tempExtremeBetTeamDate = Value::object({{"uid", champion[0]}, {"zone", champion[1]}});
            showPopUp(GlobalConstUIName::CENTER_PVP_ELITEFANS);
        });
    }
}

void PanelPVPEliteGroupSelect::addPortrait(const Value& row, Point corner, double scale) {
    if (!row.isArray()) return;
    Container* portrait = mTab->add<Container>();
    portrait->setName(concat("player", row[0].text()));
    const Avatar hero(row[3][0].text(), row[3]);
    Ref<HeroCard> card = getAvatarRes(hero);
    card->setName("card");
    portrait->add(card, {});
    const Color colour = TournamentView::isOwn(row[0], row[1]) ? kOwnColour : 0xFFFFFF;
    // Names as long as the longest fit on one line under the card.
    const double width = kCardSide + 2 * kNameOverhang;
    auto* name =
        portrait->add(createTextField(width, 22, row[2].text(), {}, 15, colour), {-kNameOverhang, kCardSide + 2});
    name->setTouchable(false);
    name->setWordWrap(false);
    name->setAutoScale(true);
    name->setName("name");
    portrait
        ->add(createTextField(width, 20, TournamentView::zoneName(row[1]), {}, 14, colour),
              {-kNameOverhang, kCardSide + 22})
        ->setTouchable(false);
    portrait->setScale(scale);
    portrait->setPosition(corner);
    card->on(Events::kTouch, this, [this, row](const TouchEvent& touch) {
        if (touch.began()) tapPortrait(row);
    });
    mPortraits[keyOf(row[0], row[1])] = portrait;
    mCards[keyOf(row[0], row[1])] = card.get();
}

void PanelPVPEliteGroupSelect::addNode(int slot, Point centre) {
    Node node{slot, centre};
    for (const bool isBet : {true, false}) {
        auto* button = mTab->add(createButtonScene("UI_extreme_btn_0080000"), {});
        button->setPosition(centre.x - kNodeSide / 2, centre.y - kNodeSide / 2);
        Ref<Image> icon = createImage(isBet ? "UI_extreme_btn_0070000" : "loadFight0000");
        GlobalFunction::setPivot(icon.get());
        icon->setName("icon");
        icon->setTouchable(false);
        button->add(icon, {kNodeSide / 2, kNodeSide / 2});
        button->setName(concat(isBet ? "bet" : "replay", slot));
        if (isBet) {
            button->onTap(this, [this, slot] { tapBet(slot); });
            node.bet = button;
        } else {
            button->onTap(this, [this, slot] { tapReplay(slot); });
            button->setVisible(false);
            node.replay = button;
        }
    }
    mNodes.push_back(node);
}

void PanelPVPEliteGroupSelect::setNodeStates() {
    for (Node& node : mNodes) {
        const bool decided = node.slot < mBattles.size();
        node.replay->setVisible(decided);
        node.bet->setVisible(!decided);
        node.bet->setEnabled(Rules::entrantsOf(mUsers, mBattles, node.slot).has_value());
    }
}

void PanelPVPEliteGroupSelect::colourLines() {
    for (const Node& node : mNodes) {
        if (node.slot >= mBattles.size()) continue;
        const bool aWon = Rules::sideAWon(mBattles[node.slot]);
        const int round = Rules::roundOfSlot(node.slot);
        if (mShownTab == kFinalTab) {
            if (node.slot == 28) mPieces[aWon ? 0 : 1]->setYellow(true);
            if (node.slot == 29) mPieces[aWon ? 2 : 3]->setYellow(true);
            if (node.slot == 30) mCentre[aWon ? 0 : 1]->setYellow(true);
            continue;
        }
        const int index = node.slot - Rules::firstSlotOf(round) - (round == 0 ? 4 : round == 1 ? 2 : 1) * mShownTab;
        if (round == 0) mArms[2 * index + (aWon ? 0 : 1)]->setYellow(true);
        if (round == 1) mPieces[2 * index + (aWon ? 0 : 1)]->setYellow(true);
        if (round == 2) mCentre[aWon ? 0 : 1]->setYellow(true);
    }
}

void PanelPVPEliteGroupSelect::markBet() {
    discard(mBetLabel);
    const Value gamble = $useExtreme["gamble"];
    if (!gamble.isArray()) return;
    const Value on = gamble[2];
    const int row = TournamentView::rowOf(on[0], on[1]);
    if (row < 0) return;
    const int round = clockRound();
    const int tab = round >= kFirstFinalRound ? kFinalTab : row / 8;
    if (auto* tabButton = mTabBar->getActiveTabs(tab)) {
        mBetLabel = add<Container>();
        mBetLabel->setName("betLabel");
        addPlate(mBetLabel.get(), getLanguageStr(kBetOn), kBetColour, 0, tabButton->width());
        mBetLabel->setTouchable(false);
        mBetLabel->setPosition(kTabCorner.x + tabButton->x(), kTabCorner.y + tabButton->height() + 2);
    }
    const auto found = mPortraits.find(keyOf(on[0], on[1]));
    if (found != mPortraits.end()) {
        addPlate(found->second, getLanguageStr(kBetOn), kBetColour, 4)->setName("betOn");
    }
}

void PanelPVPEliteGroupSelect::computeLines() {
    discard(mLine1);
    discard(mLine2);
    mLine1 = add(make<QOZ_TimeStatus>("extreme_line1"), kLine1);
    mLine1->setName("line1");
    const auto phase = getExtremeTime();
    const auto again = [this] { whileAlive(this, [this] { computeLines(); })(); };
    if (!phase) {
        // Before the first cycle nothing ends, so nothing is computed again.
        mLine1->refresh(0, getLanguageStr(kOver));
        return;
    }
    const double left = (phase->end - nowMs()) / 1000;
    if (phase->time == "grant") {
        mLine1->refresh(0, getLanguageStr(kOver));
        mLine2 = add(make<QOZ_TimeStatus>("extreme_line2"), kLine2);
        mLine2->setName("line2");
        mLine2->refresh(left, getLanguageStr(kOver), getLanguageStr(kCycleLeft), again);
        return;
    }
    if (phase->time != "battle") {
        // Only in the second after a cycle turns, before the front page closes the bracket: there is no round to name.
        mLine1->refresh(0, getLanguageStr(kOver));
        return;
    }
    const int round = std::clamp(phase->timeNum, 0, Rules::kTournamentRounds - 1);
    mLine1->refresh(left, getLanguageStr(kOver), getLanguageStr(kRoundLeft, getLanguageStr(kRoundNames[round])), again);
    const int recordRound = TournamentView::recordRound();
    if (recordRound < 0) return;
    const auto window = getExtremeStartEndTime("battle", recordRound);
    if (!window) return;
    mLine2 = add(make<QOZ_TimeStatus>("extreme_line2"), kLine2);
    mLine2->setName("line2");
    const double now = nowMs();
    if (window->start <= now && window->team - now >= 1000) {
        mLine2->refresh((window->team - now) / 1000, "", getLanguageStr(kTeamLeft), again);
    } else if (window->start <= now && window->fans - now >= 1000) {
        mLine2->refresh((window->fans - now) / 1000, "", getLanguageStr(kFansLeft), again);
    } else {
        mLine2->refresh(0, getLanguageStr(kClosed));
    }
}

/// The bet nodes swell and shrink while bets are taken.
void PanelPVPEliteGroupSelect::pulse() {
    const auto phase = getExtremeTime();
    const int round = TournamentView::recordRound();
    const auto window = round >= 0 ? getExtremeStartEndTime("battle", round) : std::nullopt;
    const bool open = phase && phase->time == "battle" && window && window->start <= nowMs() && nowMs() < window->fans;
    for (Node& node : mNodes) {
        if (!node.bet->visible() || !node.bet->enabled()) continue;
        auto* icon = node.bet->childByName("icon");
        if (!icon) continue;
        if (!open) {
            icon->setScale(1);
            continue;
        }
        node.angle = std::fmod(node.angle + kPulseDegrees, 360);
        icon->setScale(1 + kPulseSwell * std::abs(std::sin(node.angle * std::numbers::pi / 180)));
    }
}

void PanelPVPEliteGroupSelect::tapBet(int slot) {
    const auto entrants = Rules::entrantsOf(mUsers, mBattles, slot);
    if (!entrants) return popAlert("", getLanguageStr(kNotYet));
    const Value sides = Value::array({entrants->first, entrants->second});
    const Value users =
        Value::array({Value::array({sides[0][0], sides[0][1]}), Value::array({sides[1][0], sides[1][1]})});
    // All three selections are set together, by the reply, so that a dropped repeat cannot mix two matches.
    SendServiceAMFFun::send_user_get_battle_users(
        Value::object({{"users", users}}),
        RecordHalf::keeping(
            [](const Value& reply, int round, const Value& match) {
                $tempExtremeBetLevel = round;
                $tempExtremeBetUser = match;
                $tempExtremeBetTeam = reply["data"];
            },
            Rules::roundOfSlot(slot), sides),
        drawOn(this, [](PanelPVPEliteGroupSelect&) { showPopUp(GlobalConstUIName::CENTER_PVP_EXTREMEBET); }));
}

void PanelPVPEliteGroupSelect::tapReplay(int slot) {
    const Value cpbId = mBattles[slot][3];
    if (!cpbId.exists()) return popError(getLanguageStr(kNoReplay), false, kNoReplayHero);
    int last = slot;
    for (int i = 0; i < mBattles.size(); ++i) {
        if (mBattles[i][3].looseEquals(cpbId)) last = i;
    }
    SendServiceAMFFun::send_user_get_combat_playback(
        Value::object({{"cpb_id", cpbId}, {"ebi", last}}), [](const Value& reply) { PanelPVPEliteView::re = reply; },
        drawOn(this, [](PanelPVPEliteGroupSelect&) { showPopUp(GlobalConstUIName::CENTER_PVP_EXTREVIEW); }));
}

void PanelPVPEliteGroupSelect::tapPortrait(const Value& row) {
    const Value users = Value::array({Value::array({row[0], row[1]})});
    SendServiceAMFFun::send_user_get_battle_users(
        Value::object({{"users", users}}),
        [](const Value& reply) {
            const Value first = reply["data"][0];
            $pvp_rival = Value::object({{"data", first["data"]}, {"name", first["name"]}, {"lv", first["lv"]}});
        },
        drawOn(this, [](PanelPVPEliteGroupSelect&) { showPopUp(GlobalConstUIName::EQUIP_FUN_CHANGE_PVP); }));
}

void PanelPVPEliteGroupSelect::refresh() {
    SendServiceAMFFun::send_user_get_my_extreme(
        {}, [](const Value& reply) { $useExtreme = reply["data"]; },
        drawOn(this, [](PanelPVPEliteGroupSelect& shown) { shown.onRecordChanged(); }));
}

void PanelPVPEliteGroupSelect::onRecordChanged() {
    discard(mBetLabel);
    mUsers = $useExtreme["battle_info"]["users"];
    mBattles = $useExtreme["battle_info"]["battles"];
    buildTab();
}

const ScreenTable kScreens{Screen::popUp<PanelPVPEliteGroupSelect>(GlobalConstUIName::CENTER_PVP_ELITEGROUPSELECT)};

}  // namespace
