/*
 * Plays a newcomer for the guide tests by tapping where the hand points. The constructor logs in,
 * enter or skipOpening starts the game, and takeHero completes the naming; followUntil then
 * repeats a wait and act until its condition holds. Along the way act checks the guide's hole for
 * stray buttons and notes the winners of battles.
 */
#pragma once

#include "battle/scene/game_map.h"
#include "game/global/global_data.h"
#include "game/ports/guide.h"
#include "game/ui/widgets/buttons.h"
#include "platform/controls/toggle_button.h"
#include "platform/scene/stage.h"
#include "support/journey.h"

/// Clear of the cards on the results screens.
inline constexpr Point kAnywhere{80, 300};

/// A newcomer who knows nothing but to tap where the hand points, and anywhere when there is no hand.
class Pupil : public Journey {
public:
    explicit Pupil(int height = 960, bool english = false)
        : Journey(Player::visitor, {.english = english, .height = height, .guided = true}) {
        for (const char* control : {"box0", "accept", "btn_name_quiklogin", "@20021"}) tap(control);
    }

    void enter() {
        if (shows("helpPage")) tap("helpPage/close");
        tap("enter");
        waitUntil([this] { return !shows("service_main"); });
        settle();
    }

    void skipOpening() {
        enter();
        tap("skipGuide");
        tap("ok");
    }

    void takeHero(std::string_view id) {
        tap(id);
        tap("next");
        tap("begin");
    }

    void comeBack() {
        restartClient();
        finishLoading();
        settle();
        enter();
    }

    // The condition is checked again after the wait, so a state just reached is not tapped away.
    // It gives up after kPatience turns and throws with the display tree.
    void followUntil(const std::function<bool()>& done) {
        for (int turn = 0; !done(); ++turn) {
            if (turn > kPatience) throw std::runtime_error("The guide leads nowhere. Shown:\n" + tree());
            wait(0.5);
            if (!done()) act();
        }
    }

    void followToTheEnd() {
        followUntil([] { return GlobalData::$currentGuide.empty(); });
    }

    /// The winner of each battle that was watched.
    std::vector<int> winners;

private:
    static constexpr int kPatience = 150;

    // Climbs from the object hit to the nearest enclosing button, or gives null if there is none.
    DisplayObject* buttonAt(Point point) {
        DisplayObject* hit = host().stage()->hitTest(point);
        while (hit && !dynamic_cast<QOZ_ButtonBase*>(hit) && !dynamic_cast<ToggleButton*>(hit)) hit = hit->parent();
        return hit;
    }

    /// Another button in the hole would take the screen where the guide cannot follow.
    void expectNoOtherButtonThanAt(Point hand) {
        constexpr double kGrid = 8, kWidestHole = 480, kTallestHole = 280;
        const DisplayObject* meant = buttonAt(hand);
        // Probes 60 x 35 = 2100 points around the hand. The skip button is allowed.
        for (double y = hand.y - kTallestHole / 2; y < hand.y + kTallestHole / 2; y += kGrid) {
            for (double x = hand.x - kWidestHole / 2; x < hand.x + kWidestHole / 2; x += kGrid) {
                const DisplayObject* button = buttonAt({x, y});
                ASSERT_TRUE(!button || button == meant || button->name() == "skipGuide")
                    << button->name() << " at " << x << ',' << y << " in id " << guide().currentId();
            }
        }
    }

    void act() {
        if (shows("pointer")) {
            const Point hand = find("pointer")->position();
            if (GlobalData::$currentGuide == "A") expectNoOtherButtonThanAt(hand);
            return tapAt(hand);
        }
        // Holds the battle from before the tap, so the same one is examined afterwards even if
        // currentMap changes. Its winner is noted only when this tap turns isClear on, hence once.
        const Ref<GameMap> battle = GameMap::currentMap;
        const bool wasOver = battle && battle->isClear;
        if (shows("story") || shows("endVeil") || screen() == "center_GameEndAward") tapAt(kAnywhere);
        if (battle && battle->isClear && !wasOver) winners.push_back(battle->field().winner());
    }
};
