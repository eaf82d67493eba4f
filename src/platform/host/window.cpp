#include "platform/host/window.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <SDL.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/log.h"
#include "core/strings.h"
#include "platform/host/app_events.h"
#include "platform/host/host.h"
#include "platform/render/card_context.h"

namespace {

/// Of the desktop's height, leaving room for the title bar.
constexpr double kMaxScreenShare = 0.92;

Key keyOf(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::back;
        case SDLK_AC_HOME: return Key::home;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::enter;
        case SDLK_TAB: return Key::next;
        case SDLK_BACKSPACE: return Key::backspace;
        case SDLK_DELETE: return Key::erase;
        case SDLK_LEFT: return Key::left;
        case SDLK_RIGHT: return Key::right;
        case SDLK_HOME: return Key::lineStart;
        case SDLK_END: return Key::lineEnd;
        case SDLK_PASTE: return Key::paste;
        case SDLK_v: return key.mod & (KMOD_CTRL | KMOD_GUI) ? Key::paste : Key::other;
        case SDLK_9: return key.mod & KMOD_CTRL ? Key::controlNine : Key::other;
        case SDLK_INSERT: return key.mod & KMOD_SHIFT ? Key::paste : Key::other;
        default: return Key::other;
    }
}

/// The stage, as large as fits, in the middle of an area.
Matrix letterbox(Size stage, double width, double height) {
    const double scale = std::min(width / stage.width, height / stage.height);
    const Point corner{std::floor((width - stage.width * scale) / 2), std::floor((height - stage.height * scale) / 2)};
    return Matrix::placing(corner, {scale, scale});
}

SDL_Point windowSizeFor(Size stage, bool fitsDisplay = true) {
    SDL_Rect desktop;
    const bool known = fitsDisplay && SDL_GetDisplayUsableBounds(0, &desktop) == 0;
    const double scale = known ? std::min(1.0, desktop.h * kMaxScreenShare / stage.height) : 1;
    return {cutToInt(roundHalfUp(stage.width * scale)), cutToInt(roundHalfUp(stage.height * scale))};
}

/// The software renderer presents the whole picture at every frame, through the display server's socket, and offers
/// no way to present part of one. On X11 the library's own surface for the window puts only the areas given, through
/// memory shared with the server.
bool presentsWholePicturesOnly() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = renderer ? renderer : "";
    return std::string_view(SDL_GetCurrentVideoDriver()) == "x11" &&
           (name.starts_with("llvmpipe") || name.starts_with("softpipe"));
}

/// Pixels whose bytes run blue, green, red and a fourth.
bool isInWindowOrder(const SDL_Surface* surface) {
    return surface && SDL_BYTEORDER == SDL_LIL_ENDIAN &&
           (surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888);
}

/// Without a desktop the library falls back to a driver that shows nothing, and the game would run unseen for ever.
bool isUnseenByAccident() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return !SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy");
}

}  // namespace

struct Window::State {
    Host& host;
    Size stageSize;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool damaged = true;
    bool keepsPicture = false;
    bool copiesAreas = false;
    std::vector<SDL_Rect> copied;

    ~State() {
        const CardContext::Turn turn;
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// From the stage to the units in which the pointer moves, which on a dense display are not pixels.
    Matrix pointerView() const {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        return letterbox(stageSize, width, height);
    }

    Point onStage(double x, double y) const { return pointerView().inverted().apply(Point{x, y}); }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return host.quit();
            case SDL_WINDOWEVENT: return handleWindow(event.window);
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: return handleButton(event.button);
            case SDL_MOUSEMOTION: return handleMotion(event.motion);
            case SDL_MOUSEWHEEL: return handleWheel(event.wheel);
            case SDL_KEYDOWN: return handleKey(event.key);
            case SDL_TEXTINPUT: return host.typeText(event.text.text);
            case SDL_TEXTEDITING: return host.composeText(event.edit.text);
            case SDL_TEXTEDITING_EXT: return handleLongComposition(event.editExt);
            case SDL_DROPFILE: return handleInvocation(event.drop);
            case SDL_RENDER_DEVICE_RESET: return host.stage()->dispatch(AppEvents::kContextLost);
            default: return;
        }
    }

    void handleLongComposition(const SDL_TextEditingExtEvent& event) {
        const std::unique_ptr<char, decltype(&SDL_free)> text(event.text, SDL_free);
        host.composeText(text.get());
    }

    /// This is how an address that opens the app arrives.
    void handleInvocation(const SDL_DropEvent& event) {
        const Value arguments = Value::array({event.file});
        SDL_free(event.file);
        host.stage()->dispatch(AppEvents::kInvoke, Value::object({{"reason", "openUrl"}, {"arguments", arguments}}));
    }

    void handleWindow(const SDL_WindowEvent& event) {
        damaged = true;
        if (event.event == SDL_WINDOWEVENT_MINIMIZED) host.setActive(false);
        if (event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED) host.setActive(true);
    }

    void handleButton(const SDL_MouseButtonEvent& event) {
        if (event.button != SDL_BUTTON_LEFT) return;
        host.stage()->touch(event.state == SDL_PRESSED ? TouchPhase::began : TouchPhase::ended,
                            onStage(event.x, event.y));
    }

    void handleMotion(const SDL_MouseMotionEvent& event) {
        if (event.state & SDL_BUTTON_LMASK) host.stage()->touch(TouchPhase::moved, onStage(event.x, event.y));
    }

    void handleWheel(const SDL_MouseWheelEvent& event) {
        host.stage()->wheel(onStage(event.mouseX, event.mouseY), {event.preciseX, -event.preciseY});
    }

    void handleKey(const SDL_KeyboardEvent& event) {
        const Key key = keyOf(event.keysym);
        if (!event.repeat || key != Key::back) host.pressKey(key);
    }
};

