// The hero screen must open and scroll as smoothly with a thousand heroes as with fifty.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "core/strings.h"
#include "drawn_in_turns.h"
#include "drive/driver.h"
#include "drive/scene_search.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/ui/router.h"
#include "hand_made_frames.h"
#include "login_and_field.h"
#include "platform/scene/stage.h"
#include "platform/text/typeface.h"
#include "profiled_here.h"
#include "screens/heroes/hero_lists.h"
#include "screens/login/layout_ui_service.h"

namespace {

using GlobalConstUIName::CENTER_MAIN_AVATAR;
using GlobalConstUIName::CENTER_SOCIAL_MAIN_AVATAR;
using GlobalData::$userData;

/// How alike the owned heroes are: all at level 1 of five templates, as a store of food heroes is, or each one of
/// its own, of another level and experience, so that no two share a standing.
enum class Alike { many, none };

Driver::Options withHeroes(int count, Alike alike = Alike::many) {
    constexpr const char* kTemplates[] = {"A_1035_3", "A_1029_4", "A_1095_5", "A_3001_1", "A_6201_2"};
    const Value heroes = Value::object();
    for (int i = 0; i < count; ++i) {
        const Value record = alike == Alike::many ? Value::object({{"lv", 1}, {"slv", 1}})
                                                  : Value::object({{"lv", 1 + i % 60}, {"exp", i}, {"slv", 1 + i % 5}});
        heroes.set(concat(kTemplates[i % std::size(kTemplates)], '|', 1000 + i), record);
    }
    return {.record = Value::object({{"avatars", heroes}})};
}

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void drawFrame(Host& host) {
    host.step();
    host.render();
    glFinish();
}

/// A login draws the hub before the list can be opened: its first picture, which a fresh game takes, is no opening's.
Driver& afterTheHubsFirstPicture(Driver& game) {
    drawFrame(game.host());
    return game;
}

/// A player's game from its login screen, drawn, into the hub, each step of the way drawn as the game draws it, so
/// that what the login asks ahead for goes onto the card.
void enterAsAPlayerDoes(std::optional<Driver>& game, int count) {
    Driver::Options options = withHeroes(count, Alike::none);
    options.logsIn = false;
    game.emplace(Player::beginner, std::move(options));
    game->waitUntil([] { return loginLayer() != nullptr; });
    game->settle();
    drawFrame(game->host());
    millisecondsToEnterHub(*game);
}

/// Scrolls on by a frame's step, turning back at either end.
void scrollOn(List& list, double& step) {
    const double next = list.scrollPosition() + step;
    if (next < 0 || next > list.maxScrollPosition()) step = -step;
    list.scrollTo(list.scrollPosition() + step);
}

constexpr double kScrollStep = 23;

void scrollHeroList(benchmark::State& state) {
    Driver game(Player::beginner, withHeroes(static_cast<int>(state.range(0))));
    game.open(CENTER_SOCIAL_MAIN_AVATAR);
    List* list = openPanel(CENTER_SOCIAL_MAIN_AVATAR)->mList;
    double step = kScrollStep;
    for (auto _ : state) {
        scrollOn(*list, step);
        drawFrame(game.host());
    }
}

/// The heroes of the drawn list's frames, each of its own, so that no two rows read alike.
constexpr int kScrolledHeroes = 1000;
/// The pictures of each side's run in a turn: four seconds of scrolling, about forty rows coming into view.
constexpr int kScrolledPictures = 240;

/// The hero screen's list, the longest that a player scrolls, at a frame's step a picture, with its logic step.
FreshStage freshHeroList() {
    auto game = std::make_shared<Driver>(Player::beginner, withHeroes(kScrolledHeroes, Alike::none));
    game->open(CENTER_SOCIAL_MAIN_AVATAR);
    List* list = openPanel(CENTER_SOCIAL_MAIN_AVATAR)->mList;
    Host& host = game->host();
    host.render();
    glFinish();
    return {game, &host, [list, &host, step = kScrollStep]() mutable {
                scrollOn(*list, step);
                host.step();
            }};
}
const bool kScrollInTurns = (registerInTurns("scroll", freshHeroList, kScrolledPictures), true);

/// A warm reopening: the list opened again over itself, every standing, row and picture kept from the opening before.
void openHeroListOf(benchmark::State& state, int count) {
    Driver game(Player::beginner, withHeroes(count));
    afterTheHubsFirstPicture(game);
    for (auto _ : state) {
        router()->reopen(CENTER_SOCIAL_MAIN_AVATAR);
        drawFrame(game.host());
    }
}

/// A game of its own, started as a new process starts, with no text remembered and no standing kept, its login screen
/// drawn and the hub entered as a player enters it, then left to settle as he looks at it, and the hub's heroes
/// pressed, that press drawn: where the list's first opening starts. Nothing of the list has been built, sorted or
/// drawn, and its pictures are where a player's way there leaves them: what the login and the hub drew is on the card,
/// the list's own are not. Gives the point pressed, or none where the hub shows no entrance to the list.
std::optional<Point> pressTheHubsHeroes(std::optional<Driver>& game, int count) {
    forgetRememberedText();
    HeroLists::forgetStandings();
    enterAsAPlayerDoes(game, count);
    game->settle();
    drawFrame(game->host());
    DisplayObject* entrance = game->find(CENTER_MAIN_AVATAR);
    const std::optional<Point> point = entrance ? SceneSearch::reachablePoint(*entrance) : std::nullopt;
    if (!point) return std::nullopt;
    game->host().stage()->touch(TouchPhase::began, *point);
    drawFrame(game->host());
    return point;
}

/// Where the wall of a first opening goes: the end of the tap, which builds the screen and sorts its list, the step
/// after it, the picture recorded on the main thread, and the renderer's threads finishing it.
struct OpeningParts {
    double tap = 0, step = 0, record = 0, finish = 0;

