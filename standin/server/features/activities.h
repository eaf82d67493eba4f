#pragma once

#include "server/request.h"

namespace standin {

/// The reply of a claimed gift or task: everything that a claim may have changed, whole, with what was given.
Value claimReply(Request& request, const Value& gift);
/// Grants a gift of the activity hub's tables, and gives what it gave: souls of a random kind stand for the
/// "avatar_soul" and "equip_soul" of a count.
Value grantGift(Request& request, const Value& gift);

/// A won fight may open the chance to transform a hero, while none is open: the reply then carries "attr_morph".
void maybeOfferMorph(Request& request, const Value& reply);

}  // namespace standin
