#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/xml.h"

/// A named place on a screen. What the file leaves out is 0 or empty.
struct UiPos {
    int posX = 0;
    int posY = 0;
    int posX1 = 0;
    int posY1 = 0;
    int width = 0;
    int height = 0;
    int frameNum = 0;
    double scale = 0;
    double scaleX = 0;
    double scaleY = 0;
    /// A texture's name or an animation's prefix.
    std::string ui;
};

/// Reads the build settings and the UI positions that are packed into the program.
class ConfigManager {
public:
    static ConfigManager& getInstance();
    ConfigManager(std::string_view settings, std::string_view positions);

    /// Fills `MainConfig`, the names of the music tracks and the sensitive words. The start-up calls it first.
    void init() const;
    /// Takes the loading tips and the start-up dialogs' texts from another language block: "cn", "tw" or "en".
    void useTextsOf(std::string_view language) const;

    /// Null for a name that the file does not hold.
    const UiPos* getUIPos(std::string_view name) const;
    /// Any top-level value of the build settings, such as a server's root; "" when absent.
    std::string setting(std::string_view name) const;

private:
    XmlNode mSettings;
    std::map<std::string, UiPos, std::less<>> mPositions;
    std::string mSensitiveWords;
};
