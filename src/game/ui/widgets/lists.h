#pragma once

#include "platform/controls/list.h"

namespace GlobalData {

/// A new scroll bar in the game's style.
Ref<ScrollBar> verticalScrollBarFactory();

}  // namespace GlobalData

/// The game's usual list: taps select nothing, and unless it runs sideways it has the game's scroll bar.
///
///     mList = add(makeList({620, 500}, ListLayout::vertical(5)), {10, 110});
///     mList->setItems(mails, rowsOf<ItemMail>());
Ref<List> makeList(Size size, const ListLayout& layout);
