#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/host/host.h"
#include "platform/render/bitmap.h"
#include "platform/scene/geometry.h"

/// The desktop window with its graphics context. It passes what the player does on to the host.
class Window {
public:
    /// Throws `std::runtime_error` when no window can be opened.
    Window(Host& host, const Host::Options& options);
    ~Window();

    /// Delivers the waiting input, and waits up to this long when there is none.
    void pumpEvents(int waitMs);
    /// True when the system has spoiled the picture since the last call.
    bool takeDamaged();
    bool isMinimized() const;
    void minimize();
    void present();
    /// True when what was presented stays in the picture that the next frame draws over.
    bool keepsPicture() const;
    /// True when the window is given only the areas that changed, copied from a picture kept elsewhere, rather than
    /// a whole picture presented at every frame.
    bool copiesAreas() const;
    /// Puts the areas onto the window: `read` writes an area's pixels where the window holds them, given where its
    /// top left corner is and how many bytes its rows are apart. Should the window's surface be lost, it stops
    /// copying areas, and the next frame presents a whole picture.
    void presentAreas(std::span<const Rect> areas,
                      const std::function<void(const Rect& area, std::uint8_t* pixels, int pitch)>& read);

    /// Gives the window the stage's shape, unless it was made for that already.
    void shapeFor(Size stageSize);
    Bitmap::Extent pixelSize() const;
    /// From the stage to the window's pixels.
    Matrix view() const;

    void startTextInput(const Rect& field);
    void stopTextInput();
    std::string clipboardText() const;
    void setClipboardText(const std::string& text);

private:
    struct State;
    std::unique_ptr<State> mState;
};
