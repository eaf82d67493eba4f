#pragma once

#include "game/module/equip.h"
#include "game/ui/panel_base.h"

/// All about one piece, to be read only: its picture, stars, attributes or skill, and the bonds that name it.
class QOZ_DetailEquip : public Container {
public:
    static constexpr Size kSize{576, 392};

    /// A piece's record with its key or an id of the table as "id". With only that, it is a fresh piece.
    explicit QOZ_DetailEquip(const Value& data);

    /// The frame of a pop-up about the piece: its alchemy step follows the title.
    static PanelBase::Frame frameFor(const Equip& piece, double height);
    /// A book's skill or another piece's attributes, on parchment. A `title` takes the place of the skill's name.
    static Ref<Container> makeSheet(const Equip& piece, Size size, const std::string& title = {});

private:
    void addBonds(const Equip& piece);
};
