#pragma once

#include "game/ports/cartoon_pages.h"
#include "platform/scene/container.h"

/// The opening comic: pictures come one after another onto a tall page, which scrolls up as it fills. Each page is an
/// id of group "D", and each picture one of its steps:
///
/// | key | meaning |
/// |---|---|
/// | x, y | the picture's centre on the page |
/// | b | 1 puts it below all the others, and a negative number that many places below the last |
/// | t | its entrance: 1 pops, 2 spins closer, 3 spins away, 4 springs up, 5 wobbles up, 6 snaps in, 7 rises |
/// | n | the seconds until the next step; when negative, until the hand asks for a tap |
/// | d | set when the page is not to scroll to it |
class LayoutUICartoon : public Container, public CartoonPages {
public:
    static LayoutUICartoon& getOnlyExample();
    LayoutUICartoon();

    DisplayObject* view() override { return this; }
    void show(const Value& step, std::string_view textureName, int end) override;
    void nextStep() override;
    void clear() override;
    /// Fades through black, and then starts the next id of the guide.
    void nextPage();

private:
    void scrollTo(double pictureY, int end);
    void clearCartoon();

    Weak<Container> mPage;
    Scope mWait;
};
