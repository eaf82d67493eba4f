/*
 * Builds the screen once and redraws its changing parts after each choice. initializeHandler lays
 * out the hero layer, the list, the info box and the button, then calls updateEx; tapping another
 * tile calls updateEx again. Tiles and panel share $mInitAvatarID: a tile writes it, and updateEx
 * reads it to pick the name, description, sound and figure. updateEx uses the list, the info box
 * and the hero layer unchecked, so all of them must exist before its first call.
 */
#include "screens/login/panel_service_master_name.h"

#include "core/tools.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/palettes.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/game.h"
#include "game/ui/hero_card.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/item_base.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/lists.h"
#include "platform/scene/frame_clip.h"
#include "screens/login/panel_pop_select_name.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{20001};
constexpr MessageId kNext{90418};

constexpr double kTileSide = 160;
constexpr double kInfoBoxHeight = 205;
constexpr double kNameY = 42;
/// On the dais of the background.
constexpr double kFeetY = 560;
constexpr double kEntranceSeconds = 0.4;

/// Its item is a template's id.
class ItemInitAvatar : public ItemBase {
    void init(const Value& id) override {
        const Point middle{kTileSide / 2, kTileSide / 2};
        setName(id.text());
        addChild(setAvatar(id.text(), Caption::none, Value::object()));
        mAvatar->setPosition(middle - Point{$iconRec.width / 2, $iconRec.height / 2});
        // The frame depends on the choice at the moment init runs, so a changed choice reaches the
        // tiles through the refresh of the list in updateEx.
        if (id == $mInitAvatarID) add(createImage("UI_icon_frame_0_0000"), {})->centerAt(middle);
    }

    void layoutWH() override { setSize(kTileSide, kTileSide); }

    void onTRIGGERED() override {
        // The sound comes before the test below, so a tap on the hero already chosen still plays
        // it and then stops without redrawing the screen.
        SoundManager::getOnlyExample().playAvatar(mAvatarData->avatarData().soundId());
        if (data() == $mInitAvatarID) return;
        // Must be stored before updateEx runs, which takes no argument and reads the choice from
        // here.
        $mInitAvatarID = data().text();
        // The cast is unchecked: it holds as long as these tiles are used in a list of
        // PanelServiceMasterName and nowhere else.
        static_cast<PanelServiceMasterName*>(getPanelBase())->updateEx();
    }
};

}  // namespace

void PanelServiceMasterName::initializeHandler() {
    setName(GlobalConstUIName::SERVICE_MASTERNAME);
    game().closePopUp();
    game().mBgImg->setVisible(false);
    addChild(get_png_bg_avatar());
    add(GlobalTextStyle::getBitmapText($mStageWidth - 40, 40, getLanguageStr(kTitle), 25), {20, 10});
    // Added before the list and the info box, so that the figure is drawn behind them.
    mHeroLayer = add<Container>();

    const Value offered = $mConfig_simple["initialize_avatar"];
    // A hero is picked at random first, so there is a choice even if the player goes on without
    // tapping a tile. The tiles made below compare their ids with it.
    $mInitAvatarID = Tools::getArrayRandom(offered).text();
    // The list is as wide as its tiles until the stage limits it: four heroes need 4 * 160 = 640,
    // so on a stage 600 wide the list takes 600 and starts at x = 0.
    const double listWidth = std::min($mStageWidth, offered.size() * kTileSide);
    mList = add(makeList({listWidth, kTileSide}, ListLayout::tiled()), {($mStageWidth - listWidth) / 2, 40});
    mList->setItems(offered.elements(), rowsOf<ItemInitAvatar>());

    addInfoBox();
    auto* next = add<QOZ_Scale9Button>(getLanguageStr(kNext), 150, 70);
    next->setName("next");
    next->centerAt({$mStageWidth / 2, infoBoxY() - 45});
    next->onTap(this, [] { game().openPopForPanel(make<PanelPopSelectName>()); });
    updateEx();
}

