// The guild war tab: where the week's war stands, counted down from the settings and the server's clock, and the
// ways into the war's schedule, ranking, prizes and reports.

#include <cmath>

#include "game/global/app_state.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/message_id.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/web_pages.h"
#include "game/ports/guide.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "rules/guild_times.h"
#include "screens/guild/guild_pages.h"
#include "screens/guild/guild_record.h"
#include "screens/guild/war/war_view.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kGuildEntries{97912}, kMemberEntries{97913}, kNextRound{97914}, kNextWar{97915};
constexpr MessageId kPrizes{97764}, kRanking{20469}, kSchedule{97773}, kReports{97774}, kHelp{97851};

// Size shared by the three buttons along the foot of the tab. The schedule button in the middle
// has its own 150 by 80.
constexpr Size kButton{130, 60};
constexpr double kButtonsInset = 40;
// Serves both as the length of one fade and as the wait between two fades, so changing it slows or
// quickens the whole pulse evenly.
constexpr double kPulseSeconds = 1;
constexpr double kCountdownY = 14;
constexpr Color kHelpInk = 0x111111;
constexpr double kHelpSize = 20;
constexpr double kBackFromReplaySeconds = 0.02;
/// The clouds swirl round this point of the screen, below the tabs' strip.
constexpr Point kCloudsOnScreen{10, 440};
// Where the tab's own top edge lies on the screen. It is subtracted from a screen height to get a
// height inside the tab.
constexpr double kBodyTopOnScreen = 62;

Value colour(double r, double g, double b, double a) {
    return Value::object({{"r", r}, {"g", g}, {"b", b}, {"a", a}});
}

/// The two particle clouds of the ring, red while the war runs and blue otherwise: a slow ring of flames and, behind
/// it, a wider swirl of stars.
void addClouds(Container* tab, bool running, double centreX) {
    // The x of kCloudsOnScreen is an offset from the tab's centre, while its y is a screen height:
    // 440 - 62 puts the clouds at 378 inside the tab.
    const Point at{centreX + kCloudsOnScreen.x, kCloudsOnScreen.y - kBodyTopOnScreen};
    const Value stars = Value::object(
        {{"id", "p19"},
         {"xml", "px08"},
         {"rate", 0.5},
         {"st", 200},
         {"scy", 1.5},
         {"ep", Value::object({{"bfs", 3},
                               {"bfd", 13},
                               {"maxr", 90},
                               {"maxrv", 60},
                               {"minr", 0},
                               {"minrv", 0},
                               {"s1", 30},
                               {"s1v", 8},
                               {"s2", 0},
                               {"s2v", 0.2},
                               {"rps", 9},
                               {"rpsv", 0},
                               {"maxp", 150}})},
         {"ec", running ? Value::object({{"co1", colour(1, 0, 0, 0)}, {"co2", colour(0, 0, 0, 0.7)}})
                        : Value::object({{"co1", colour(0, 0.3, 1, 0)}, {"co2", colour(1, 1, 1, 0.7)}})}});
    const Value flames = Value::object(
        {{"id", "p05"},
         {"xml", "px08"},
         {"rate", 0.3},
         {"st", 200},
         {"scy", 1},
         {"ep", Value::object({{"bfs", 3},
                               {"bfd", 1},
                               {"maxr", 120},
                               {"maxrv", 60},
                               {"minr", 14},
                               {"s1", 300},
                               {"s1v", 100},
                               {"s2", 0},
                               {"s2v", 0},
                               {"r2v", 8},
                               {"rps", 8},
                               {"rpsv", 0},
                               {"maxp", 50},
                               {"life", 20}})},
         {"ec", running ? Value::object({{"co1", colour(1, 0.5, 0.5, 0.1)}, {"co2", colour(0.1, 0.1, 0.1, 0.8)}})
                        : Value::object({{"co1", colour(0, 0.2, 0.5, 0.1)}, {"co2", colour(0.1, 0.1, 0.1, 0.8)}})}});
    // Added back to front, so that the flames stand before the stars.
    for (const Value& keys : {stars, flames}) {
        // The effect may come back null, so the name is set only on a cloud that was really made.
        if (DisplayObject* cloud = DisplayTools::addEffectOne(Effect(keys).at(at).in(tab))) {
            cloud->setName("war_cloud");
        }
    }
}

