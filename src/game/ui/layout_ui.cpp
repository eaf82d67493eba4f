/*
 * Sets a layer up once and lets a bar show or hide its single panel by id, keeping the hidden
 * panel for the next time.
 */
#include "game/ui/layout_ui.h"

#include "game/global/global_config.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/ui/screen_table.h"

void LayoutUI::onAddedToStage() {
    // The flag is set before init() runs, so a later return to the stage does not build again.
    if (!std::exchange(mInitialised, true)) init();
}

LayoutUIBar::LayoutUIBar(std::string_view id) : mId(id) {}

LayoutUIBar::~LayoutUIBar() = default;

void LayoutUIBar::init() {
    if (const Screen* screen = ScreenTable::findBar(mId)) mPanel = screen->build({});
    showPanel(mId);
}

void LayoutUIBar::showPanel(std::string_view id) {
    removeChildren();
    if (id == mId) addChild(mPanel);
}

void LayoutUIBar::onDispose() {
    // A hidden panel is no child of the layer, so it is released here.
    discard(mPanel);
    LayoutUI::onDispose();
}

LayoutUITop::LayoutUITop() : LayoutUIBar(GlobalConstUIName::TOP_MAIN) {}

LayoutUIBottom::LayoutUIBottom() : LayoutUIBar(GlobalConstUIName::BOTTOM_MAIN) {
    setY(GlobalData::$mStageHeight - GlobalConfig::BOTTOM_HEIGHT_NORMAL);
}
