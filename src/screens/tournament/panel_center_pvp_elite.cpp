// The arena hub's tournament tab: the last top four, the champion's blessings, sign-up and the way into the
// tournament's own screens. A one-second timer keeps it in step with the schedule.

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/global/web_pages.h"
#include "game/module/avatar.h"
#include "game/ports/top_bar.h"
#include "game/ui/game.h"
#include "game/ui/hero_card.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/render/filter.h"
#include "platform/scene/scene_events.h"
#include "rules/player_record.h"
#include "rules/tournament.h"
#include "screens/arenas/panel_center_pvp.h"
#include "screens/tournament/elite_head.h"
#include "screens/tournament/tournament_view.h"

using namespace GlobalData;
using GlobalFunction::createTextField;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kZonesLink{90335}, kHelpLink{90252}, kWindowsTitle{90253};
constexpr MessageId kAward{90249}, kBless{90250}, kBattleInfo{90251}, kApply{90255}, kSignedUp{90369};
constexpr MessageId kSignUpPhase{90351}, kSignUpEnds{90376}, kAuditionPhase{90352}, kBattlePhase{90353};
constexpr MessageId kGrantPhase{90354}, kNoPhase{90533};
// Indexed by the round clamped in getTermName, so it needs an entry for each value from 0 to
// kTournamentRounds - 1.
constexpr MessageId kRoundNames[] = {90355, 90343, 90342, 90340, 90339};
constexpr MessageId kWindowToCome{90300}, kWindowOpen{90301}, kWindowOver{90302};
constexpr MessageId kNoChampion{90297}, kOutsideWindows{90298}, kBlessedAlready{90303}, kLevelTooLow{90318};
constexpr MessageId kReallyApply{90258}, kNotTakingPart{90338}, kAuditionsLeft{90299}, kBlessedChampion{90358};
constexpr MessageId kZonesTaking{90402}, kNextStart{90360};

constexpr char kAwardBtn[] = "awardBtn";
constexpr char kBlessBtn[] = "blessBtn";
constexpr char kApplyBtn[] = "applyBtn";
constexpr char kBattleInfoBtn[] = "battleinfoBtn";
constexpr char kApplyHero[] = "A_2009_5";
constexpr char kExtremeBadge[] = "UI_extreme_bg_0040000";
// Position in the config's "start_lv" list, not a level itself; clickHandler reads the required
// level from there.
constexpr int kSignUpLevelEntry = 16;
constexpr double kSecond = 1;
using Clock::kMinuteMs;
constexpr double kPageTop = 113;
constexpr double kCardWidth = EliteHead::kCardWidth;
constexpr Color kOpenColour = 0xFFFFFF, kClosedColour = 0x808080, kPhaseColour = 0xFFCC66;
constexpr Size kPhasePlatePad{8, 4};
constexpr double kPhasePlateAlpha = 0.85;

Value config() {
    return $mConfig_simple["extreme"];
}

std::string clientPhase() {
    // An empty string stands for no phase at all. This is the phase by the schedule and clock,
    // whereas $useExtreme["phase"] is the one from the last reply; the two can differ for a while
    // around a change.
    const auto phase = GlobalFunction::getExtremeTime();
    return phase ? std::string(phase->time) : std::string();
}

bool isOwnZone(const Value& zone) {
    // Compared as text, so it does not matter whether a reply carries the zone as a number or a
    // string.
    return zone.text() == $userData()["zone"].text();
}

/// A window's line: its message with the start and end hours and minutes.
std::string windowText(MessageId message, const Rules::BlessWindow& w) {
    return getLanguageStr(message, w.startHour, Rules::windowMinute(w.startMinute), w.endHour,
                          Rules::windowMinute(w.endMinute));
}

}  // namespace

PanelCenterPVP::JoinMark PanelCenterPVP::isJoinGame() {
    // isF tells that the tournament is on for this player's side, by status 1, and gates the right
    // button and phase text. isBless tells that a last top four exists, and gates the portraits
    // and the blessing.
    return {$useExtreme["status"].integer() == 1, $useExtreme["grant_data"].isArray()};
}

