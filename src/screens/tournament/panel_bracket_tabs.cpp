// How the tournament bracket's tabs are drawn: a group tab's eight players and seven nodes, the final tab's four group
// winners, the portraits, the nodes, the line pieces between them and the timelines above them.

#include "screens/tournament/panel_bracket.h"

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
using namespace TournamentBracket;

namespace {

constexpr MessageId kFans{90367};
constexpr MessageId kRoundLeft{90344}, kOver{90349}, kCycleLeft{90350};
constexpr MessageId kTeamLeft{90345}, kFansLeft{90346}, kClosed{90347};
// Indexed by the round clamped in computeLines, so the table needs an entry for each value from 0
// to kTournamentRounds - 1.
constexpr MessageId kRoundNames[] = {90343, 90342, 90341, 90340, 90339};

constexpr Point kLine1{40, 172};
constexpr Point kLine2{40, 200};
constexpr double kTop = 238;
constexpr double kRowStep = 118;
constexpr double kGroupScale = 0.8;
constexpr double kCardSide = HeroCard::RES_SIDE;
constexpr double kLeftCard = 26;
// Mirrors the left column: the scaled card ends 26 short of the 640 wide page, just as the left
// one starts 26 in.
constexpr double kRightCard = 640 - 26 - kCardSide * kGroupScale;
constexpr double kNodeSide = 60;
constexpr double kNameOverhang = 30;
constexpr double kLineWidth = 6;
/// The pieces into the centre node, between the nodes' edges; longer on the final tab.
constexpr double kGroupCentrePiece = 57;
constexpr double kFinalCentrePiece = 120;
constexpr Color kOwnColour = 0xFFCC33;

}  // namespace

