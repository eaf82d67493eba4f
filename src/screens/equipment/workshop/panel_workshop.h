#pragma once

#include <optional>

#include "game/global/message_id.h"
#include "game/module/equip.h"
#include "game/ui/panel_base.h"
#include "platform/animation/particle_config.h"

class Effect;
class ItemEquip;

/// The base of the pop-ups that work on the piece in `GlobalData::$tempEquipCurrSelected`, which they clear as they go.
class PanelWorkshop : public PanelBase {
public:
    PanelWorkshop();
    ~PanelWorkshop() override;

protected:
    /// The colours of the sparks behind an empty slot.
    struct Glow {
        ParticleConfig::Rgba start, startVariance, end;
    };

    /// Where texts beside the icon begin.
    static constexpr Point kBesideIcon{142, 92};

    bool hasPiece() const;
    Equip piece() const { return Equip::owned(mKey); }

    /// Draws the piece's icon, in place of any drawn before. A tap on it shows the details.
    void setEquipUIs(int frame = 0);
    /// All that the screen shows when there is no piece.
    void setChangeStatusUI(std::optional<Glow> glow = {});
    void addHelpLink(MessageId label, std::string address);
    void popEffectOnIcon(Effect effect);

    void onTRIGGERED_closePanel() override;
    void onREMOVED_FROM_STAGE() override;

    std::string mKey;
    Ref<ItemEquip> mCurrEquip;
    Ref<Container> _spRule;
};
