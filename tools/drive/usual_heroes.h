#pragma once

#include <any>

/// What the hero and team screens leave for the screens that they open; see `supplyUsualData`. Each takes the data
/// that the opening was given, and gives it back or makes it.
namespace UsualHeroes {

std::any pickerFromTheTeam(const std::any& data);
std::any leaderToFoster(const std::any& data);
std::any leaderCard(const std::any& data);
std::any heroToRise(const std::any& data);
std::any heroToFeed(const std::any& data);
std::any leaderTalent(const std::any& data);
std::any chosenForMorph(const std::any& data);
std::any teamMember(const std::any& data);
std::any boardSlot(const std::any& data);

}  // namespace UsualHeroes
