#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/halves.h"
#include "core/ref.h"
#include "platform/scene/geometry.h"
#include "rules/equip_piece.h"
#include "rules/heroes/skill_set.h"

class Container;

/// A piece of equipment as the screens use it: its numbers, its texts and its picture. A plain value.
class Equip : public Rules::EquipPiece {
public:
    /// The colours of attribute texts at the halo levels from 1.
    static constexpr std::array<Color, 5> haloColor{0xE2E2E2, 0x0E6B26, 0x15219C, 0x6B0C87, 0xE9E904};
    /// The name of the set mark's badge within the picture.
    static constexpr char kSetMarkName[] = "sympClip";

    /// By an id of the table (it has underscores) or the key of an owned piece. Without a record, an owned piece's is
    /// read from the player's, but its alchemy is then left out.
    explicit Equip(std::string_view idOrKey, const Value& record = {});

    static Value getMyEquipData(std::string_view key);
    /// An owned piece with all that its record holds.
    static Equip owned(std::string_view key) { return Equip(key, getMyEquipData(key)); }

    bool isBook() const { return getType() == kBookType; }
    /// A skill book's own level, and any other piece's level.
    int shownLevel() const { return isBook() ? slv : lv; }

    /// The sort keys, for which the player's record tells whether the piece is worn.
    double getSellValue() const;
    double getBookValue() const;

    /// A skill book's skill at the book's level; nothing for other pieces.
    std::optional<SkillSet> getBookSkill() const;

    /// The set mark's name, what it improves, and its colour.
    std::string getSympStr() const;
    std::string getSympTypeStr() const;
    Color getSympColor() const;

    /// The picture, with the alchemy frame and the set mark, added to the container or to a new one.
    Ref<Container> getRes(Container* container = nullptr, double scale = 1) const;

    /// The key of an owned piece; empty for one made from an id of the table.
    std::string id;
};

/// One of the parts that a piece is composed from; it has as many as it has stars.
class Fragment : public Equip {
public:
    using Equip::Equip;

    /// The piece's picture with every other part covered.
    Ref<Container> getFragRes() const;

    int fragIndex = 0;
};

/// A plain value, which a reply's drawing half may keep.
template <>
struct Halves::KeepsData<Equip> : std::true_type {};