// Works the timetable out afresh from the settings and the server's clock on each call. Nothing is
// cached, so a caller that runs later, such as a restarted countdown, sees the step in force by
// then.
Rules::GuildWarTimetable timetableNow() {
    const auto timing = Rules::GuildWarTiming::fromTable(Guild::settings()["the_guild_pvp"]["time"]);
    return Rules::guildWarTimetable(timing, SendAndSelect::serverNowMs());
}

constexpr std::string_view kWarGuideDue = "10";
constexpr Point kScheduleHand{337, 551};
constexpr Point kWarTabHand{198, 154};

// Adds the guide's arrowhead at a point of the overlay, but only when the guide has reached the
// war's step and sign-up is open at this moment. The guide is asked first, so the timetable is not
// built for players whose guide is elsewhere.
void pointAtWar(Point at) {
    if (guide().checkGuildFight() != kWarGuideDue) return;
    if (!Rules::isGuildWarSignUp(timetableNow(), SendAndSelect::serverNowMs())) return;
    overlay().addArrowhead(at.x, at.y);
}

// Everything is built once in the constructor. Afterwards only the countdown renews itself,
// through restartCountdown(), and the buttons ask the server and open a screen with its reply.
class GuildWarTab : public Container {
public:
    explicit GuildWarTab(Size area);

private:
    void addPictures(bool running, Size area);
    void restartCountdown();
    void addButton(MessageId label, const char* name, double x, double y, const char* screenId);
    /// Every way into the war asks the server first; a player who has left the guild goes back to its first tab.
    template <const char* screenId>
    void openWith(const Value& reply) {
        // leftGuild() has already told the player and sent the guild screen back when it gives
        // true, so nothing more is opened then. Otherwise the whole reply becomes the data of the
        // screen.
        if (!GuildWar::leftGuild(reply)) showPopUp(screenId, reply);
    }
    // Sends a request that needs no parameters and hands its reply to one of the openWith()
    // members, each of which stands for one screen.
    template <class Operation>
    void askFor(const Operation& operation, void (GuildWarTab::*opened)(const Value&)) {
        operation(Value::object(), {}, drawOn(this, opened));
    }

    // Set in the constructor before the first restartCountdown(), which uses it without a check.
    QOZ_TimeStatus* mCountdown = nullptr;
};

