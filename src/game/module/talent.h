#pragma once

#include <string>
#include <string_view>

#include "core/ref.h"
#include "rules/records.h"

class Container;

/// A hero's talent as the screens show it. A plain value.
class Talent {
public:
    explicit Talent(std::string_view talentId);

    /// The icon in the frame of its stars.
    static Ref<Container> getImage(std::string_view talentId);
    /// What it adds to its hero's power.
    double getPower() const;

    std::string id;
    /// With its name and description in the build's language.
    TalentData my_HaloData;
};
