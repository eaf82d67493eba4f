/*
 * Gives the workshop pop-ups their common parts: the piece's icon, its name and level, and the
 * sparks behind an empty slot. The constructor copies the selected key from the global into mKey,
 * and drawing looks the piece up by that copy, so clearing the global on removal takes nothing
 * from the panel itself. setEquipUIs has to run before popEffectOnIcon, which measures from the
 * icon it makes.
 */
#include "screens/equipment/workshop/panel_workshop.h"

#include "core/strings.h"
#include "game/global/image_tools.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/ui/effects/effect.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/equipment/item_equip.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "platform/animation/particle_system.h"
#include "screens/equipment/common/bag.h"
#include "screens/equipment/common/controls.h"

namespace {

constexpr Point kIcon{30, 98};
constexpr Point kBesideIcon{142, 92};
constexpr Point kHelpLinkEnd{602, 88};

}  // namespace

PanelWorkshop::PanelWorkshop() : mKey(GlobalData::$tempEquipCurrSelected) {}

PanelWorkshop::~PanelWorkshop() = default;

bool PanelWorkshop::hasPiece() const {
    return Bag::pieces().has(mKey);
}

void PanelWorkshop::setEquipUIs(int frame) {
    // Without a piece the item gets an object that holds just a status and a frame.
    const Value slot = hasPiece() ? Bag::described(mKey) : Value::object();
    slot.set("status", ItemEquip::kShownOnly);
    slot.set("indexID_s", frame);
    // kIcon counts at creation alone: later calls swap the data, so an icon that setChangeStatusUI
    // has centred stays there.
    if (!mCurrEquip) mCurrEquip = add(make<ItemEquip>(), kIcon);
    mCurrEquip->setName("piece");
    mCurrEquip->setData(slot);
}

void PanelWorkshop::setNameAndLevel() {
    const Equip shown = piece();
    discard(mBox_data);
    mBox_data = add(make<Container>(), kBesideIcon);
    mBox_data->add(EquipViews::makeWords(shown.equipData().name, 22, EquipControls::kGold), {0, 0});
    // The name is at 0 and the level at 34, half of kThirdLineY, which leaves 68 free for a
    // subclass's line.
    mBox_data->add(EquipViews::makeWords(EquipTexts::levelLine(shown), 20, EquipControls::kWhite),
                   {0, kThirdLineY / 2});
}

void PanelWorkshop::setChangeStatusUI(std::optional<Glow> glow) {
    const Point middle{_width / 2, _height / 2};
    if (const XmlNode* settings = Tools::getXML("drugs")) {
        ParticleConfig config = ParticleConfig::fromXml(*settings);
        // Without a glow the colours of the XML settings stand.
        if (glow) {
            config.startColor = glow->start;
            config.startColorVariance = glow->startVariance;
            config.endColor = glow->end;
        }
        add(make<ParticleSystem>(config, Tools::getTexture("drugs_particle")), middle)->start();
    }
    // This comes before centerAt because it creates mCurrEquip when there is none yet.
    setEquipUIs();
    mCurrEquip->centerAt(middle);
    overlay().clearIfNoGuide();
}

void PanelWorkshop::addHelpLink(MessageId label, std::string address) {
    _spRule = add(EquipControls::makeHelpLink(label, std::move(address)), kHelpLinkEnd);
}

void PanelWorkshop::popEffectOnIcon(Effect effect) {
    overlay().popEffect(effect.at(mCurrEquip->transformTo(&game()).apply(ItemEquip::kPictureMiddle)));
}

void PanelWorkshop::onTRIGGERED_closePanel() {
    router()->reSetLastPanel_ID();
    Bag::refreshLists();
    closeSelf();
    // On the equipment screen the list has just set its own pointer.
    if (openPanel(GlobalConstUIName::EQUIP_FUN_CHANGE)) overlay().clearIfNoGuide();
}

void PanelWorkshop::onREMOVED_FROM_STAGE() {
    GlobalData::$tempEquipCurrSelected.clear();
}
