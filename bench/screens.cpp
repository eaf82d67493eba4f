// What it costs a rich player to open each screen, up to its first picture.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "core/strings.h"
#include "cpu_clock.h"
#include "draw_taken_back.h"
#include "drive/driver.h"
#include "drive/player_kinds.h"
#include "drive/usual_data.h"
#include "first_openings.h"
#include "game/global/config_manager.h"
#include "game/global/global_data.h"
#include "game/global/navigation.h"
#include "game/global/screen_ids.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/tab_bar_lockable.h"
#include "login_and_field.h"
#include "net/request_layer.h"
#include "platform/http/http.h"
#include "platform/text/typeface.h"
#include "profiled_here.h"
#include "screen_callers.h"
#include "screens/activities/activity_tabs.h"
#include "screens/heroes/hero_lists.h"
#include "screens/login/layout_ui_service.h"

using namespace GlobalConstUIName;
using namespace GlobalData;

namespace {

constexpr int kBagSize = 300;
constexpr int kOpenings = 5;
/// A reply is taken in a later frame than its request's.
constexpr std::chrono::microseconds kReplyAfter{16'667};
/// More steps than any tab's reply takes to come.
constexpr int kMostStepsForAReply = 600;
/// The guild's tabs: home, war, boss, shop and research.
constexpr int kGuildTabs = 5;
/// The wild area's tabs, as its configuration lists them: the zone boss, fragments, the sea, the expedition, the
/// sign-in and the exploration.
constexpr const char* kWildAreaTabs[] = {"zone_boss", "book_chip", "box_key", "expedition", "sign", "exploration"};

void fillBags(ServerProcess& server) {
    const Value player = server.player();
    for (const char* bag : {"avatars", "my_equips"}) {
        const std::vector<Value::Member> owned = player[bag].members();
        for (int serial = 1000; player[bag].size() < kBagSize; ++serial) {
            const auto& [key, record] = owned[serial % owned.size()];
            player[bag].set(contains(key, "|") ? concat(field(key, "|", 0), '|', serial) : concat('e', serial),
                            record.clone());
        }
    }
    player["attrs"].set("avatar_len", 2 * kBagSize);
    server.editPlayer(player);
}

/// A rich player who leads a guild of people, so that the guild's screens open as a member's.
void richLeader(ServerProcess& server) {
    playerKinds().at("leader").prepare(server);
    fillBags(server);
}

/// Every screen that the driver opens, on each of its tabs, and last the login screen and a fight's field, which
/// leave the screens and come back to them.
std::vector<Opening> everyOpening() {
    // The hero lists' tabs are the heroes' kinds, the star-up's and the sale's every kind; the feeding list and the
    // team's picker leave out buildings where the build has none, as its settings say before a game has read them.
    const int everyKind = static_cast<int>(HeroLists::kindTabs(true).size());
    const int kinds = everyKind - (ConfigManager::getInstance().setting("isHasBuilding") == "false" ? 1 : 0);
    const std::map<std::string_view, int> kTabsOf{{CENTER_SOCIAL_MAIN_AVATAR, 5},   {EQUIP_FUN_CHANGE_BASE, 5},
                                                  {CENTER_SHOPANDVIP, 3},           {CENTER_PVP, 4},
                                                  {PANEL_GUILD, kGuildTabs},        {CENTER_SOCIAL, 3},
                                                  {CENTER_SOCIAL_MAIL, 3},          {PANEL_CHATROOM_MAIN, 4},
                                                  {CENTER_PVP_ELITEGROUPSELECT, 5}, {CENTER_PVE, 3},
                                                  {PANEL_TEAM_AVATAR, kinds},       {CENTER_STARUP, everyKind},
                                                  {CENTER_BETTER_SELECT, kinds},    {CENTER_SELL, everyKind},
                                                  {PANEL_GOLD_METALLURGY, 3},       {CENTER_PVP_ELITEFANS, 2},
                                                  {CENTER_PVP_ELITEAWARD, 3}};
    // `TRILANE_SCREENS`, ids parted by commas, keeps only those, to profile a few.
    const std::string only = concat(',', std::getenv("TRILANE_SCREENS") ?: "", ',');
    const auto kept = [&only](std::string_view id) { return only == ",," || contains(only, concat(',', id, ',')); };
    std::vector<Opening> openings;
    for (const std::string_view id : ScreenTable::ids()) {
        if (!kept(id)) continue;
        if (id == CENTER_ACTIVITY || id == "activity_tab") {
            for (const std::string_view tab : ActivityTabTable::ids())
                openings.push_back({std::string(id), 0, std::string(tab)});
            continue;
        }
        if (id == PANEL_MAZE) {
            for (const char* tab : kWildAreaTabs) openings.push_back({std::string(id), 0, tab});
            continue;
        }
        const auto tabs = kTabsOf.find(id);
        for (int tab = 0; tab < (tabs == kTabsOf.end() ? 1 : tabs->second); ++tab)
            openings.push_back({std::string(id), tab});
    }
    if (kept(kLoginScreen)) openings.push_back({std::string(kLoginScreen)});
    if (kept(kFightField)) openings.push_back({std::string(kFightField), 0, kFieldStage});
    return openings;
}

/// The screens that open on a tab of their own choosing, the one they opened on last or the player's group, and
/// whose other tabs a player reaches by a tap on them: each such tab is timed from the tap to its first picture.
bool tabsByTap(std::string_view id) {
    static const std::set<std::string_view> kByTap{PANEL_GUILD,
                                                   CENTER_SOCIAL,
                                                   CENTER_SOCIAL_MAIL,
                                                   PANEL_CHATROOM_MAIN,
                                                   CENTER_PVP_ELITEGROUPSELECT,
                                                   CENTER_PVE,
                                                   PANEL_TEAM_AVATAR,
                                                   CENTER_STARUP,
                                                   CENTER_BETTER_SELECT,
                                                   CENTER_SELL,
                                                   PANEL_GOLD_METALLURGY,
                                                   CENTER_PVP_ELITEFANS,
                                                   CENTER_PVP_ELITEAWARD};
    return kByTap.contains(id);
}

/// Whether the tab of this opening is reached by a tap: the other screens open on their first tab, for a new player
/// or as this benchmark first opens them, which is timed as the screen opens; the bracket opens on the player's group
/// or the final, so each of its tabs is tapped.
bool byTheTap(const Opening& opening) {
    return tabsByTap(opening.id) && (opening.tab > 0 || opening.id == CENTER_PVP_ELITEGROUPSELECT);
}

/// A screen's tab bar, or null.
TabBarLockable* tabsOf(std::string_view id) {
    PanelBase* panel = router()->panel(id);
    return panel ? dynamic_cast<TabBarLockable*>(panel->childByName("tabBar")) : nullptr;
}

/// Whether the screen shows the tab that the opening asked for, unlocked: the arena hub and the wild area fall back to
/// another tab when theirs is closed or locked, and a locked tab's content is not built, which would time the wrong
/// tab or none.
bool onItsTab(const Opening& opening) {
    if (opening.id == PANEL_MAZE) return $tempMazeSelect == opening.tabId;
    if (opening.id != CENTER_PVP && !tabsByTap(opening.id)) return true;
    const TabBarLockable* tabs = tabsOf(opening.id);
    return tabs && tabs->selectedIndex() == opening.tab && !tabs->isLocked(opening.tab);
}

/// The screen that the reply to a tap's request opens, as the caller's drawing half opens it; set while one is awaited.
std::function<void(const Value& reply)> openedByTheReply;

/// Sends a tap's request as its caller does; its reply opens the screen, as the caller's handler does.
void sendTapRequest(const TapRequest& request) {
    SendAndSelect::sendAndSelectService(
        request.method, request.params.clone(),
        {.record = request.record,
         .draw = drawOn(router(), [](LayoutUICenter&, const Value& reply) { openedByTheReply(reply); })});
}

/// Opened from the hub, to its first picture. The clock starts at the tap: for a screen that the reply to a request
/// opens, as the request goes out, so that sending it, the stand-in server's answer, the reply's decoding and the
/// handler that opens the screen are all timed, in the step that takes the reply.
Took millisecondsToOpen(Driver& driver, const Opening& opening) {
    game().closePopUp();
    game().closePopForPanel();
    // Where the game's way to a screen asks for its pictures ahead as the entry that leads there is shown, the
    // benchmark asks as that way does, before the hub's picture here, and the opening comes a frame later at the
    // soonest, as a window's pacing has it. Where the tap asks, with the request whose reply opens the screen, the
    // benchmark asks at the tap. Elsewhere the screen is opened as the game opens it, asking nothing.
    const Screen* named = ScreenTable::find(opening.id);
    const bool askedBefore = askedOnTheWay(opening.id);
    const auto asked = std::chrono::steady_clock::now();
    if (askedBefore) {
        chooseTheStage();
        askAhead(opening.id);
    }
    router()->reopen(opening.id == CENTER_MAIN ? CENTER_HELP : CENTER_MAIN);
    driver.settle();
    driver.host().render();
    glFinish();
    if (opening.id == kLoginScreen) return millisecondsToLogin(driver);
    if (opening.id == kFightField) return millisecondsToField(driver, opening.tabId);
    const Prepared prepared = prepare(driver, opening);
    const Screen& screen = *named;
    if (askedBefore) std::this_thread::sleep_until(asked + kReplyAfter);
    const auto show = [&](const std::any& data) {
        router()->showPanel(opening.id, false, screen.place == Screen::Place::popUp, data);
        for (const Screen::Subscription& update : screen.subscriptions) update.action();
    };
    // A tab that a player reaches by a tap on it is timed from the tap, its screen standing on another tab and the news
    // that it pops up read. A locked tab is not selected, and fails the run.
    const bool byTap = byTheTap(opening);
    TabBarLockable* tabs = nullptr;
    if (byTap) {
        show(prepared.data);
        driver.settle();
        game().closePopUp();
        driver.settle();
        tabs = tabsOf(opening.id);
        // The bracket may open on the tab asked for: it stands on the next one first, so that the tap changes tabs.
        if (tabs && tabs->selectedIndex() == opening.tab) {
            const int other = (opening.tab + 1) % tabs->tabCount();
            if (!tabs->isLocked(other)) tabs->setSelectedIndex(other);
            driver.settle();
        }
        driver.host().render();
        glFinish();
    }

    // The timed draw's free draw is allowed again before the clock, and what it gave taken back after it.
    std::optional<DrawTakenBack> drawn;
    if (opening.id == PANEL_ACTIVITY_TIME_AVATAR_EXTRACT) drawn.emplace(driver.server());

    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point then) {
        return std::chrono::duration<double, std::milli>(Clock::now() - then).count();
    };
    Took::Parts parts;
    const ProfiledHere profiled;
    const double began = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    const auto start = Clock::now();
    if (prepared.request) {
        // The step that takes the reply opens the screen and steps it: the build and the step after it are one.
        std::optional<Clock::time_point> arrived;
        const auto before = SendAndSelect::hooks.beforeReply;
        SendAndSelect::hooks.beforeReply = [&](std::string_view method) {
            if (!arrived) arrived = Clock::now();
            if (before) before(method);
        };
        openedByTheReply = [&](const Value& reply) {
            show(supplyUsualData(opening.id, prepared.request->input(reply)));
        };
        if (askedAtTheTap(opening.id)) askAhead(opening.id);
        sendTapRequest(*prepared.request);
        driver.stepOnce();
        SendAndSelect::hooks.beforeReply = before;
        openedByTheReply = nullptr;
        parts.reply = arrived ? std::chrono::duration<double, std::milli>(*arrived - start).count() : since(start);
        parts.build = since(start) - parts.reply;
    } else {
        if (!byTap) {
            show(prepared.data);
            parts.build = since(start);
            const auto stepped = Clock::now();
            driver.host().step();
            parts.step = since(stepped);
        } else {
            // The tab's requests go through the game's request layer, and the steps that take their replies are timed.
            std::set<std::string> sent;
            const auto before = SendAndSelect::hooks.firstSending;
            SendAndSelect::hooks.firstSending = [&](std::string_view method, const Value& params) {
                sent.insert(params["actionID"].text());
                if (before) before(method, params);
            };
            if (tabs && !tabs->isLocked(opening.tab)) tabs->setSelectedIndex(opening.tab);
            SendAndSelect::hooks.firstSending = before;
            parts.build = since(start);
            const auto stepped = Clock::now();
            const auto awaited = [&sent] {
                return std::ranges::any_of(
                    sent, [](const std::string& id) { return !SendAndSelect::pendingMethod(id).empty(); });
            };
            if (sent.empty()) driver.host().step();
            for (int steps = 0; awaited() && steps < kMostStepsForAReply; ++steps) driver.stepOnce();
            if (!sent.empty()) parts.reply = since(stepped);
            parts.step = since(stepped) - parts.reply;
        }
    }
    const auto recorded = Clock::now();
    const double recordBegan = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    driver.host().render();
    parts.record = since(recorded);
    parts.recordMainThread = cpuMs(CLOCK_THREAD_CPUTIME_ID) - recordBegan;
    const auto finished = Clock::now();
    glFinish();
    parts.finish = since(finished);
    const Took took{since(start), cpuMs(CLOCK_THREAD_CPUTIME_ID) - began,
                    router()->panel(opening.id) != nullptr && onItsTab(opening), parts};
    if (drawn) drawn->takeBack();
    return took;
}

/// A rich leader's game at the login screen, its first picture drawn, whose login has not been sent. With `atStart`,
/// the login screen's first picture at the client's start is timed.
Driver& atTheLogin(std::optional<Driver>& driver, Took* atStart = nullptr) {
    driver.emplace(Player::veteran,
                   Driver::Options{.logsIn = false, .waitsOutLoading = atStart == nullptr, .prepare = richLeader});
    if (atStart) *atStart = millisecondsToLoginAtStart(*driver);
    driver->waitUntil([] { return loginLayer() != nullptr; });
    game().closePopUp();
    driver->settle();
    driver->host().render();
    glFinish();
    return *driver;
}

/// The time is the slowest screen's median, and the label names it; a screen that was not on the stage at the first
/// picture of an opening fails the run, since its time would mean nothing. `first_ms` is the slowest of all first
/// openings, which also decode pictures and draw glyphs; the hub's is its entry at the login (`hub_first_ms`), and the
/// login screen's its first picture at the client's start (`login_first_ms`). `cpu_ms` is the largest median of the
/// main thread's time, which a busy machine sways less, and the label names that screen too.
void screen_open_slowest(benchmark::State& state) {
    std::optional<Driver> held;
    Took loginAtStart;
    Driver& driver = atTheLogin(held, &loginAtStart);
    state.counters["login_first_ms"] = loginAtStart.wall;
    const Took hubAtLogin = millisecondsToEnterHub(driver);
    state.counters["hub_first_ms"] = hubAtLogin.wall;
    driver.settle();
    driver.host().render();
    for (auto _ : state) {
        double slowest = 0, slowestFirst = 0, busiest = 0;
        std::string names[3], notShown;
        for (const Opening& opening : everyOpening()) {
            std::vector<double> times, mainThread;
            bool shown = true;
            for (int i = 0; i < kOpenings; ++i) {
                const Took took = millisecondsToOpen(driver, opening);
                times.push_back(took.wall);
                mainThread.push_back(took.mainThread);
                shown = shown && took.shown;
            }
            // The hub's openings by its id all find its pictures, decoded as the login ended, and the login screen's
            // after a logout find what the start decoded: the very first of each were timed before.
            const Took* atStart = opening.id == CENTER_MAIN    ? &hubAtLogin
                                  : opening.id == kLoginScreen ? &loginAtStart
                                                               : nullptr;
            const double first = atStart ? atStart->wall : times[0];
            if (!shown || (atStart && !atStart->shown)) notShown += concat(' ', opening.name());
            if (first > slowestFirst) std::tie(slowestFirst, names[1]) = std::pair(first, opening.name());
            std::ranges::sort(times);
            std::ranges::sort(mainThread);
            if (times[kOpenings / 2] > slowest)
                std::tie(slowest, names[0]) = std::pair(times[kOpenings / 2], opening.name());
            if (mainThread[kOpenings / 2] > busiest)
                std::tie(busiest, names[2]) = std::pair(mainThread[kOpenings / 2], opening.name());
            // The two openings outside the screens' table, which the label names only when they are the slowest.
            if (opening.id == kFightField) state.counters["field_first_ms"] = first;
            if (opening.id == kFightField || opening.id == kLoginScreen)
                state.counters[opening.id == kFightField ? "field_ms" : "login_ms"] = times[kOpenings / 2];
            ++state.counters["screens"].value;
        }
        state.SetIterationTime(slowest / 1000);
        state.counters["first_ms"] = slowestFirst;
        state.counters["cpu_ms"] = busiest;
        state.SetLabel(concat(names[0], ", first: ", names[1], ", main thread: ", names[2]));
        if (!notShown.empty())
            state.SkipWithError(concat("not on the stage, or not on its tab, at its first picture:", notShown).c_str());
    }
}
BENCHMARK(screen_open_slowest)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

/// The slowest very first opening of any screen, which decodes its pictures and paints its labels: each screen is
/// opened by a game of its own, straight after its hub, so that no screen finds what another decoded before it (a
/// fight's field after its line-up); the hub itself by a game at the login screen, as the login ends
/// (`hub_first_ms`), and the login screen by a new client, as its loading ends (`login_first_ms`). Text forgets its
/// widths, fonts and glyphs between the games too, as a new process would start without them.
void screen_open_first(benchmark::State& state) {
    for (auto _ : state) {
        FirstOpenings openings(state, "screen_open_first");
        for (const Opening& opening : everyOpening()) {
            forgetRememberedText();
            std::optional<Driver> driver;
            if (opening.id == CENTER_MAIN) {
                const Took took = millisecondsToEnterHub(atTheLogin(driver));
                state.counters["hub_first_ms"] = took.wall;
                openings.add(opening, took);
                continue;
            }
            if (opening.id == kLoginScreen) {
                Took took;
                atTheLogin(driver, &took);
                openings.add(opening, took);
                continue;
            }
            // Drawn from its login on, as a player's is, so that what the login asks ahead for goes onto the card.
            millisecondsToEnterHub(atTheLogin(driver));
            openings.add(opening, millisecondsToOpen(*driver, opening));
        }
    }
}
BENCHMARK(screen_open_first)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

/// The same, with every screen opened in turn by one game, each over the hub: a screen finds the pictures that it
/// shares with one opened before it, and the login screen is met after a logout.
void screen_open_first_in_turn(benchmark::State& state) {
    Driver driver(Player::veteran, {.prepare = richLeader});
    driver.host().render();
    for (auto _ : state) {
        FirstOpenings openings(state, "screen_open_first_in_turn");
        for (const Opening& opening : everyOpening()) openings.add(opening, millisecondsToOpen(driver, opening));
    }
}
BENCHMARK(screen_open_first_in_turn)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
