#pragma once

#include <string>

/// The pages outside the game that the client configuration names for the edition. Only web addresses are opened.
namespace OutsideLinks {

/// Empty where there is none.
std::string guideAddress();
std::string forumAddress();

void openGuide();
/// Through the edition's SDK, where that has a forum of its own. Without an address it says so.
void openForum(const std::string& address);

}  // namespace OutsideLinks