// Goes by the schedule, not by the last reply. Both audition phases share one text, and any phase
// not tested for ends up with the grant text.
std::string PanelCenterPVP::getTermName() {
    const auto phase = GlobalFunction::getExtremeTime();
    if (!phase) return " " + getLanguageStr(kNoPhase);
    if (phase->time == "signup") {
        return getLanguageStr(kSignUpPhase) + getLanguageStr(kSignUpEnds, Tools::dateFormat(phase->end));
    }
    if (phase->time == "audition" || phase->time == "select_aud") return getLanguageStr(kAuditionPhase);
    if (phase->time == "battle") {
        // Keeps a round number outside the schedule's range from reading past kRoundNames.
        const int round = std::clamp(phase->timeNum, 0, Rules::kTournamentRounds - 1);
        return getLanguageStr(kBattlePhase) + " " + getLanguageStr(kRoundNames[round]);
    }
    return " " + getLanguageStr(kGrantPhase);
}

// Removing the old timer first means there is at most one, however often this is called.
void PanelCenterPVP::startTimer_Extreme() {
    delTimer_Extreme();
    updateTimer = every(this, kSecond, [this] { onTimerHandler(); });
}

void PanelCenterPVP::delTimer_Extreme() {
    if (Animation* timer = updateTimer.get()) AnimationClock::main().remove(timer);
    // A null timer also tells reExtreme that the page is no longer live, so a late reply draws
    // nothing.
    updateTimer = nullptr;
    // A request may still be unanswered when the timer goes. Without this reset the next timer's
    // ticks would keep waiting for it.
    recMsg = true;
}

void PanelCenterPVP::startPVPExtreme() {
    // Holds the ticks back while the request is under way, so they do not send another each
    // second. reExtreme or delTimer_Extreme lifts it.
    recMsg = false;
    SendServiceAMFFun::send_user_get_my_extreme(
        {},
        [](const Value& reply) {
            // Storing the record uses only globals and no panel, which is why it is apart from the
            // drawing callback. The whole record is replaced, so it must be in place before
            // reExtreme reads the phase.
            $useExtreme = reply["data"];
            if ($useExtreme["phase"].text() != "signup")
                $mEventDispatcher->dispatch(MainEvent::UPDATE_EXTREME_UPDATETIME);
        },
        drawOn(this, &PanelCenterPVP::reExtreme));
}

void PanelCenterPVP::reExtreme() {
    // The reply is kept in the record; the page is built from it only while its tab is shown and its timer runs.
    if (tabBarSelectedIndex != kTournament || !updateTimer) return;
    // Lifted even if the phases disagree below. In that case no page is built, and the next tick
    // finds the same mismatch and asks again, so the page appears once reply and clock agree.
    recMsg = true;
    if (clientPhase() == $useExtreme["phase"].text()) {
        // Clears a box that may still be standing, so that two never lie on top of each other.
        delPVP_elite();
        setPVP_elite();
    }
}

// The heartbeat of the tab: each tick compares the record with the clock, and a difference takes
// the page down and requests a new record, from which reExtreme builds it again. With no
// difference only the blessing windows are checked.
void PanelCenterPVP::onTimerHandler() {
    if (!recMsg) return;
    const auto phase = GlobalFunction::getExtremeTime();
    const std::string client = phase ? std::string(phase->time) : std::string();
    const std::string held = $useExtreme["phase"].text();
    if (held != client) {
        // The step from grant to sign-up is the turn of a cycle, so a pop-up still open would show
        // the tournament just ended.
        if (held == "grant" && client == "signup") game().closePopForPanel();
        delPVP_elite();
        return startPVPExtreme();
    }
    // The phase is called "battle" through several rounds, so the name alone misses a new one: a
    // record with round 1 against a clock at round 2 is fetched again. Here phase is not empty,
    // because client could not be "battle" otherwise.
    if (client == "battle" && $useExtreme["phase_data"][0].integer() != phase->timeNum) {
        delPVP_elite();
        return startPVPExtreme();
    }
    // While a reply is awaited or the phases disagree there is no box, and so no texts to bring up
    // to date.
    if (mBox_elite) chechToBlessTime();
}

void PanelCenterPVP::chechToBlessTime() {
    // Crossing into a window or out of it, by however much the clock has moved.
    const int stage =
        static_cast<int>(Rules::BlessSchedule(config()["grant_gift"]).stageAt(SendAndSelect::serverNowMs()));
    // The texts are rebuilt only when the stage changes, not at each tick. A mBlessStage of -1
    // matches no stage drawn so far and forces a redraw.
    if (stage != mBlessStage) setTime();
}

