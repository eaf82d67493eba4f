#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "drive/driver.h"

extern char** environ;

namespace {

/// From the creation of the scene to the first picture of the login layer. With 0 nothing is cached yet.
void startup(benchmark::State& state) {
    constexpr double kLogoSeconds = 2.95;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Driver>(state.range(0) ? Player::visitor : Player::launching);
        if (state.range(0)) game->restartClient();
        game->wait(kLogoSeconds);
        game->host().render();
        state.ResumeTiming();

        game->finishLoading();
        benchmark::DoNotOptimize(game->host().capture());

        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(startup)->ArgName("cached")->Arg(0)->Arg(1)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Starts the client beside this program, drawing off-screen, and returns the milliseconds until it says that its
/// first picture is drawn. It is left to quit untimed.
double millisecondsToFirstPicture(const std::string& client) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    char* arguments[] = {const_cast<char*>(client.c_str()), const_cast<char*>("--first-picture"), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, client.c_str(), &actions, nullptr, arguments, environ) != 0)
        throw std::runtime_error("the client does not start");
    close(output[1]);
    std::string said;
    char letter = 0;
    while (!said.ends_with("first picture") && read(output[0], &letter, 1) == 1) said += letter;
    const auto end = std::chrono::steady_clock::now();

    close(output[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(child, &status, 0);
    if (!said.ends_with("first picture") || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the client quit before its first picture");
    return std::chrono::duration<double, std::milli>(end - start).count();
}

/// A fresh process of the client to its first picture: loading its libraries, reading its settings, opening the
/// graphics and drawing the first of the logos.
void first_picture(benchmark::State& state) {
    const std::string client = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "trilane";
    for (auto _ : state) state.SetIterationTime(millisecondsToFirstPicture(client) / 1000);
}
BENCHMARK(first_picture)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The same for a bare program of SDL and GL alone, which opens the game's window and context and presents one cleared
/// frame: what any program here pays for its first picture, and so the floor of `first_picture`.
void first_picture_floor(benchmark::State& state) {
    const std::string bare = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "trilane-bare-picture";
    for (auto _ : state) state.SetIterationTime(millisecondsToFirstPicture(bare) / 1000);
}
BENCHMARK(first_picture_floor)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
