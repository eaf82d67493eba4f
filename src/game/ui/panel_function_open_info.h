#pragma once

#include <functional>

#include "platform/scene/container.h"

/// One figure that rose with the player's level.
struct LevelUpLine {
    /// In markup.
    std::string label;
    std::string before;
    std::string after;
};

/// The card that announces a new player level, what rose with it and which functions it opens.
class PanelFunctionOpenInfo : public Container {
public:
    /// `close` runs when the card has left the stage.
    PanelFunctionOpenInfo(std::string title, std::vector<LevelUpLine> lines, std::function<void()> close = {});

protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;

private:
    void addBanner();
    void addLine(const LevelUpLine& line, double y);
    /// Gives the y below the last of them.
    double addOpenedFunctions(const Value& functions, double lastLineY);

    std::string mTitle;
    std::vector<LevelUpLine> mLines;
    std::function<void()> mClose;
};
