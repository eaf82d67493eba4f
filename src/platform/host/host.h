#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/bitmap.h"
#include "platform/scene/stage.h"
#include "platform/scene/texture.h"

class DrawList;

/// `next` is the tab key, which goes on to the next field of a form.
enum class Key {
    other,
    back,
    home,
    enter,
    backspace,
    erase,
    left,
    right,
    lineStart,
    lineEnd,
    paste,
    controlNine,
    next
};

struct KeyEvent : Event {
    explicit KeyEvent(Key key);
    Key key;
    /// Set by a listener that deals with the key, so that the host does not.
    bool handled = false;
};

/// Text from the keyboard or the input method.
struct TextEvent : Event {
    TextEvent(std::string_view type, std::string text);
    std::string text;
};

/// Dispatched on the stage. A key goes first to the pages of the stage's system layer, the topmost first, and reaches
/// the stage only when none of them has handled it.
namespace HostEvents {
inline constexpr std::string_view kActivate = "activate";
inline constexpr std::string_view kDeactivate = "deactivate";
inline constexpr std::string_view kExiting = "exiting";
inline constexpr EventName<KeyEvent> kKeyDown{"keyDown"};
/// Finished text, to be inserted at the caret.
inline constexpr EventName<TextEvent> kTextInput{"textInput"};
/// All that the input method is still composing; empty when it has finished or given up.
inline constexpr EventName<TextEvent> kTextComposing{"textComposing"};
}  // namespace HostEvents

/// The window, the renderer, the stage, the main clock and the asset store, and the loop that drives them. There is one
/// at a time, and all that it made is gone when it is.
class Host {
public:
    static constexpr double kStepSeconds = 1.0 / 60;

    struct Options {
        std::string title;
        Size stageSize{640, 960};
        /// The window's size; empty for the stage's. It shrinks to fit the display, if that is asked for.
        Size screenSize;
        bool fitsDisplay = true;
        /// Whether a phone's picture turns over with the device.
        bool rotates = false;
        /// No window and no input; one pixel is one stage unit.
        bool offscreen = false;
    };

    explicit Host(const Options& options);
    ~Host();
    static Host* current();

    Stage* stage() const;

    /// Runs until `quit`: input, then the logic steps that are due, then a picture if anything changed. `poll` is
    /// called once a turn, for the services outside the scene.
    void run(const std::function<void()>& poll);
    void quit();
    bool hasQuit() const;

    /// One logic step: the main clock, frame events, then the release of what was let go.
    void step();
    /// At the end of this step, once what was let go is destroyed, hands the memory it held back to the system. For
    /// the end of something large, such as a fight.
    void giveBackMemory();
    /// A picture for the bars beside the stage, mirrored on the left.
    void setSideImage(Texture texture);
    /// Draws the stage if anything on it changed.
    void render();
    /// How often it has.
    int picturesDrawn() const;
    /// Records into `list` what a picture of the stage drawn now would hold, as `render` records it, the halos' shared
    /// sheets and the bars beside the stage included; nothing is drawn. What `render` draws can be measured by it.
    void recordPicture(DrawList& list);
    /// Called once, when the next picture has been drawn.
    void whenPictureDrawn(std::function<void()> then);
    bool saveScreenshot(const std::filesystem::path& file);

    /// The stage as it is now; one pixel is one stage unit.
    Bitmap capture();
    /// Pixels of the window to one stage unit. Text drawn at this density is sharp.
    double pixelsPerUnit() const;

    /// Opens the keyboard or input method for a field at this place on the stage.
    void startTextInput(const Rect& field);
    void stopTextInput();
    /// An off-screen host has a clipboard of its own.
    std::string clipboardText() const;
    void setClipboardText(const std::string& text);

    /// Input that does not come from the window.
    void pressKey(Key key);
    void typeText(std::string_view text);
    void composeText(std::string_view text);
    void setActive(bool active);

private:
    struct State;
    std::unique_ptr<State> mState;
};
