#pragma once

#include "core/value.h"
#include "platform/controls/list.h"

/// The rows of the mail box's lists. A row's item says by its "index" what it is.
namespace MailRows {

inline constexpr int kLetterRow = 1;
inline constexpr int kGiftRow = 3;

/// The rows, each a letter, a friend to write to or a gift mail by its item's "index".
RowFactory rows();
/// The game's own sender, who stands first among the friends to write to.
Value systemSender();

}  // namespace MailRows
