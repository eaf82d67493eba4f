#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/texture.h"

/// The pictures of screens that the player is about to open, decoded ahead: when the request whose reply opens one
/// goes out, or when the entry that leads to one is shown. What a screen's first picture shows is named by its
/// registration (`Screen::showingFirst`). The pictures are held until that screen is opened, or until they were
/// asked for more than `kHeldSeconds` ago, and no more than `kMostScreens` screens are held at once, the oldest let go
/// first, so that what is asked ahead and never opened costs memory only for a moment.
class PagesAhead {
public:
    static constexpr std::size_t kMostScreens = 2;
    static constexpr double kHeldSeconds = 4;

    /// Starts decoding what the screen's first picture shows, and holds it; asking again for a screen that is held
    /// asks anew. Returns what `letGoOf` takes, or 0 for a screen that names no pictures.
    std::uint64_t askFor(std::string_view screenId);
    /// The same for pictures that the asking entry names itself, where the screen's own naming reads a choice that
    /// is made only as it opens (the stage whose line-up a stage's row opens).
    std::uint64_t askFor(std::string_view screenId, const std::vector<std::string>& pictures);
    /// The screen is built, and holds the pictures it shows.
    void opened(std::string_view screenId);
    /// Lets go of one asking, unless it was asked anew or let go already.
    void letGoOf(std::uint64_t asking);
    void clear() { mHeld.clear(); }

    bool holds(std::string_view screenId) const;

private:
    std::uint64_t hold(std::string_view screenId, std::vector<Texture> pictures);

    struct Held {
        std::string screenId;
        std::uint64_t asking;
        std::vector<Texture> pictures;
    };

    std::vector<Held> mHeld;
    std::uint64_t mAskings = 0;
};
