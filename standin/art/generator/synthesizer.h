#pragma once

#include "art/generator/entry.h"

namespace art {

/// Plays a sound's layers, and answers with the bytes of an MP3 file.
std::string synthesize(const Entry& entry);

}  // namespace art