// The bars are in tab coordinates, because a piece is added to the tab without a position of its
// own. Both looks are built from the same bars, so a change of colour only swaps which one is
// visible.
LinePiece::LinePiece(int round, const std::vector<Rect>& bars) {
    setTouchable(false);
    for (const bool yellow : {false, true}) {
        Container* look = add<Container>();
        // Round 0 in grey gives "UI_line_g_00000", round 1 in yellow "UI_line_y_10000"; the last
        // four zeros are a fixed ending.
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
    // Comes after the loop because setYellow uses both looks, and each must exist by then. A new
    // piece starts out grey.
    setYellow(false);
}

void LinePiece::setYellow(bool yellow) {
    mYellow->setVisible(yellow);
    mGrey->setVisible(!yellow);
}

/// Slots and places of a group tab's seven nodes: 1 to 4 beside the pairs, 5, 6 and 7 across the middle.
void PanelPVPEliteGroupSelect::buildGroup(int group) {
    // Group g owns the rows 8g to 8g + 7 of mUsers: the first four fill the left column from the
    // top, the next four the right. In group 1, i = 5 is row 13, second from the top on the right,
    // at y = 238 + 118 = 356.
    for (int i = 0; i < 8; ++i) {
        const bool left = i < 4;
        const double y = kTop + (i % 4) * kRowStep;
        addPortrait(mUsers[8 * group + i], {left ? kLeftCard : kRightCard, y}, kGroupScale);
    }
    const double card = kCardSide * kGroupScale;
    // Each arm is the left edge of a vertical bar with a gap of 4 to the card, hence the extra
    // kLineWidth taken off on the right.
    const double armLeft = kLeftCard + card + 4, armRight = kRightCard - 4 - kLineWidth;
    const double nodeLeft = 150, nodeRight = 490, centre = 320;
    // Node centres lie two half nodes plus the piece apart: 320 - 60 - 57 = 203 on the left and
    // 437 on the right. The gap from edge to edge is then 233 to 290, exactly the 57 of the piece.
    const double middleLeft = centre - kNodeSide - kGroupCentrePiece,
                 middleRight = centre + kNodeSide + kGroupCentrePiece;
    // Half way between the second and third card centres, so the upper and the lower pair node are
    // each one kRowStep away from it.
    const double middleY = kTop + 1.5 * kRowStep + card / 2;
    for (int pair = 0; pair < 4; ++pair) {
        const bool left = pair < 2;
        // Pairs 0 and 1 stand on the left and 2 and 3 on the right; pair % 2 picks the upper or
        // lower two rows. Pair 3 starts at row 2 of the right column, which is player 6 of the
        // group.
        const double topY = kTop + (2 * (pair % 2)) * kRowStep + card / 2;
        const double bottomY = topY + kRowStep;
        const double pairY = (topY + bottomY) / 2;
        const double armX = left ? armLeft : armRight;
        const double nodeX = left ? nodeLeft : nodeRight;
        // Round 0: from each player to the pair's node.
        const double stubFrom = left ? armX : nodeX + kNodeSide / 2;
        // On the right the stub runs from the node's edge to the far side of the arm, so
        // kLineWidth is added to close the corner.
        const double stubWidth = left ? nodeX - kNodeSide / 2 - armX : armX + kLineWidth - stubFrom;
        // The arms go in as upper, then lower player, pair by pair. The index 2 * pair + side
        // below relies on that order and on mArms being empty when the tab's build begins.
        mArms.push_back(mTab->add<LinePiece>(0, std::vector<Rect>{{armX, topY, kLineWidth, pairY - topY}}));
        mArms.push_back(mTab->add<LinePiece>(0, std::vector<Rect>{{armX, pairY, kLineWidth, bottomY - pairY}}));
        // Each player's first road is named by the player's row.
        for (const int side : {0, 1}) mArms[2 * pair + side]->setName(concat("road", 8 * group + 2 * pair + side));
        mTab->add<LinePiece>(0, std::vector<Rect>{{stubFrom, pairY - kLineWidth / 2, stubWidth, kLineWidth}});
        // Round 1: from the pair's node to the middle node of its side.
        const double middleX = left ? middleLeft : middleRight;
        const double fromX = left ? nodeX + kNodeSide / 2 : middleX;
        // The left bar runs half a line width past middleX to fill the corner with the vertical
        // bar: from 180 to 206, where that bar covers 200 to 206. The right bar starts at middleX,
        // already inside its vertical bar.
        const double width = left ? middleX - fromX + kLineWidth / 2 : nodeX - kNodeSide / 2 - middleX;
        // The upper pair's bar runs down to the middle and the lower pair's runs up, so the two
        // ends are sorted to keep the height positive.
        const double upper = std::min(pairY, middleY), lower = std::max(pairY, middleY);
        mPieces.push_back(
            mTab->add<LinePiece>(1, std::vector<Rect>{{fromX, pairY - kLineWidth / 2, width, kLineWidth},
                                                      {middleX - kLineWidth / 2, upper, kLineWidth, lower - upper}}));
        // Round 2: from the upper pair's side into the centre.
        if (pair % 2 == 0) {
            // Both pairs of a side share this stretch, so it is drawn once per side: pair 0 gives
            // the left entry of mCentre and pair 2 the right.
            const double from = left ? middleX + kNodeSide / 2 : centre + kNodeSide / 2;
            const double to = left ? centre - kNodeSide / 2 : middleX - kNodeSide / 2;
            mCentre.push_back(
                mTab->add<LinePiece>(2, std::vector<Rect>{{from, middleY - kLineWidth / 2, to - from, kLineWidth}}));
        }
        // Slots number the matches across the four groups: 0 to 15 for the pairs, 16 to 23 for the
        // middle nodes at the sides and 24 to 27 for the centres. Group 2 has 8 to 11, 20, 21 and
        // 26.
        addNode(4 * group + pair, {nodeX, pairY});
    }
    // The middle nodes come after the lines that end at their centres, so the buttons cover the
    // line ends. They enter mNodes from left to right, not in slot order.
    addNode(16 + 2 * group, {middleLeft, middleY});
    addNode(24 + group, {centre, middleY});
    addNode(17 + 2 * group, {middleRight, middleY});
}

void PanelPVPEliteGroupSelect::buildFinal() {
    const double card = kCardSide;
    // The two cards of a side stand 256 apart, at 258 and 514, and middleY falls half way between
    // their centres.
    const double topY = kTop + 20, bottomY = kTop + 2 * kRowStep + 40;
    const double middleY = (topY + bottomY + card) / 2;
    const double f2 = 320, f1 = f2 - kNodeSide - kFinalCentrePiece, f3 = f2 + kNodeSide + kFinalCentrePiece;
    for (int group = 0; group < Rules::kTournamentGroups; ++group) {
        const int slot = Rules::firstSlotOf(2) + group;
        const bool left = group < 2;
        const double x = left ? kLeftCard : 640 - kLeftCard - card;
        const double y = group % 2 == 0 ? topY : bottomY;
        // A group whose deciding match has no entry yet, or whose winner is not found among the
        // rows, leaves its place empty; its lines are drawn all the same.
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
        // One piece per group, in group order: across from the card to the node's column, then up
        // or down to middleY, where the node's button covers the end.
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
    // Slots 28 and 29 are the semi-finals at the sides and 30 the final between them, so mNodes
    // again runs from left to right.
    addNode(28, {f1, middleY});
    addNode(30, {f2, middleY});
    addNode(29, {f3, middleY});
    // In the grant phase the fans button takes the refresh button's corner. Setting mRefresh to
    // null after the disposal keeps a second build of this tab from disposing it twice or adding
    // another fans button.
    if (getExtremeTime() && getExtremeTime()->time == "grant" && mRefresh) {
        mRefresh->dispose();
        mRefresh = nullptr;
        mFans = add(createButton_normal(getLanguageStr(kFans)), kRefreshCorner);
        mFans->setName("fans");
        mFans->onTap(this, [this] {
            // Tested at the tap, not when the button is made, so it goes by the battles held at
            // that moment. Without an entry for the last slot the tap does nothing.
            if (mBattles.size() <= Rules::kTournamentSlots - 1) return;
            const Value champion = Rules::winnerOf(mBattles[Rules::kTournamentSlots - 1]);
            // The champion's uid and zone must be in the global before the pop-up is opened.
            $tempExtremeBetTeamDate = Value::object({{"uid", champion[0]}, {"zone", champion[1]}});
            showPopUp(GlobalConstUIName::CENTER_PVP_ELITEFANS);
        });
    }
}

void PanelPVPEliteGroupSelect::addPortrait(const Value& row, Point corner, double scale) {
    // A missing row draws nothing and leaves no entry in the portrait maps. In a proper row 0 is
    // the uid, 1 the zone, 2 the name and 3 the heroes, whose first entry supplies the card's
    // avatar.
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
    // The contents are laid out in full-size units and the whole container is scaled, so on a
    // group tab the overhang of 30 shows as 24.
    portrait->setScale(scale);
    portrait->setPosition(corner);
    // The handler captures the row by value, since the parameter is gone by the time of a touch.
    card->on(Events::kTouch, this, [this, row](const TouchEvent& touch) {
        if (touch.began()) tapPortrait(row);
    });
    // Keyed by uid and zone together, as a uid alone need not be unique between zones. The maps
    // hold plain pointers to children of mTab, so the entries must not outlive the tab.
    mPortraits[keyOf(row[0], row[1])] = portrait;
    mCards[keyOf(row[0], row[1])] = card.get();
}

void PanelPVPEliteGroupSelect::addNode(int slot, Point centre) {
    Node node{slot, centre};
    for (const bool isBet : {true, false}) {
        // Both buttons take the same square around the centre. Bet shows at first and replay
        // starts hidden, so the two must be switched together.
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
    // Stored by copy, so this has to follow the loop that fills in both button pointers.
    mNodes.push_back(node);
}

void PanelPVPEliteGroupSelect::computeLines() {
    // Both lines go first, because several paths below create only one of them and an old second
    // line would otherwise stay.
    discard(mLine1);
    discard(mLine2);
    mLine1 = add(make<QOZ_TimeStatus>("extreme_line1"), kLine1);
    mLine1->setName("line1");
    const auto phase = getExtremeTime();
    // Handed to the countdowns, so that one running out builds both lines anew from the phase then
    // in force.
    const auto again = [this] { whileAlive(this, [this] { computeLines(); })(); };
    if (!phase) {
        // Before the first cycle nothing ends, so nothing is computed again.
        mLine1->refresh(0, getLanguageStr(kOver));
        return;
    }
    // Schedule times are in milliseconds, the countdown takes seconds: an end 90500 ahead gives
    // 90.5.
    const double left = (phase->end - SendAndSelect::serverNowMs()) / 1000;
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
    const double now = SendAndSelect::serverNowMs();
    // A deadline counts only while at least a full second is left, and the team's is tried before
    // the fans'. With start 0, team 60000 and fans 120000, now = 30000 shows 30 seconds for the
    // team, 59500 shows 60.5 for the fans, and 119500 shows closed.
    if (window->start <= now && window->team - now >= 1000) {
        mLine2->refresh((window->team - now) / 1000, "", getLanguageStr(kTeamLeft), again);
    } else if (window->start <= now && window->fans - now >= 1000) {
        mLine2->refresh((window->fans - now) / 1000, "", getLanguageStr(kFansLeft), again);
    } else {
        // Also reached before the window starts. This text has no countdown to renew it; the one
        // on the first line rebuilds both.
        mLine2->refresh(0, getLanguageStr(kClosed));
    }
}
