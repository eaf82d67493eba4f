#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/global/message_id.h"

/// The game's own accounts: the operations, and what they leave in `GlobalLocalStore`.
///
/// Once the server has agreed, each makes the pair the current one, stores it, dispatches "login_status_out" with the
/// `status` that it was given, and tells the player. That happens whether or not the pop-up is still open.
namespace Account {

/// Why a name cannot be that of an account; nothing for an e-mail address or a phone number.
std::optional<MessageId> nameFault(std::string_view name);

/// Makes the stored guest, or else the stored account, the current pair. False when the device has neither.
bool useStored();

void logIn(int status, const std::string& name, const std::string& password);
void signUp(int status, const std::string& name, const std::string& password);
/// Takes the stored guest, or has the server make one.
void playAsGuest(int status);
/// Gives the current guest a name and a password.
void bind(int status, const std::string& name, const std::string& password);
void changePassword(int status, const std::string& oldPassword, const std::string& newPassword);

}  // namespace Account