Window::Window(Host& host, const Host::Options& options) : mState(std::make_unique<State>(host, options.stageSize)) {
#ifdef __SANITIZE_ADDRESS__
    // Connecting to the desktop loses a block inside D-Bus.
    const __lsan::ScopedDisabler notOurLeaks;
#endif
    const auto require = [](bool worked) {
        if (!worked) throw std::runtime_error(concat("Cannot open a window: ", SDL_GetError()));
    };
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Otherwise a composition of more than 31 bytes comes in pieces, each of which would replace the one before.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, options.rotates ? "Portrait PortraitUpsideDown" : "Portrait");
    require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0);
    if (isUnseenByAccident()) throw std::runtime_error("There is no display to open a window on.");
    SDL_DisableScreenSaver();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const SDL_Point size =
        windowSizeFor(options.screenSize.width > 0 ? options.screenSize : options.stageSize, options.fitsDisplay);
    mState->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                      size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    require(mState->window);
    mState->context = [this] {
        const CardContext::Turn turn;
        return SDL_GL_CreateContext(mState->window);
    }();
    require(mState->context);
    SDL_GL_SetSwapInterval(1);
    // Where the window's surface allows it, EGL promises to leave the picture as it was presented, and each frame
    // draws only what changed over it. SDL makes its ES contexts with EGL; with anything else there is no display.
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    mState->keepsPicture = display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE &&
                           eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
    if (presentsWholePicturesOnly()) {
        // Otherwise the library would make its surface from a texture of a renderer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        mState->copiesAreas = isInWindowOrder(SDL_GetWindowSurface(mState->window));
    }
    SDL_StopTextInput();
}

Window::~Window() = default;

void Window::pumpEvents(int waitMs) {
    SDL_Event event;
    for (bool more = SDL_WaitEventTimeout(&event, waitMs); more; more = SDL_PollEvent(&event)) mState->handle(event);
}

bool Window::takeDamaged() {
    return std::exchange(mState->damaged, false);
}

bool Window::isMinimized() const {
    return SDL_GetWindowFlags(mState->window) & SDL_WINDOW_MINIMIZED;
}

void Window::minimize() {
    SDL_MinimizeWindow(mState->window);
}

bool Window::keepsPicture() const {
    return mState->keepsPicture;
}

bool Window::copiesAreas() const {
    return mState->copiesAreas;
}

void Window::present() {
    const CardContext::Turn turn;
    SDL_GL_SwapWindow(mState->window);
}

void Window::presentAreas(std::span<const Rect> areas,
                          const std::function<void(const Rect& area, std::uint8_t* pixels, int pitch)>& read) {
    // After a change of size the library makes the surface anew, and the next areas given are the whole picture.
    SDL_Surface* const surface = SDL_GetWindowSurface(mState->window);
    if (!isInWindowOrder(surface)) {
        // From the next frame on, the window is given whole pictures again, the first of them at once.
        Log::warn("The window's surface is lost, and whole pictures are presented: ", SDL_GetError());
        mState->copiesAreas = false;
        mState->damaged = true;
        return;
    }
    const Rect whole{0, 0, static_cast<double>(surface->w), static_cast<double>(surface->h)};
    std::vector<SDL_Rect>& copied = mState->copied;
    copied.clear();
    for (const Rect& area : areas) {
        const Rect shown = area.intersected(whole);
        if (shown.empty()) continue;
        read(shown, static_cast<std::uint8_t*>(surface->pixels), surface->pitch);
        copied.push_back({cutToInt(shown.x), cutToInt(shown.y), cutToInt(shown.width), cutToInt(shown.height)});
    }
    if (!copied.empty()) SDL_UpdateWindowSurfaceRects(mState->window, copied.data(), static_cast<int>(copied.size()));
}

void Window::shapeFor(Size stageSize) {
    if (std::exchange(mState->stageSize, stageSize) == stageSize) return;
    const SDL_Point size = windowSizeFor(stageSize);
    SDL_SetWindowSize(mState->window, size.x, size.y);
    SDL_SetWindowPosition(mState->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

Bitmap::Extent Window::pixelSize() const {
    Bitmap::Extent size;
    SDL_GL_GetDrawableSize(mState->window, &size.width, &size.height);
    return size;
}

Matrix Window::view() const {
    const Bitmap::Extent size = pixelSize();
    return letterbox(mState->stageSize, size.width, size.height);
}

void Window::startTextInput(const Rect& field) {
    const Rect shown = mState->pointerView().apply(field);
    const SDL_Rect rect{cutToInt(shown.x), cutToInt(shown.y), cutToInt(shown.width), cutToInt(shown.height)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void Window::stopTextInput() {
    SDL_StopTextInput();
}

std::string Window::clipboardText() const {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::setClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

#ifdef __SANITIZE_ADDRESS__
/// Keeps the graphics driver loaded, or the leak checker would report the blocks that only its own variables point to.
extern "C" int dlclose(void*) noexcept {
    return 0;
}
#endif
