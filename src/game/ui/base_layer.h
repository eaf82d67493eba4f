#pragma once

#include <string>

#include "platform/scene/container.h"

/// How a floating battle text looks and moves.
struct PopTextStyle {
    Color color = 0xFF4040;
    int size = 20;
    /// The seconds that it stays, plus a tenth for each character. Negative means 0.4.
    double time = -1;
    /// It appears below its point and sinks, as for the heroes of team 1.
    bool downward = false;
    /// A texture's name. With any but "critBg", the text is in the game's font and not in that of numbers.
    std::string background;
    double rise = 30;
};

/// The base of the battle's layers and of the overlay. It takes no touches unless a subclass says so.
class BaseLayer : public Container {
public:
    BaseLayer();

    /// Brings a child to the front; anything else is left alone.
    void setFirst(DisplayObject* child);
    /// Draws what stands lower over what stands higher.
    void sort();
    /// A text that pops up at a point of the battle view, drifts and fades, on the battle's clock.
    void popText(const std::string& text, Point position, const PopTextStyle& style = {});
    virtual void clear() { disposeChildren(); }
};
