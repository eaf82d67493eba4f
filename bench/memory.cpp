// The client's resident memory over a long evening of fights. The server is another process and does not count.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/log.h"
#include "core/ref.h"
#include "core/strings.h"
#include "drive/driver.h"
#include "drive/line_up.h"
#include "drive/monkey.h"
#include "drive/scene_search.h"
#include "game/global/global_config.h"
#include "game/global/selections.h"
#include "game/ui/game.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "heap_map.h"
#include "platform/assets/asset_store.h"
#include "platform/render/renderer.h"
#include "platform/scene/container.h"
#include "platform/scene/stage.h"
#include "platform/scene/texture.h"

namespace {

constexpr int kFights = 50;
/// Each stage is fought once in a round, so that the first round loads all that the others need.
constexpr int kStagesARound = 10;

/// Taken as the program is loaded, so that a heap profiler's record, timed from the same moment, can be cut at an act.
const auto kProcessStart = std::chrono::steady_clock::now();

double processSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

double megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

double residentMegabytes() {
    double allPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// The most seen at any frame since the benchmark began, which each benchmark sets back to 0 as it begins.
double& highestResident() {
    static double highest = 0;
    return highest;
}

void playAndDraw(Driver& game, const std::function<bool()>& done) {
    game.waitUntil(
        [&] {
            game.host().render();
            highestResident() = std::max(highestResident(), residentMegabytes());
            return done();
        },
        600);
}

/// The `stagesAChapter` first stages of the second and third chapters, in turn. True when the fight was won.
bool fight(Driver& game, int number, int stagesAChapter = 5) {
    const int stage = number % (2 * stagesAChapter);
    GlobalData::$tempPVE_type = GlobalConfig::STATUS_PVE_NORMAL;
    GlobalData::$tempPVE_battleID = concat("M_00", 2 + stage / stagesAChapter);
    GlobalData::$tempPVE_combatID = concat(GlobalData::$tempPVE_battleID, '_', 1 + stage % stagesAChapter);
    GameMapLayer::fpsLv = GameMapLayer::kTopSpeedLevel - 1;
    startFightWithFirstTeam(GlobalData::$tempPVE_combatID);
    playAndDraw(game, [&] { return game.shows("endVeil"); });
    const bool won = GameMap::currentMap && GameMap::currentMap->field().winner() == 1;
    playAndDraw(game, [&] {
        // A level reached may offer the way to another screen; the evening stays on the stages.
        if (game.shows("dialog/no")) game.tap("dialog/no");
        game.tapAt({30, 500});
        return game.screen() == "center_pve" && game.shows("center_pve");
    });
    return won;
}

Driver veteranWithEnergy() {
    return Driver(Player::veteran, {.record = Json::parse(R"({"attrs": {"energy_extra": 3600, "avatar_len": 500}})")});
}

void fights_memory(benchmark::State& state) {
    Driver game = veteranWithEnergy();
    highestResident() = 0;
    for (auto _ : state) {
        for (int fought = 1; fought <= kFights; ++fought) {
            fight(game, fought);
            if (fought % kStagesARound == 0) state.counters[concat("MB_after_", fought)] = residentMegabytes();
        }
    }
}
BENCHMARK(fights_memory)->Iterations(1)->Unit(benchmark::kSecond);

/// The same evening four times as long: whatever grows with the fights shows as a step between the 50th and the last.
/// `peak_mb` is the most at any frame of any fight, `growth_mb` what the last fight ends with beyond the 50th.
/// A chapter's last stage may be fought only ten times a day, so the evening keeps to the four before it. A lost fight
/// ends sooner and leaves no rewards behind, so an evening with any loss is not the evening measured: it fails the run.
void fights_memory_200(benchmark::State& state) {
    constexpr int kLongEvening = 200;
    constexpr int kSettled = 50;
    constexpr int kStagesWonTwentyFiveTimes = 4;
    Driver game = veteranWithEnergy();
    highestResident() = 0;
    for (auto _ : state) {
        double settled = 0;
        int won = 0;
        for (int fought = 1; fought <= kLongEvening; ++fought) {
            won += fight(game, fought, kStagesWonTwentyFiveTimes) ? 1 : 0;
            const double now = residentMegabytes();
            if (fought == kSettled) settled = now;
            if (fought % 25 == 0) {
                state.counters[concat("MB_after_", fought)] = now;
                std::clog << "after fight " << fought << ": " << now << " MB\n";
            }
        }
        state.counters["peak_mb"] = highestResident();
        state.counters["growth_mb"] = residentMegabytes() - settled;
        state.counters["pages_mb"] = megabytes(Renderer::pageBytes());
        state.counters["won"] = won;
        if (won != kLongEvening)
            state.SkipWithError(concat("lost ", kLongEvening - won, " of ", kLongEvening, " fights").c_str());
    }
}
BENCHMARK(fights_memory_200)->Iterations(1)->Unit(benchmark::kSecond);

/// One reading on the bare hub: the resident memory and what the heap and the stores held at that act.
struct HubReading {
    double resident = 0, inUse = 0, free = 0, pages = 0, kept = 0;
    /// What the monkey's and its driver's notes hold, which is the walk's and not the game's.
    double notes = 0;
    int objects = 0, pictures = 0;
    std::size_t textures = 0;
    int act = 0;
    double seconds = 0;
    /// With `TRILANE_HUB_HEAP` set, where the resident memory lies by the process's map.
    std::optional<ResidentMap> map;

    static HubReading now(double resident, int act, const Monkey& monkey) {
        const struct mallinfo2 heap = mallinfo2();
        return {resident,
                megabytes(heap.uordblks + heap.hblkhd),
                megabytes(heap.fordblks),
                megabytes(Renderer::pageBytes()),
                megabytes(AssetStore::shared().keptBytes()),
                megabytes(monkey.notesBytes()),
                RefCounted::liveCount(),
                Texture::liveCount(),
                Renderer::textureCount(),
                act,
                processSeconds(),
                std::getenv("TRILANE_HUB_HEAP") ? std::optional(ResidentMap::now()) : std::nullopt};
    }

    friend std::ostream& operator<<(std::ostream& out, const HubReading& floor) {
        out << "act " << floor.act << ", " << floor.seconds << " s into the process: " << floor.resident
            << " MB, in use " << floor.inUse << " MB, free in the heap " << floor.free << " MB, pages on the card "
            << floor.pages << " MB, kept by the pictures' store " << floor.kept << " MB, the monkey's notes "
            << floor.notes << " MB, " << floor.objects << " objects, " << floor.pictures << " pictures, "
            << floor.textures << " textures";
        if (floor.map) out << "; " << *floor.map;
        return out;
    }
};

/// The least of a window of visits to the bare hub, each window holding as many: the monkey comes home now and then,
/// stays for an act or for dozens, and the least of many readings sits lower than the least of a few, so each
/// visit counts once, by its least reading. A window that `keepsFirst` stops at its first visits; otherwise it
/// keeps the latest.
class HubFloor {
public:
    static constexpr std::size_t kVisits = 3;

    HubFloor(bool keepsFirst, const Monkey& monkey) : mKeepsFirst(keepsFirst), mMonkey(monkey) {}

    bool full() const { return mVisits.size() == kVisits; }

    /// A reading on the bare hub, the first of a visit or a later one, in the walk's minute given.
    void take(double resident, int act, double minute, bool visitBegins) {
        if (visitBegins) {
            if (mKeepsFirst && full()) mClosed = true;
            if (mClosed) return;
            if (full()) mVisits.erase(mVisits.begin());
            mVisits.push_back(HubReading::now(resident, act, mMonkey));
            mBegun.push_back({act, minute, 1});
            if (mBegun.size() > kVisits) mBegun.erase(mBegun.begin());
        } else if (!mClosed && !mVisits.empty()) {
            ++mBegun.back().readings;
            if (resident < mVisits.back().resident) mVisits.back() = HubReading::now(resident, act, mMonkey);
        }
    }

    /// When the window's first visit began.
    double firstMinute() const { return mBegun.front().minute; }

    const HubReading& least() const { return *std::ranges::min_element(mVisits, {}, &HubReading::resident); }

    friend std::ostream& operator<<(std::ostream& out, const HubFloor& floor) {
        out << "the least of " << floor.mVisits.size() << " visits from act " << floor.mBegun.front().act
            << " in minute " << static_cast<int>(floor.firstMinute()) + 1 << " (readings:";
        for (const Begun& visit : floor.mBegun) out << ' ' << visit.readings;
        return out << "), at " << floor.least();
    }

private:
    bool mKeepsFirst;
    const Monkey& mMonkey;
    bool mClosed = false;
    std::vector<HubReading> mVisits;
    struct Begun {
        int act;
        double minute;
        int readings;
    };
    std::vector<Begun> mBegun;
};

/// The hub with nothing over it. After a draw the game shows the hub and plays the reveal over it, while the draw
/// screen shrinks away beneath; a closed pop-up also shrinks away after it has left the stack. The hub is the screen
/// then and no pop-up is open, but the objects, pictures and textures that those hold are not the hub's.
bool onBareHub(const Driver& game) {
    return game.screen() == "center_main" && game.popUp().empty() && ::game().mLayoutUIPop->numChildren() == 0 &&
           overlay().animationLayer().numChildren() == 0;
}

void countOnStage(DisplayObject& object, const std::string& path, int depth, std::map<std::string, int>& counts) {
    constexpr int kDepthNamed = 4;
    const std::string here = depth > kDepthNamed
                                 ? path
                                 : concat(path, '/', SceneSearch::className(object), object.name().empty() ? "" : ":",
                                          object.name(), object.visible() ? "" : " (hidden)");
    ++counts[here];
    const auto* container = dynamic_cast<const Container*>(&object);
    if (!container) return;
    for (const Ref<DisplayObject>& child : container->children()) countOnStage(*child, here, depth + 1, counts);
}

/// With `TRILANE_HUB_CENSUS` set, each minute's first bare hub also lists what the stage holds, hidden or not, by the
/// classes and names of the first few parents, and the pages and pictures that hold pixels, so that two minutes can
/// be compared line by line.
void logStageCensus() {
    if (!std::getenv("TRILANE_HUB_CENSUS")) return;
    std::map<std::string, int> counts;
    countOnStage(*Stage::current(), "", 0, counts);
    for (const auto& [path, count] : counts) std::clog << "  " << count << ' ' << path << '\n';
    AssetStore::shared().describePixelsHeld(std::clog);
}

/// Half an hour (or the minutes given) of the game's time with a player without a plan, drawing after every act, fights
/// and all. `peak_mb` is the most after any act, `growth_mb` what the last minute ends with beyond the fifth. A tap on
/// "Quit" ends the client, which is started again and logged in (`restarts`); what a restart frees would hide growth,
/// so a run that had one fails.
///
/// One reading swings by tens of megabytes with what happens to be open, so `hub_growth_mb` compares two floors on the
/// hub with nothing over it: its last visits with its first visits from the fifth minute, as many in each: what is
/// kept for good raises that floor, a busy screen at the last act does not. A walk whose last visits did not all come
/// in its last ten minutes (a walk of hours comes home seldom at its end) goes on, for at most `kMostActsToHome` acts,
/// until they do (`acts_to_home`), and fails if they still have not; `last_floor_minute` is the minute in which the
/// first of them began. The monkey's own notes, which it keeps in the same heap, grow with the places it has seen:
/// `hub_notes_growth_mb` is what they gain between the floors, `hub_game_growth_mb` the floor's growth without them.
/// With `TRILANE_HUB_HEAP` naming a file, each visit also logs where the resident memory lies, arena by arena, and
/// appends the allocator's report of its free chunks to that file.
void monkey_memory(benchmark::State& state) {
    const auto kMinutes = static_cast<double>(state.range(0));
    constexpr double kSettledMinute = 5;
    constexpr double kLastFloorMinutes = 10;
    constexpr int kMostActsToHome = 2000;
    constexpr double kStandSeconds = 2;
    Driver game(Player::veteran);
    Monkey monkey(game, 1);
    for (auto _ : state) {
        const double start = Clock::steadyMs();
        const auto minutes = [&] { return (Clock::steadyMs() - start) / Clock::kMinuteMs; };
        double settled = 0, peak = 0;
        std::string peakAt;
        HubFloor settledFloor(true, monkey), lastFloor(false, monkey);
        int restarts = 0, acts = 0, hubLoggedMinute = 0;
        bool wasHome = false;
        // A visit is read once the hub has stood for a while, past the sweep of each second: what the screen closed
        // last still holds when the hub first shows is let go by then. Whether it is still bare, and what it holds.
        const auto standOnHub = [&](double resident, bool visitBegins) {
            if (!visitBegins) return std::pair(true, resident);
            game.wait(kStandSeconds);
            Log::guarded("drawing", [&] { game.host().render(); });
            const double standing = residentMegabytes();
            if (std::getenv("TRILANE_HUB_HEAP")) {
                const std::string heading = concat("visit at act ", acts, ", ", processSeconds(), " s: ", standing,
                                                   " MB, the monkey's notes ", megabytes(monkey.notesBytes()), " MB");
                std::clog << heading << "; " << ResidentMap::now() << '\n';
                appendHeapReport(heading);
            }
            return std::pair(onBareHub(game), standing);
        };
        for (int minute = 1; minutes() < kMinutes; ++acts) {
            if (game.host().hasQuit()) {
                game.restartClient();
                game.finishLoading();
                game.logInAgain();
                ++restarts;
            }
            monkey.act();
            Log::guarded("drawing", [&] { game.host().render(); });
            const double resident = residentMegabytes();
            if (resident > peak) {
                peak = resident;
                peakAt = concat("act ", acts, " in minute ", static_cast<int>(minutes()) + 1, ", on ", game.screen(),
                                ' ', game.popUp());
            }
            bool home = onBareHub(game);
            if (home) {
                if (minute > hubLoggedMinute) {
                    // The first bare hub after each whole minute: where two records of the heap compare like with like.
                    hubLoggedMinute = minute;
                    const struct mallinfo2 heap = mallinfo2();
                    std::clog << "bare hub after " << minute - 1 << " minutes, act " << acts << ", " << processSeconds()
                              << " s into the process: " << resident << " MB, in use "
                              << megabytes(heap.uordblks + heap.hblkhd) << " MB, " << RefCounted::liveCount()
                              << " objects\n";
                    logStageCensus();
                }
                if (minutes() >= kSettledMinute) {
                    const auto [bare, standing] = standOnHub(resident, !wasHome);
                    if (bare) {
                        settledFloor.take(standing, acts, minutes(), !wasHome);
                        lastFloor.take(standing, acts, minutes(), !wasHome);
                    }
                    home = bare;
                }
            }
            wasHome = home;
            if (minutes() < minute) continue;
            if (minute == kSettledMinute) settled = residentMegabytes();
            if (minute % 5 == 0) state.counters[concat("MB_after_minute_", minute)] = residentMegabytes();
            const struct mallinfo2 heap = mallinfo2();
            std::clog << "minute " << minute << ", act " << acts << ": " << residentMegabytes() << " MB, in use "
                      << megabytes(heap.uordblks + heap.hblkhd) << " MB, free in the heap " << megabytes(heap.fordblks)
                      << " MB, pages on the card " << megabytes(Renderer::pageBytes()) << " MB, "
                      << RefCounted::liveCount() << " objects, " << Texture::liveCount() << " pictures\n";
            ++minute;
        }
        state.counters["growth_mb"] = residentMegabytes() - settled;
        // A walk that was seldom home in its last minutes goes on, untimed, until its last visits all came after
        // them: what it left open is then closed, as on any return to the hub.
        int actsToHome = 0;
        const auto lastFloorIsLate = [&] {
            return lastFloor.full() && lastFloor.firstMinute() >= kMinutes - kLastFloorMinutes;
        };
        for (; !lastFloorIsLate() && actsToHome < kMostActsToHome && !game.host().hasQuit(); ++actsToHome) {
            monkey.act();
            Log::guarded("drawing", [&] { game.host().render(); });
            const double resident = residentMegabytes();
            if (resident > peak) {
                peak = resident;
                peakAt = concat("act ", acts + actsToHome, " after the end, on ", game.screen(), ' ', game.popUp());
            }
            bool home = onBareHub(game);
            if (home) {
                const auto [bare, standing] = standOnHub(resident, !wasHome);
                if (bare) lastFloor.take(standing, acts + actsToHome, kMinutes, !wasHome);
                home = bare;
            }
            wasHome = home;
        }
        state.counters["acts_to_home"] = actsToHome;
        state.counters["peak_mb"] = peak;
        std::clog << "peak " << peak << " MB at " << peakAt << '\n';
        if (!settledFloor.full() || !lastFloorIsLate()) {
            // A walk that was too seldom home has no two floors of as many visits, one at its start and one at its
            // end, to compare.
            state.SkipWithError(settledFloor.full() ? "the walk's last visits home did not come at its end"
                                                    : "the walk was too seldom home after its fifth minute");
            break;
        }
        const HubReading& first = settledFloor.least();
        const HubReading& last = lastFloor.least();
        state.counters["hub_growth_mb"] = last.resident - first.resident;
        state.counters["hub_in_use_growth_mb"] = last.inUse - first.inUse;
        state.counters["hub_free_growth_mb"] = last.free - first.free;
        state.counters["hub_kept_growth_mb"] = last.kept - first.kept;
        state.counters["hub_notes_growth_mb"] = last.notes - first.notes;
        state.counters["hub_game_growth_mb"] = last.resident - first.resident - (last.notes - first.notes);
        state.counters["last_floor_minute"] = static_cast<int>(lastFloor.firstMinute()) + 1;
        std::clog << "hub floor from the fifth minute: " << settledFloor << "\nhub floor at the end: " << lastFloor
                  << '\n';
        state.counters["pages_mb"] = megabytes(Renderer::pageBytes());
        state.counters["restarts"] = restarts;
        state.counters["acts"] = acts;
        if (restarts > 0) {
            std::clog << "the client was started again " << restarts << " times\n";
            state.SkipWithError("the client was started again, which frees what growth would show");
        }
    }
}
BENCHMARK(monkey_memory)->Arg(30)->Arg(120)->Arg(240)->ArgName("minutes")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
