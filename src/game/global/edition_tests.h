#pragma once

#include <string_view>

/// What screens ask in place of comparing edition codes themselves.
namespace GlobalFunction {

/// True for the account and gift-code operations, whose errors show in the system's alert.
bool check_isSysErrorTips(std::string_view method);

/// A font size as the edition wants it: English words are longer, so they are set 5 smaller.
int getPF_Size(int size);

}  // namespace GlobalFunction
