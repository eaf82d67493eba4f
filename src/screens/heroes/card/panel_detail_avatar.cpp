/*
 * Opens a pop-up for the hero record in the request, titles it with the hero's name and puts a
 * QOZ_DetailAvatar in info mode inside. The title has to be set first, since the place of the
 * soul's icon is measured from where its text ends.
 */
#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/navigation.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/screen_table.h"
#include "screens/heroes/card/qoz_detail_avatar.h"

namespace {

constexpr MessageId kSoul{90586};
constexpr Point kCardCorner{30, 60};

/// Any hero's card in a frame that bears its name.
class PanelDetailAvatar : public PanelBase {
public:
    explicit PanelDetailAvatar(HeroDetailRequest request) : mRequest(std::move(request)) {}

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override { overlay().showAnimationLayer(); }

private:
    HeroDetailRequest mRequest;
};

void PanelDetailAvatar::initializeHandler() {
    const Value& record = mRequest.data;
    // This hero is built just to look up the name; the card makes its own from the same record.
    std::string title = Avatar(record["id"].text(), record).avatarData().name;
    // The wide blank leaves room for the soul's mark.
    if (record["isSoul"]) title += concat(GlobalLanguageStr::getLanguageStr(kSoul), "\u3000");
    setPopPanelBg(title, {.height = GlobalData::$center_height_curr - 70.0});

    const auto card = make<QOZ_DetailAvatar>(record, 580, GlobalData::$center_height_curr - 220,
                                             QOZ_DetailAvatar::Mode::info, mRequest.isLock);
    const Point titleEnd{mTxt_titile->x() + mTxt_titile->textBounds().right(), mTxt_titile->y()};
    // The icon belongs to the card, so the panel's coordinates are turned into the card's by
    // taking off its corner. This comes before add, because the card draws itself when it reaches
    // the stage and reads the place then.
    card->setSoulIconPlace(titleEnd + Point{-26, 5} - kCardCorner);
    add(card, kCardCorner);
}

// The screen is not offered while a forced guide is running.
const ScreenTable kScreens{
    Screen::popUp<PanelDetailAvatar, HeroDetailRequest>(GlobalConstUIName::PANEL_DETAIL_AVATAR)
        .unless(GlobalData::$isForceGuide),
};

}  // namespace