void PanelCenterPVP::setPVP_elite() {
    // Taken once per build and kept: setTime at the end of this method and clickHandler later both
    // go by this mark, so it has to be set first.
    mark = isJoinGame();
    const std::string phase = $useExtreme["phase"].text();
    const bool signedUp = $useExtreme["is_signup"].truthy();
    const bool isApply = mark.isF && phase == "signup";
    const double bottom = $center_height;

    mBox_elite = make<Container>();
    mBox_elite->setName("elite");
    // Index 0 puts the page beneath the panel's other children.
    addChildAt(mBox_elite, 0);
    auto background = GlobalFunction::createImage(GlobalConstUIName::PIC_EXTREME_BG_0);
    // Centred across and set on the bottom edge, so a picture larger than the stage loses its
    // sides and top rather than its floor.
    mBox_elite->add(background, {($mStageWidth - background->width()) / 2, bottom - background->height()})
        ->setTouchable(false);

    const GlobalFunction::HelpLink zones = GlobalFunction::get_HelpLink(getLanguageStr(kZonesLink));
    zones.ui->setName("zonesLink");
    mBox_elite->add(zones.ui, {20, kPageTop + 10});
    zones.ui->onTouchEnded(this, [this] { tapZones(); });
    const GlobalFunction::HelpLink help = GlobalFunction::get_HelpLink(getLanguageStr(kHelpLink));
    help.ui->setName("helpLink");
    // The link's own width is subtracted, so its right end keeps the same margin of 20 as the
    // zones link has on the left, whatever the language.
    mBox_elite->add(help.ui, {$mStageWidth - 20 - help.w, kPageTop + 10});
    help.ui->onTouchEnded(this, [] { GlobalFunction::popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_EXTREME); });

    // The blessing windows, at the bottom.
    const double panelHeight = 80;
    const double panelTop = bottom - panelHeight - 8;
    mBox_elite
        ->add(
            GlobalFunction::createScale9Image("UI_bg_9slice_4_0000", $mStageWidth - 20, panelHeight, {30, 30, 30, 30}),
            {10, panelTop})
        ->setTouchable(false);
    auto* title =
        mBox_elite->add(createTextField($mStageWidth - 40, 28, getLanguageStr(kWindowsTitle), {}, 18, kPhaseColour),
                        {20, panelTop + 8});
    title->setHAlign(HAlign::center);
    title->setTouchable(false);
    // Left empty here; setTime fills it in at the end of the build and again at each change of
    // stage.
    mBlessTexts = make<Container>();
    mBlessTexts->setName("windows");
    mBox_elite->add(mBlessTexts, {0, panelTop + 42});

    const double buttonTop = panelTop - 70;
    auto* award = mBox_elite->add(make<QOZ_Scale9Button>(getLanguageStr(kAward), 150, 56), {20, buttonTop});
    award->setName(kAwardBtn);
    award->onTap(this, [this] { clickHandler(kAwardBtn); });
    mAwardTag = GlobalFunction::getTagPopTip($useExtreme["gifts_count"].integer(), false);
    mAwardTag->setName("awardTag");
    // Set over the award button's upper right corner: 14 in from its right edge and 6 above its
    // top.
    mBox_elite->add(mAwardTag, {20 + 150 - 14, buttonTop - 6});

    mBtn_bless =
        mBox_elite->add(make<QOZ_Scale9Button>(getLanguageStr(kBless), 170, 56), {($mStageWidth - 170) / 2, buttonTop});
    mBtn_bless->setName(kBlessBtn);
    if (MainConfig::$isEnglish) mBtn_bless->setFontSize(20);
    mBtn_bless->showGlow();
    mBtn_bless->onTap(this, [this] { clickHandler(kBlessBtn); });

    // Without isF the label is that of applying, though the button is disabled further down. With
    // it, phases other than sign-up give the battle info, and during sign-up the label depends on
    // whether the player has signed up.
    const MessageId rightLabel = !mark.isF ? kApply : phase != "signup" ? kBattleInfo : signedUp ? kSignedUp : kApply;
    mBtn_right = mBox_elite->add(make<QOZ_Scale9Button>(getLanguageStr(rightLabel), 150, 56),
                                 {$mStageWidth - 20 - 150, buttonTop});
    // The name chooses the branch in clickHandler and is apart from the label: a player already
    // signed up sees the signed-up label, but during sign-up the button still leads to the apply
    // branch.
    const std::string rightName = isApply ? kApplyBtn : kBattleInfoBtn;
    mBtn_right->setName(rightName);
    mBtn_right->onTap(this, [this, rightName] { clickHandler(rightName); });

    // The last top four: the champion on top, the second below, the third and fourth left and right of it.
    const Value top = $useExtreme["grant_data"];
    if (mark.isBless) {
        const Point places[] = {{$mStageWidth / 2, kPageTop + 40},
                                {$mStageWidth / 2, kPageTop + 290},
                                {$mStageWidth / 2 - 205, kPageTop + 290},
                                {$mStageWidth / 2 + 205, kPageTop + 290}};
        // The list may hold fewer than four, and entries past the fourth have no place. Each head
        // is centred on its point by half its width, the champion's being 130 wide.
        for (int place = 0; place < std::min(top.size(), 4); ++place) {
            auto head = make<EliteHead>(top[place], place);
            const double width = place == 0 ? 130 : kCardWidth;
            mBox_elite->add(head, {places[place].x - width / 2, places[place].y});
        }
        if (top.size() > 0 && isOwnZone(top[0]["zone"])) {
            mBox_elite->add(GlobalFunction::createImage(kExtremeBadge), {20, kPageTop + 44})->setName("ownZone");
        }
    }

    if (mark.isF) {
        // Room for three lines, which the sign-up's end takes in English.
        const double width = 200, height = 60;
        Ref<TextField> phaseText =
            createTextField(width, height, Tools::formatLine(getTermName()), {}, 14, kPhaseColour);
        phaseText->setName("phase");
        phaseText->setHAlign(HAlign::center);
        // Bottom alignment keeps a text of one or two lines close above the button instead of at
        // the top of the space for three.
        phaseText->setVAlign(VAlign::bottom);
        phaseText->setTouchable(false);
        // Light letters over the bright sky of the arena's picture need a dark rim to be read.
        phaseText->setFilter(Filter::glow(0x000000, 1, 3, 3));
        // The field is 50 wider than the button, so it starts 25 to the left of it, which centres
        // the text on the button.
        const Point at{$mStageWidth - 20 - 150 + (150 - width) / 2, buttonTop - height - 2};
        // The lines stand over the pale stone of the arena's floor too, so a dark plate lies under them.
        const Rect lines = phaseText->textBounds();
        auto* plate = mBox_elite->add(
            GlobalFunction::createScale9Image("UI_bg_9slice_4_0000", lines.width + 2 * kPhasePlatePad.width,
                                              lines.height + 2 * kPhasePlatePad.height, {30, 30, 30, 30}),
            {at.x + lines.x - kPhasePlatePad.width, at.y + lines.y - kPhasePlatePad.height});
        plate->setTouchable(false);
        plate->setAlpha(kPhasePlateAlpha);
        mBox_elite->add(phaseText, at);
    }

    const std::string client = clientPhase();
    // Only a player who has not signed up is shut out, and only during the auditions. In the
    // battle and grant phases the same player may go in and look at the bracket.
    const bool rightEnabled = mark.isF && !(!signedUp && (client == "audition" || client == "select_aud"));
    if (!mark.isBless) mBtn_bless->setEnabled(false);
    mBtn_right->setEnabled(rightEnabled);
    if (rightEnabled && isApply && !signedUp) {
        mBtn_right->showGlow();
    } else {
        mBtn_right->clearGlow();
    }
    // Last, because it needs the mark, the blessing button and the text container made above; it
    // also decides whether that button stays enabled.
    setTime();
}