double PanelServiceMasterName::infoBoxY() const {
    // The resting top of the info box, whose foot then meets the foot of the stage: 1000 - 205 =
    // 795 on a stage 1000 high. The button is placed by it too.
    return $mStageHeight - kInfoBoxHeight;
}

void PanelServiceMasterName::addInfoBox() {
    constexpr double kNameWidth = 300;
    const double middle = $mStageWidth / 2;
    mInfoBox = add<Container>();
    mInfoBox->add(getUI_BG_9SLICE_0(), {})->setSize($mStageWidth, kInfoBoxHeight);

    Image* rule = mInfoBox->add(createImage("UI_help_style_0_0000"), {});
    rule->setWidth($mStageWidth - 60);
    rule->centerAt({middle, kInfoBoxHeight - 28});
    // One picture serves both sides, mirrored on the right, where the scale is -1. An ornament 60
    // wide gets its centre (300 + 60) / 2 = 180 from the middle, so its inner edge meets the name
    // field's edge at 150.
    for (const double side : {-1.0, 1.0}) {
        Image* ornament = mInfoBox->add(createImage("UI_help_style_1_0000"), {});
        ornament->setScaleX(-side);
        ornament->centerAt({middle + side * (kNameWidth + ornament->width()) / 2, kNameY});
    }
    mHeroName = mInfoBox->add(createTextField(kNameWidth, 46, "", {}, 30, 0x171717, true), {});
    mHeroName->setAutoScale(true);
    mHeroName->centerAt({middle, kNameY});
}

void PanelServiceMasterName::updateEx() {
    const Avatar hero($mInitAvatarID, Value::object());
    mList->refreshItems();
    mHeroName->setText(hero.avatarData().name);

    // Each choice makes a new text object, so the former one has to go first or the two would
    // overlap in the box.
    discard(mDescription);
    const std::string description = getLanguageStr($mConfig_simple["initialize_info"][$mInitAvatarID]);
    mDescription = mInfoBox->add(
        GlobalTextStyle::getMessageText(description, GlobalTextStyle::COLOR_G_R_R_R, MainConfig::$isEnglish ? 25 : 20),
        {0, mHeroName->y() + 55});
    mDescription->centerX($mStageWidth / 2);

    SoundManager::getOnlyExample().playAvatar(hero.avatarData().soundId());
    showFigure($mInitAvatarID, hero.resId());
    // A quick second choice can come while the box is still sliding. The old slide is ended before
    // the box is set 100 below its resting place, so that two tweens do not both move it.
    stopAnimationsOf(mInfoBox);
    mInfoBox->setY(infoBoxY() + 100);
    tween(mInfoBox, kEntranceSeconds).yTo(infoBoxY()).ease(Ease::out);
}

void PanelServiceMasterName::showFigure(const std::string& id, const std::string& picture) {
    constexpr double kClipFramesPerSecond = 15;
    const Point feet{$mStageWidth / 2, kFeetY};
    Ref<Image> figure;
    if ($mConfig_client["new_user_avatar_clip"].number() > 0) {
        // The clip may be missing for a hero; figure then stays null and the still picture below
        // is used, as it is when the config turns clips off.
        const Ref<FrameClip> clip = DisplayTools::newMc(id + "_MC", 0, 0, kClipFramesPerSecond);
        if (clip) clip->setClock(&AnimationClock::main());
        figure = clip;
    }
    if (!figure) figure = GameMapTools::newAvatarImg(picture);

    // Clears the former figure and also whatever is left of its effect, since both are put in this
    // layer.
    mHeroLayer->disposeChildren();
    mHeroLayer->add(figure, feet);
    GlobalFunction::setPivot(figure, 0.5, 0.8);
    figure->setAlpha(0);
    tween(figure, kEntranceSeconds).fadeTo(1).ease(Ease::inOut);
    DisplayTools::addEffectOne(Effect::named("e024").with("sc", 2).at(feet).in(mHeroLayer));
}
