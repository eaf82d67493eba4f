// The hero screen must open and scroll as smoothly with a thousand heroes as with fifty.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "core/strings.h"
#include "drawn_in_turns.h"
#include "drive/driver.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/ui/router.h"
#include "screens/heroes/hero_lists.h"

namespace {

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

void openHeroListOf(benchmark::State& state, int count) {
    Driver game(Player::beginner, withHeroes(count));
    afterTheHubsFirstPicture(game);
    for (auto _ : state) {
        router()->reopen(CENTER_SOCIAL_MAIN_AVATAR);
        drawFrame(game.host());
    }
}

/// The first opening after a login: every record is new to the list, as a login's reply hands them all, and the list
/// keeps nothing from before, as in a new process, so each hero's standing is worked out and its row made anew. The
/// records are made and the kept standings let go while the clock is stopped.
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
    // As many as there are heroes: fewer would mean that the openings found standings kept.
    state.counters["standings_worked_out"] =
        benchmark::Counter(static_cast<double>(HeroLists::standingsWorkedOutSoFar() - workedOutBefore),
                           benchmark::Counter::kAvgIterations);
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
    openHeroListOf(state, 1000);
}

void open_hero_list_5000(benchmark::State& state) {
    openHeroListOf(state, 5000);
}

BENCHMARK(open_hero_list_1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_first_1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_first_5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_first_unlike_1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_first_unlike_5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_changed_1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(open_hero_list_changed_5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(openHeroList)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(scrollHeroList)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
