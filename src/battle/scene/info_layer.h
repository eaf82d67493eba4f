#pragma once

#include <string>
#include <string_view>

#include "game/ui/base_layer.h"

class Image;

/// How a number that flies off a fighter looks.
struct HitNumber {
    std::string text;
    Color color = 0xFF4040;
    int size = 20;
    /// It lives 0.9 s longer than this.
    double time = 0.4;
    /// A texture's name.
    std::string_view background;
};

/// The top of the battle view: banners, floating texts, hit numbers and the sign at the end. It only draws, on the
/// battle's clock. `res` is a hero's picture.
class InfoLayer : public BaseLayer {
public:
    void addStartFight();
    /// The wandering hero's entrance.
    void randomIn(const std::string& text, std::string_view res);
    /// A leader skill, on the band `bgRes`.
    void showSkill(const std::string& text, std::string_view res, std::string_view bgRes);
    /// The number flies from the fighter's place straight away from the source's.
    void popInjuredForAvatar(const HitNumber& number, Point place, Point source);
    void popInjured(const HitNumber& number, Point from, Point to);
    /// The beginning of sudden death, with its music.
    void addDeadMode();
    /// Victory or defeat; for a recorded fight, the crest of the team that won.
    void addCombatSign(int team, Point center, bool isRecord);

private:
    /// `direction` is 1 for a banner whose hero crosses from left to right, and -1 for the other way.
    void addHeroBanner(const std::string& text, Color color, std::string_view res, std::string_view band,
                       int direction);
    void addGlows(Point center);
    void addBlades(Point center, bool mirrorSecond);
    Image* stamp(std::string_view texture, Point center);
    void addDefeat(Point center);
};