GuildWarTab::GuildWarTab(Size area) {
    setName("guild_war");
    const Rules::GuildWarTimetable table = timetableNow();
    pointAtWar(kScheduleHand);
    // Added before the countdown and the buttons, so that these stand in front of the pictures.
    // The red or blue look is chosen here once, from the state of the war at the build.
    addPictures(table.isRunning(SendAndSelect::serverNowMs()), area);

    auto countdown =
        make<QOZ_TimeStatus>("GuildFight", std::function<void(double)>{}, std::function<void(int)>{}, false);
    countdown->setName("war_countdown");
    mCountdown = add(countdown, {14, kCountdownY});
    restartCountdown();

    // The row of buttons ends 12 above the foot of the tab: in an area 600 high it starts at 600 -
    // 60 - 12 = 528.
    const double y = area.height - kButton.height - 12;
    addButton(kPrizes, "reward", kButtonsInset, y, PANEL_GVG_PRIZES);
    // Centred between the outer two. In an area 640 wide the buttons start at 40, 255 and 470,
    // which leaves 85 between neighbours.
    addButton(kRanking, "rank", (area.width - kButton.width) / 2, y, PANEL_GUILD_RANKLIST);
    addButton(kReports, "chack", area.width - kButtonsInset - kButton.width, y, PANEL_LOOK_LOGBUCH);
    auto schedule = make<QOZ_Scale9Button>(getLanguageStr(kSchedule), 150, 80, QOZ_Scale9Button::BUTTON_NULL);
    schedule->setName("schedule");
    schedule->setFontColor(0xFFFFFF);
    schedule->label()->setFilter(getShadowFilters());
    // Half of the button's 150 by 80 is taken off on each axis, so it sits on the middle of the
    // ring. A change of its size must be carried into these numbers.
    add(schedule, {(area.width - 150) / 2, area.height / 2 - 40})->onTap(this, [this] {
        // Sent directly because this request takes {} as its first argument, where askFor() passes
        // an empty object. The reply goes through openWith() like the others.
        SendServiceAMFFun::send_user_show_war_data({}, {},
                                                   drawOn(this, &GuildWarTab::openWith<PANEL_GUILDFIGHT_SCHEDULE>));
    });

    const HelpLink rules = get_HelpLink(getLanguageStr(kHelp), kHelpInk, kHelpSize);
    rules.ui->setName("guild_help");
    // Placed from the right edge by the link's measured width, as the text's length varies with
    // the language. With an area of 640 and a link of 100 it starts at 520, and the paper behind
    // it covers 512 to 632.
    const Point at{area.width - rules.w - 20, kCountdownY};
    // The link's dark ink stands on a slip of paper.
    add(createScale9Image("UI_guild_bg_2_0000", rules.w + 20, 36, {40, 30, 210, 50}), {at.x - 8, at.y - 3})
        ->setTouchable(false);
    add(rules.ui, at)->onTouchEnded(this, [] { popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_GUILD_BATTLE); });

    if ($userGuild["guildFight_gameStart"]) {
        // Back from a replay the reports open again, once the tab stands.
        after(this, kBackFromReplaySeconds, [this] {
            // Erased before the request goes out, so the reports reopen once for each replay and
            // not at every later build of the tab.
            $userGuild.erase("guildFight_gameStart");
            askFor(SendServiceAMFFun::send_user_get_fight_result, &GuildWarTab::openWith<PANEL_LOOK_LOGBUCH>);
        });
    }
}

// Stacks the ring, the clouds, the emblem and the eyes in that order, each in front of the one
// before. Moving a call changes what covers what.
void GuildWarTab::addPictures(bool running, Size area) {
    // Sets the image's pivot before placing it, so the given point and the later scaling both
    // refer to that pivot and the picture does not shift when scaled.
    const auto picture = [this](std::string_view name, Point centre) {
        Ref<Image> image = createImage(name);
        image->setTouchable(false);
        GlobalFunction::setPivot(image.get());
        return add(image, centre);
    };
    const Point middle{area.width / 2, area.height / 2};
    picture(running ? "png_guild_fight_yuan_red" : "png_guild_fight_yuan", middle)->setScale(0.8);
    addClouds(this, running, area.width / 2);
    picture("png_guild_fight", middle)->setScale(0.7);
    const std::string_view eye = running ? "png_guild_fight_up_red" : "png_guild_fight_up";
    // Both eyes share one container, so a single tween fades them together and they cannot drift
    // out of step.
    Container* eyes = add<Container>();
    eyes->setTouchable(false);
    eyes->setName("war_eyes");
    Ref<Image> left = createImage(eye);
    // Leaves a gap of 10 beside the middle: with the middle at 320 and an eye 50 wide, it starts
    // at 260 and ends at 310.
    eyes->add(left, {middle.x - left->width() - 10, middle.y - 110});
    Ref<Image> right = createImage(eye);
    right->setScaleX(-1);
    // Mirrored by the negative scale, the image reaches leftwards from its x, so x is its right
    // edge here. With the same numbers it stands at 380 and covers 330 to 380, the matching gap of
    // 10.
    eyes->add(right, {middle.x + left->width() + 10, middle.y - 107});
    // Out in a second, dark for a second, back in a second, lit for a second, for ever.
    tween(eyes, kPulseSeconds).fadeTo(0).repeat(0, kPulseSeconds).reverse();
}