void PanelCenterPVP::delPVP_elite() {
    // These handles point into the box, so they are cleared along with it. afterSignUpdate,
    // update_tag and reBless test them for null to tell that the page is gone.
    mBtn_bless = nullptr;
    mBtn_right = nullptr;
    mAwardTag = nullptr;
    mBlessTexts = nullptr;
    discard(mBox_elite);
    // No stage is drawn any more, so the next comparison in chechToBlessTime cannot match by
    // chance.
    mBlessStage = -1;
}

void PanelCenterPVP::setTime() {
    if (!mBox_elite) return;
    const Rules::BlessSchedule schedule(config()["grant_gift"]);
    const double now = SendAndSelect::serverNowMs();
    const Rules::BlessStage stage = schedule.stageAt(now);
    // Remembered for chechToBlessTime, which calls here again once the stage differs.
    mBlessStage = static_cast<int>(stage);
    const Rules::BlessWindow first = schedule.window(0, now), second = schedule.window(1, now);

    using Rules::BlessStage;
    // Over the day the pair of lines reads: to come and to come, open and to come, over and to
    // come between the windows, over and open, then over and over.
    const MessageId firstText = stage == BlessStage::before  ? kWindowToCome
                                : stage == BlessStage::first ? kWindowOpen
                                                             : kWindowOver;
    const MessageId secondText = stage == BlessStage::second  ? kWindowOpen
                                 : stage == BlessStage::after ? kWindowOver
                                                              : kWindowToCome;
    // Called many times on the same container, so the old lines must go before the new ones are
    // added.
    mBlessTexts->removeChildren();
    const double half = ($mStageWidth - 60) / 2;
    auto* left = mBlessTexts->add(createTextField(half, 28, windowText(firstText, first), {}, 18,
                                                  firstText == kWindowOpen ? kOpenColour : kClosedColour),
                                  {30, 0});
    left->setName("window0");
    left->setTouchable(false);
    auto* right = mBlessTexts->add(createTextField(half, 28, windowText(secondText, second), {}, 18,
                                                   secondText == kWindowOpen ? kOpenColour : kClosedColour),
                                   {30 + half, 0});
    right->setName("window1");
    right->setHAlign(HAlign::right);
    right->setTouchable(false);

    // Without a champion there is nobody to bless, whatever the hour.
    if (!mark.isBless) return mBtn_bless->setEnabled(false);
    first_status = stage == BlessStage::first;
    second_status = stage == BlessStage::second;
    if (!first_status && !second_status) return mBtn_bless->setEnabled(false);
    // Inside a window the player's own record decides, asked with the index of that window, 0 or
    // 1, so the two windows are judged separately.
    mBtn_bless->setEnabled(
        Rules::mayBless($userData()[PlayerRecord::records][PlayerRecord::extreme_grant], first_status ? 0 : 1));
}

