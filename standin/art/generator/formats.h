#pragma once

#include "art/generator/shapes.h"

// The files that the client reads, as docs/assets.md describes them.
namespace art {

/// Contents by file name.
using Files = std::map<std::string, std::string>;
using Entries = std::vector<const Entry*>;

/// `name`.png and `name`.xml, and `name`_2 and so on when one page is not enough.
Files makeAtlas(const std::string& name, const Entries& pictures, const Materials& materials);
Files makeBitmapFont(const Entry& entry, Materials materials);
std::string makeParticles(const Entry& entry);
/// A bone shows one of `images`, and turns about its centre unless it names a pivot.
std::string makeSkeletons(const Entries& skeletons, const Entries& images);
/// The list of the pack "font".
std::string makeFontList();

}  // namespace art