    double wall() const { return tap + step + record + finish; }
};

/// Gives `standings_worked_out`, the standings worked out an opening. An opening that worked out fewer than one a hero
/// found standings kept, so it is not the opening that the line times and the run fails.
void countStandingsWorkedOut(benchmark::State& state, std::uint64_t before, int heroes) {
    const auto workedOut = static_cast<double>(HeroLists::standingsWorkedOutSoFar() - before);
    state.counters["standings_worked_out"] = benchmark::Counter(workedOut, benchmark::Counter::kAvgIterations);
    const auto openings = static_cast<double>(state.iterations());
    if (openings > 0 && workedOut < heroes * openings)
        state.SkipWithError("an opening found standings kept: fewer worked out than there are heroes");
}

/// The end of the tap on the hub's heroes and its first picture, to the last pixel.
OpeningParts endTheTap(Driver& game, Point point) {
    const ProfiledHere profiled;
    const auto start = Clock::now();
    game.host().stage()->touch(TouchPhase::ended, point);
    const auto built = Clock::now();
    game.host().step();
    const auto stepped = Clock::now();
    game.host().render();
    const auto recorded = Clock::now();
    glFinish();
    const auto finished = Clock::now();
    return {msBetween(start, built), msBetween(built, stepped), msBetween(stepped, recorded),
            msBetween(recorded, finished)};
}

/// The list's first opening in a game, as the player's tap on the hub's heroes opens it, each in a game of its own
/// (`pressTheHubsHeroes`). Timed are the end of the tap, which builds and sorts the list, and the step and picture
/// after it; the press before it and the game's start and end are not. The heroes are all unlike, so that every
/// standing is worked out for itself and the sort has to order each one.
void openHeroListFirstInAGame(benchmark::State& state, int count) {
    const std::uint64_t workedOutBefore = HeroLists::standingsWorkedOutSoFar();
    OpeningParts parts;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Driver> game;
        const std::optional<Point> point = pressTheHubsHeroes(game, count);
        if (!point) {
            state.SkipWithError("the hub shows no entrance to the hero list");
            break;
        }
        state.ResumeTiming();
        const OpeningParts opening = endTheTap(*game, *point);
        state.PauseTiming();
        parts.tap += opening.tap;
        parts.step += opening.step;
        parts.record += opening.record;
        parts.finish += opening.finish;
        const bool opened = openPanel(CENTER_SOCIAL_MAIN_AVATAR) != nullptr;
        game.reset();
        state.ResumeTiming();
        if (!opened) {
            state.SkipWithError("the tap did not open the hero list");
            break;
        }
    }
    countStandingsWorkedOut(state, workedOutBefore, count);
    const std::pair<const char*, double> named[] = {
        {"tap_ms", parts.tap}, {"step_ms", parts.step}, {"record_ms", parts.record}, {"finish_ms", parts.finish}};
    for (const auto& [name, ms] : named)
        state.counters[name] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
}

