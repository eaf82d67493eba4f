#pragma once

#include <string>
#include <vector>

#include "game/global/message_id.h"
#include "game/ui/base_layer.h"
#include "platform/animation/animation_clock.h"

class Effect;
class GuideLayer;
struct DrawResult;

/// How the letters of a big word arrive.
enum class WordEntrance { stamp = 1, converge = 2, carousel = 3 };

/// The layer above every screen, pop-up and battle. Toasts, big words, stars, effects and the draw reveal play on its
/// animation layer, and the guide on the layer above that. Each has a clock of its own, which stands still while an
/// alert is open. Every `pop` brings the overlay to the front; without a game root it shows nothing.
///
///     overlay().popWords(GlobalLanguageStr::getLanguageStr(kNotEnoughGold));
class LayoutUIAnimation : public BaseLayer {
public:
    static LayoutUIAnimation& getOnlyExample();
    LayoutUIAnimation();
    ~LayoutUIAnimation() override;

    /// Puts the overlay on top of the game root; false when there is none.
    bool show();
    bool isPlay() const { return mIsPlay; }
    void setIsPlay(bool playing) { mIsPlay = playing; }

    /// Screens may time sounds and numbers on this clock; clearing the layer cancels them.
    AnimationClock& animationClock() const { return *mAnimationClock; }
    Container& animationLayer() const { return *mAnimationLayer; }
    /// See guide_layer.h.
    GuideLayer& guideLayer() const { return *mGuideLayer; }

    // A coordinate between -2 and 2 is a share of the screen, and any other is in pixels. Delays are seconds. A
    // container that comes back leaves the stage when its animation is over.

    /// A toast: one line on a bar. The text is markup, so pass what a player wrote through `escapeMarkup` first.
    Container* popWords(std::string text, double time = 2, double yPer = 0.5, double delay = 0);
    /// A message as a title whose letters fly in. The level-up word also ends a hint and tells `levelup`.
    Container* popSuperWord(MessageId word, WordEntrance type = WordEntrance::stamp, double yPer = 0.5,
                            double delay = 0, double wait = 0);
    /// A row of stars, which stays until the layer is cleared. Up to a `rate` of 1 the filled ones fly in. Here a
    /// `yPer` of 1 or more is in pixels.
    Container* popStars(int filled, int empty, double scale = 1, double yPer = 0.5, double delay = 0, double rate = 1,
                        bool hasBg = true);
    /// The comet of the opening. A negative rotation points it along its way.
    void popEZ(Point from, Point to, double rotation = -1, double scale = 1, double delay = 0);
    /// A damage number, in pixels. It lasts 0.9 s longer than `time`; a negative one means 0.4.
    void popInjured(const std::string& text, Point position, Color color = 0xFF4040, int size = 20, double time = -1,
                    std::string_view background = {});
    void popEffect(Effect effect);
    /// Reveals what was drawn (see draw_reveal.h), and gives the seconds until its OK button shows.
    double popCasino(const DrawResult& result, double delay = 0, std::string_view bgUiName = "m006");
    /// For what covers the whole stage on the animation layer until it is cleared, and may be called before that is
    /// built: the game's layers under the overlay are left undrawn meanwhile, since nothing of them shows, and the
    /// router does not bring the hub up to date under it. Alerts stand above the game and stay.
    void coverStage();
    /// Whether the stage is covered, or is about to be: `coverStage` was called, and the layer has not been hidden
    /// for another screen or cleared since.
    bool coversStage() const;

    /// A hand that points at a place, unless a guide runs. On a taller stage it moves down by `yOffset` hundredths of
    /// the extra height.
    void addArrowhead(double x, double y, double yOffset = 0);

    /// Empties the guide layer, and lets both clocks run.
    void clear() override;
    void clearIfNoGuide();
    /// After a draw reveal this also opens the draw screen again.
    void clearAnimationLayer();
    /// Clears the layer, but only hides it during a draw reveal or the player's activity time.
    void hideAnimationLayer();
    void showAnimationLayer();
    /// Empties both layers, and opens no screen.
    void clearForLogout();

    /// Scales an object, which may be null, to and fro without end, in place of any tween it had on the clock. It waits
    /// before each growth.
    static void heartbeat(DisplayObject* object, double scale1, double scale2, double time, double wait,
                          AnimationClock& clock = AnimationClock::main());

protected:
    void onDispose() override;

private:
    /// Adds a container at the middle of the screen's width.
    Container* addCentred(double y);
    bool keepsAnimations() const;
    /// Hides the layers under the overlay while the animation layer covers the stage and shows.
    void hideCovered();
    void showCovered();

    Ref<AnimationClock> mAnimationClock;
    Ref<Container> mAnimationLayer;
    Ref<GuideLayer> mGuideLayer;
    /// The draw screen to open again when the layer is cleared.
    std::string mTempUIName;
    bool mIsPlay = true;
    bool mCoversStage = false;
    /// What `hideCovered` hid, to be shown again.
    std::vector<Weak<DisplayObject>> mCovered;
};

inline LayoutUIAnimation& overlay() {
    return LayoutUIAnimation::getOnlyExample();
}
