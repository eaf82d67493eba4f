#pragma once

#include "platform/scene/container.h"

class Hero;
class Image;

/// A hero's portrait with the badges of its damage type, role, phase and transformation. Screens may add their own
/// marks.
class HeroCard : public Container {
public:
    static constexpr double RES_SIDE = 94;

    /// On the battle stage a card lies on its side's colour, and a stand shows its whole figure.
    enum class Form { screen, firstSide, secondSide };

    explicit HeroCard(const Hero& hero, Form form = Form::screen, bool touchUI = false);

    Image* picture() const { return mPicture; }
    /// Lights the card while it is pressed, if it was made with `touchUI`.
    void setPressed(bool pressed);

private:
    void addBadges(const Hero& hero);

    Ref<Image> mPicture;
    Ref<Image> mHighlight;
};

/// The card as screens show it.
Ref<HeroCard> getAvatarRes(const Hero& hero, bool touchUI = false);