// Turns the kind of the countdown into its label. The two round labels differ by one: with bout 2
// the first names round 2 and the second round 3. A kind not listed here gets the label of the
// next war.
std::string labelOf(const Rules::GuildWarCountdown& countdown, int bout) {
    if (countdown.kind == "GuildBMTime") return getLanguageStr(kGuildEntries);
    if (countdown.kind == "MemberBMTime") return getLanguageStr(kMemberEntries);
    if (countdown.kind == "NextMemberBMTime") return getLanguageStr(kNextRound, bout);
    if (countdown.kind == "NextMemberBMTime2") return getLanguageStr(kNextRound, bout + 1);
    return getLanguageStr(kNextWar);
}

/// At its end the label moves on to the next step; the pictures keep the look of the tab's build.
void GuildWarTab::restartCountdown() {
    const double now = SendAndSelect::serverNowMs();
    const Rules::GuildWarTimetable table = timetableNow();
    const Rules::GuildWarCountdown countdown = Rules::guildWarCountdown(table, now);
    // Settings without a timetable give no time left, and then nothing to move on to.
    const double left = std::isfinite(countdown.leftMs) ? countdown.leftMs : 0;
    // The widget counts in seconds, so 90000 ms become 90. With no time left the end callback
    // stays empty: a countdown that starts at 0 ends at once, and calling this method again from
    // there would go round without end.
    mCountdown->refresh(left / 1000, "", labelOf(countdown, table.bout),
                        left > 0 ? whileAlive(this, [this] { restartCountdown(); }) : std::function<void()>{});
}

// Places one of the foot's buttons. The screen id decides both the request and the screen, while
// the name only labels the button in the scene.
void GuildWarTab::addButton(MessageId label, const char* name, double x, double y, const char* screenId) {
    auto button = make<QOZ_Scale9Button>(getLanguageStr(label), static_cast<int>(kButton.width),
                                         static_cast<int>(kButton.height), QOZ_Scale9Button::BUTTON_NO_GUILD);
    button->setName(name);
    button->setFontSize(22);
    // A view, so that the comparisons below go by the text and not by the pointer. It copies no
    // characters, so the id passed in must outlive the button, as the screen constants do.
    const std::string_view id = screenId;
    add(button, {x, y})->onTap(this, [this, id] {
        // openWith() takes its screen as a template argument, which must be known at compile time,
        // hence a branch for each id. An id other than the two tested falls through to the
        // reports, so a new button needs its own branch.
        if (id == PANEL_GVG_PRIZES)
            return askFor(SendServiceAMFFun::send_user_get_reward_data, &GuildWarTab::openWith<PANEL_GVG_PRIZES>);
        if (id == PANEL_GUILD_RANKLIST)
            return askFor(SendServiceAMFFun::send_user_get_war_rank, &GuildWarTab::openWith<PANEL_GUILD_RANKLIST>);
        askFor(SendServiceAMFFun::send_user_get_fight_result, &GuildWarTab::openWith<PANEL_LOOK_LOGBUCH>);
    });
}

}  // namespace

namespace GuildPages {

void checkGuildGuide() {
    pointAtWar(kWarTabHand);
    // The flag holds for a single call: when set, the overlay is left as it is and the flag is
    // reset, so a later call clears the overlay unless it has been set again.
    if (keepGuidePointer) {
        keepGuidePointer = false;
    } else {
        overlay().clear();
    }
}

// Hands the tab out as a plain Container, which keeps its class private to these pages.
Ref<Container> warTab(Size area) {
    return make<GuildWarTab>(area);
}

}  // namespace GuildPages
