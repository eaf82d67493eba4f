#pragma once

#include "server/request.h"

namespace standin {

/// A won fight may open the chance to transform a hero, while none is open: the reply then carries "attr_morph".
void maybeOfferMorph(Request& request, const Value& reply);

}  // namespace standin