void PanelCenterPVP::clickHandler(std::string_view name) {
    using namespace GlobalFunction;
    if (name == kAwardBtn) return showPopUp(GlobalConstUIName::CENTER_PVP_ELITEAWARD);
    if (name == kBlessBtn) {
        // The order gives the right reason: the button is disabled for want of a champion, outside
        // the windows or after a blessing. With the first two ruled out, a disabled button means
        // the blessing has been given.
        if (!mark.isBless) return popAlert("", getLanguageStr(kNoChampion));
        if (!blessWindowOpen()) return popAlert("", getLanguageStr(kOutsideWindows));
        if (!mBtn_bless->enabled()) return popAlert("", getLanguageStr(kBlessedAlready));
        SendServiceAMFFun::send_user_get_extreme_grant(
            {},
            [](const Value& reply) {
                // Works on the player's data alone, so it does not need the page. The new record
                // is what setTime reads when it next decides on the button.
                const Value data = reply["data"];
                PlayerRecord::storeIfFits($userData().ensureObject(PlayerRecord::records), PlayerRecord::extreme_grant,
                                          data["record_extreme_grant"]);
                PlayerRecord::storeIfFits($userData().ensureObject(PlayerRecord::attrs), PlayerRecord::energy_extra,
                                          data["attr_energy_extra"]);
                topBar().updateEn(data["energy"]);
            },
            drawOn(this, &PanelCenterPVP::reBless));
        return mBtn_bless->showGlow();
    }
    if (name == kApplyBtn) {
        const int level = $mConfig_simple["start_lv"][kSignUpLevelEntry].integer();
        // The required level itself is enough: with 30 in the config, a player at 29 is turned
        // away and one at 30 goes on.
        if ($mUserData[PlayerRecord::lv].integer() < level) return popAlert("", getLanguageStr(kLevelTooLow, level));
        // Set before the question is asked, since the line-up can open as soon as the player says
        // yes.
        $tempIsApplyorChangeTeam = false;
        DialogOptions options = askTo([] { showPopUp(GlobalConstUIName::CENTER_PVP_EXTREMEBATTLE); });
        options.res = kApplyHero;
        // Yes opens the line-up.
        askAhead(GlobalConstUIName::CENTER_PVP_EXTREMEBATTLE);
        return popAlert("", Tools::formatLineX(getLanguageStr(kReallyApply), GlobalTextStyle::COLOR_W_Y_Y_G),
                        std::move(options));
    }
    if (name == kBattleInfoBtn) {
        if (!mark.isF) return popAlert("", getLanguageStr(kNotTakingPart));
        const std::string phase = $useExtreme["phase"].text();
        if (phase == "battle" || phase == "grant") {
            // Puts the bracket back to the first tab, instead of the one left in the global from
            // an earlier visit.
            $extreme_groupIndex = 0;
            return showPopUp(GlobalConstUIName::CENTER_PVP_ELITEGROUPSELECT);
        }
        if (phase == "audition" || phase == "select_aud") {
            if ($useExtreme["is_signup"].truthy()) return showPopUp(GlobalConstUIName::CENTER_PVP_ELITESELECT);
            const auto selection = getExtremeStartEndTime("select_aud");
            // Cut off at zero, so a selection that ended a moment ago does not show a negative
            // time; a schedule without the phase also counts as zero. timeFormatAll is given
            // seconds, hence the division.
            const double left = selection ? std::max(0.0, selection->end - SendAndSelect::serverNowMs()) : 0;
            return popAlert("",
                            Tools::formatLineX(getLanguageStr(kAuditionsLeft, Tools::timeFormatAll(left / 1000, false)),
                                               GlobalTextStyle::COLOR_W_Y_R_Y));
        }
    }
}

