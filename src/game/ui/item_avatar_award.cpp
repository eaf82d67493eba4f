/*
 * Fills an award row with a hero icon or a stone and its count, and leaves it empty when the item
 * has no "id".
 */
#include "game/ui/item_avatar_award.h"

#include "game/global/navigation.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ports/battle_stage.h"

void ItemAvatarAward::init(const Value& award) {
    if (award["id"] == "dn_stone") {
        const Image* stone = add(GlobalFunction::createImage("UI_award_ui_type_0008"), {});
        add(GlobalTextStyle::getBitmapText(stone->width(), 24, award["num"].text(), 50, 0xFFFFFF, HAlign::center),
            {0, stone->height() - 5});
    } else if (award["id"]) {
        addChild(setAvatar(award["id"].text(), mFunIndex));
    }
}

void ItemAvatarAward::onTRIGGERED() {
    // During an auto fight a tap only stops the fight; the details need another tap. Stones and
    // empty rows have no mAvatar and open nothing.
    if (battleStage().isAutoFighting()) {
        battleStage().stopAutoFighting();
    } else if (mAvatar) {
        GlobalFunction::setDetaiAvatar(data());
    }
}