/// The floor under the list's first opening: that opening's first picture drawn again, from a copy recorded of it,
/// with the game's own programs and nothing of the game's work, its pages put on the card before the clock starts. Each
/// opening is one of `openHeroListFirstInAGame`'s, made untimed, and its picture is drawn again at once, as its first
/// drawing was, the card holding what the game put on it. The line holds only if that drawing gives the game's
/// picture, pixel for pixel. `opening_ms` is those openings' own wall, timed as the opening's line times it, and
/// `over_floor_ms` how much each took over its picture's drawing, on average; `drawn_again_ms` the same picture drawn
/// once more, the card warm with it.
void openHeroListFloor(benchmark::State& state, int count) {
    double walls = 0, floor = 0, again = 0;
    PictureCount drawn;
    for (auto _ : state) {
        std::optional<Driver> game;
        const std::optional<Point> point = pressTheHubsHeroes(game, count);
        if (!point) return state.SkipWithError("the hub shows no entrance to the hero list");
        const OpeningParts opening = endTheTap(*game, *point);
        if (!openPanel(CENTER_SOCIAL_MAIN_AVATAR)) return state.SkipWithError("the tap did not open the hero list");
        walls += opening.wall();
        std::optional<std::size_t> unlike;
        {
            // Let go of before the game, whose renderer it borrows the programs of.
            HandMadeFrames frames;
            PictureRecorder recorder;
            const DrawList& list = recorder.record(game->host());
            drawn = countPicture(list);
            frames.record(list, 0);
            frames.prepare();
            const auto start = Clock::now();
            frames.drawNext();
            const auto first = Clock::now();
            frames.drawNext();
            const auto second = Clock::now();
            floor += msBetween(start, first);
            again += msBetween(first, second);
            state.SetIterationTime(msBetween(start, first) * 1e-3);
            unlike = frames.firstUnlikePicture();
        }
        game.reset();
        if (unlike) return state.SkipWithError("the floor's picture is not the game's, pixel for pixel");
    }
    const auto perOpening = [](double sum) { return benchmark::Counter(sum, benchmark::Counter::kAvgIterations); };
    state.counters["opening_ms"] = perOpening(walls);
    state.counters["over_floor_ms"] = perOpening(walls - floor);
    state.counters["drawn_again_ms"] = perOpening(again);
    state.counters["draw_calls"] = drawn.drawCalls;
    state.counters["quads"] = drawn.quads;
}

/// The list's build and sort on records that are all new to it, as a login's reply hands them, with no standing or row
/// kept, in a game whose list was opened before: its screen built over the one before and its pictures found decoded.
/// For seeing where the build and the sort spend, which its many openings a run let a profiler count; the list's
/// first opening in a game is `open_hero_list_1000`, `_5000`. The records are made and the kept standings let go while
/// the clock is stopped.
void openHeroListFirst(benchmark::State& state, int count, Alike alike = Alike::many) {
    Driver game(Player::beginner, withHeroes(count, alike));
    afterTheHubsFirstPicture(game);
    const std::uint64_t workedOutBefore = HeroLists::standingsWorkedOutSoFar();
    for (auto _ : state) {
        state.PauseTiming();
        $userData().set("avatars", withHeroes(count, alike).record["avatars"]);
        HeroLists::forgetStandings();
        state.ResumeTiming();
        router()->reopen(CENTER_SOCIAL_MAIN_AVATAR);
        drawFrame(game.host());
    }
    countStandingsWorkedOut(state, workedOutBefore, count);
}

