#pragma once

#include <string>
#include <string_view>

#include "game/global/awards.h"

/// An award's texts, and what its icon is to show. Only the award views need this.
struct DecodedAward : AwardText {
    enum class Icon { none, texture, vipBadge, hero, piece, plainPiece, fragment };

    Icon icon = Icon::none;
    /// The texture's name, or the id of the hero or piece.
    std::string subject;
    /// The message that a tap on a texture or badge shows; empty for none.
    std::string explanation;
    /// The icon carries the fragment mark.
    bool isSoul = false;
    /// A fragment's list of parts.
    Value parts;
};

DecodedAward decodeAward(std::string_view type, const Value& value, std::string_view info);