void PanelCenterPVP::reBless(const Value&) {
    // The page may have been taken down by a tick while the request was out. The button is
    // disabled at once, because setTime runs again only at a change of stage or a rebuild.
    if (mBtn_bless) mBtn_bless->setEnabled(false);
    const Value champion = $useExtreme["grant_data"][0];
    // The amount depends on whether the champion comes from the player's own zone.
    const int energy = Rules::BlessSchedule(config()["grant_gift"]).energy(isOwnZone(champion["zone"]));
    const AwardView view = GlobalFunction::getAwardByType("energy", Value(energy));
    std::string text = view.msg;
    std::string hero;
    const Value first = champion["data"][0];
    // Without a hero in the champion's data the award shows the plain energy text and no portrait;
    // with one, the champion's name is put in front.
    if (first.isArray() && first.size() > 0) {
        // The name is literal text in the card's markup.
        text = getLanguageStr(kBlessedChampion, GlobalLanguageStr::escaped(champion["name"])) + view.msg;
        hero = first[0].text();
    }
    GlobalFunction::popAward({.type = "energy", .msg = text, .item = Value(energy), .addMsg = false, .avatarId = hero});
}

void PanelCenterPVP::tapZones() {
    const Value zones = $useExtreme["my_zone_list"];
    // The list is there only if the record carries it. Otherwise the player is told when the next
    // sign-up starts.
    if (zones.isArray()) {
        std::string html = Tools::formatLineX(getLanguageStr(kZonesTaking), GlobalTextStyle::COLOR_G_G_R_R);
        for (const Value& zone : zones.elements()) {
            // Zone names are escaped before they join the markup, so that a character special to
            // it shows as a letter and cannot break the lines that follow.
            const std::string name = escapeMarkup(TournamentView::zoneName(zone));
            html += "\n" +
                    Tools::formatLineX(name, isOwnZone(zone) ? GlobalTextStyle::COLOR_DR : GlobalTextStyle::COLOR_DG);
        }
        return GlobalFunction::popInforAlert(getLanguageStr(kZonesLink), html, true);
    }
    const auto signup = GlobalFunction::getExtremeStartEndTime("signup");
    // The next sign-up is this one's start plus a full cycle. The cycle is configured in minutes:
    // 10080 of them times kMinuteMs are 604800000 milliseconds, or seven days.
    const double next = signup ? signup->start + config()["time"]["cycle"].number() * kMinuteMs : 0;
    GlobalFunction::popAlert("", getLanguageStr(kNextStart, Tools::dateFormat(next)));
}

void PanelCenterPVP::afterSignUpdate() {
    if (!mBox_elite || !mBtn_right) return;
    // Changes the label in place without a rebuild. The button keeps its name and handler, so a
    // tap still goes to the branch chosen when it was made.
    mBtn_right->setText(getLanguageStr(kSignedUp));
    mBtn_right->clearGlow();
}

void PanelCenterPVP::update_tag() {
    if (!mBox_elite || !mAwardTag) return;
    // Read before the old tag is discarded, so the new one lands on the same corner without
    // repeating the layout of setPVP_elite.
    const Point at = mAwardTag->position();
    discard(mAwardTag);
    mAwardTag = GlobalFunction::getTagPopTip($useExtreme["gifts_count"].integer(), false);
    mAwardTag->setName("awardTag");
    mBox_elite->add(mAwardTag, at);
}
