#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include "core/strings.h"
#include "platform/animation/animation_clock.h"
#include "platform/controls/text_input.h"
#include "platform/host/host.h"
#include "platform/scene/quad.h"

using testing::ElementsAre;

namespace {

/// A host with a window that nobody sees, fed with the events that a desktop would send.
class Desktop : public testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    static void send(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void sendToWindow(SDL_WindowEventID what) {
        send({.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(what)}});
    }
    /// Closes the window, and runs until the host has got that far.
    void runUntilClosed() {
        send({.type = SDL_QUIT});
        host.run({});
    }

    /// Twice the stage's scale, with bars of 100 at the sides.
    Host host{{.stageSize = {100, 100}, .screenSize = {400, 200}}};
    Stage* stage = host.stage();
    std::vector<std::string> log;
};

TEST_F(Desktop, OnlyMinimisingDeactivatesAndClosingExits) {
    for (const auto name : {HostEvents::kActivate, HostEvents::kDeactivate, HostEvents::kExiting}) {
        stage->on(name, stage, [this, name] { log.emplace_back(name); });
    }
    for (const auto what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED,
                            SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_LOST}) {
        sendToWindow(what);
    }
    runUntilClosed();
    EXPECT_THAT(log, ElementsAre("deactivate", "activate", "exiting"));
}

TEST_F(Desktop, AMinimisedGameStandsStillWhileItsServicesGoOn) {
    sendToWindow(SDL_WINDOWEVENT_MINIMIZED);
    runUntilClosed();
    after(stage, Host::kStepSeconds, [this] { log.push_back("game"); });
    AnimationClock::system().after(stage, Host::kStepSeconds, [this] { log.push_back("service"); });
    host.step();
    EXPECT_THAT(log, ElementsAre("service"));
}

TEST_F(Desktop, ThePointerIsMappedThroughTheLetterboxAndEscapeGoesBackOnce) {
    stage->on(Events::kTouch, stage,
              [this](const TouchEvent& touch) { log.push_back(concat(touch.position.x, ",", touch.position.y)); });
    stage->on(HostEvents::kKeyDown, stage,
              [this](const KeyEvent& event) { log.push_back(event.key == Key::back ? "back" : "another key"); });
    for (const Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_LEFT}) {
        send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = button, .state = SDL_PRESSED, .x = 120, .y = 60}});
    }
    for (const Uint8 repeat : {0, 1}) {
        send({.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = SDLK_ESCAPE}}});
    }
    runUntilClosed();
    EXPECT_THAT(log, ElementsAre("10,30", "back"));
}

TEST_F(Desktop, APictureIsPresentedOnlyWhenSomethingThatShowsHasChanged) {
    Quad* quad = stage->add<Quad>(10, 10, 0xFF0000);
    host.render();
    const int drawn = host.picturesDrawn();
    // Moved there and back within the step: the stage has changed, its looks have not.
    quad->setX(30);
    quad->setX(0);
    host.render();
    EXPECT_EQ(host.picturesDrawn(), drawn);
    quad->setX(30);
    host.render();
    EXPECT_EQ(host.picturesDrawn(), drawn + 1);
    // The system spoilt the window: the picture is presented again.
    sendToWindow(SDL_WINDOWEVENT_EXPOSED);
    runUntilClosed();
    EXPECT_EQ(host.picturesDrawn(), drawn + 2);
}

/// The window's pixels as its picture stands, read straight from it.
std::vector<std::uint8_t> windowPixels() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST_F(Desktop, TheFirstPictureLooksAsTheKeptPictureThatDrawsItAgain) {
    stage->add<Quad>(60, 40, 0xFF0000);
    Quad* over = stage->add<Quad>(50, 50, 0x2080FF, 0.5);
    over->setX(20);
    over->setY(20);
    host.render();
    const std::vector<std::uint8_t> first = windowPixels();
    ASSERT_NE(std::count(first.begin(), first.end(), 0), std::ssize(first) * 3 / 4) << "nothing was drawn";
    // The system spoilt the window: the picture is drawn again whole, into the kept picture and over from it.
    sendToWindow(SDL_WINDOWEVENT_EXPOSED);
    runUntilClosed();
    EXPECT_EQ(host.picturesDrawn(), 2);
    EXPECT_EQ(windowPixels(), first);
}

TEST_F(Desktop, ALongCompositionShowsWholeAndIsNotYetText) {
    const char* composition = "三线英雄在晨风平原上集结待命";
    TextInput* input = stage->add<TextInput>(Size{100, 20}, TextFormat{});
    input->setFocus();
    send({.text = {.type = SDL_TEXTINPUT, .text = "a"}});
    send({.editExt = {.type = SDL_TEXTEDITING_EXT, .text = SDL_strdup(composition)}});
    runUntilClosed();
    EXPECT_EQ(input->text(), "a");
    EXPECT_EQ(input->shownText(), concat("a", composition));
}

}  // namespace