void open_hero_list_first_1000(benchmark::State& state) {
    openHeroListFirst(state, 1000);
}

void open_hero_list_first_5000(benchmark::State& state) {
    openHeroListFirst(state, 5000);
}

/// The same with no two heroes alike: no standing is like another.
void open_hero_list_first_unlike_1000(benchmark::State& state) {
    openHeroListFirst(state, 1000, Alike::none);
}

void open_hero_list_first_unlike_5000(benchmark::State& state) {
    openHeroListFirst(state, 5000, Alike::none);
}

/// Between openings, `changed` heroes are changed as a fight or a feeding leaves them: all but one gain or lose a
/// level in place, and one gets a new record, as a reply hands one. Different heroes each time, so that the list
/// works out their standing again and moves them in its order.
void openHeroListAfterChanges(benchmark::State& state, int count, int changed) {
    Driver game(Player::beginner, withHeroes(count));
    afterTheHubsFirstPicture(game);
    const std::vector<std::string> keys = $userData()["avatars"].keys();
    int opening = 0;
    for (auto _ : state) {
        const Value heroes = $userData()["avatars"];
        for (int i = 0; i < changed; ++i) {
            const std::string& key =
                keys[(static_cast<std::size_t>(opening) * 7 + i * keys.size() / changed) % keys.size()];
            const int level = 2 + opening % 2;
            if (i == 0) {
                heroes.set(key, Value::object({{"lv", level}, {"slv", 1}}));
            } else {
                heroes[key].set("lv", level);
            }
        }
        ++opening;
        router()->reopen(CENTER_SOCIAL_MAIN_AVATAR);
        drawFrame(game.host());
    }
    state.counters["changed"] = changed;
}

/// Five heroes changed between openings: a fight's team, or a hero fed with four others' experience.
constexpr int kChangedAfterAFight = 5;

void open_hero_list_changed_1000(benchmark::State& state) {
    openHeroListAfterChanges(state, 1000, kChangedAfterAFight);
}

void open_hero_list_changed_5000(benchmark::State& state) {
    openHeroListAfterChanges(state, 5000, kChangedAfterAFight);
}

void openHeroList(benchmark::State& state) {
    openHeroListOf(state, static_cast<int>(state.range(0)));
}

void open_hero_list_1000(benchmark::State& state) {
    openHeroListFirstInAGame(state, 1000);
}

void open_hero_list_5000(benchmark::State& state) {
    openHeroListFirstInAGame(state, 5000);
}

void open_hero_list_1000_floor(benchmark::State& state) {
    openHeroListFloor(state, 1000);
}

void open_hero_list_5000_floor(benchmark::State& state) {
    openHeroListFloor(state, 5000);
}

void open_hero_list_reopened_1000(benchmark::State& state) {
    openHeroListOf(state, 1000);
}

void open_hero_list_reopened_5000(benchmark::State& state) {
    openHeroListOf(state, 5000);
}

/// A game of its own for each opening takes a few tenths of a second to start, so a run gives each line a set number.
constexpr int kFirstOpenings = 20;

BENCHMARK(open_hero_list_1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFirstOpenings);
BENCHMARK(open_hero_list_5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFirstOpenings);
BENCHMARK(open_hero_list_1000_floor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFirstOpenings);
BENCHMARK(open_hero_list_5000_floor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFirstOpenings);
BENCHMARK(open_hero_list_reopened_1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_reopened_5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_first_1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_first_5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_first_unlike_1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_first_unlike_5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_changed_1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_changed_5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(openHeroList)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(scrollHeroList)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
