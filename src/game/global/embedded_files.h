#pragma once

#include <string_view>

/// The XML files of src/game/settings, which the build packs into the program.
namespace EmbeddedFiles {

extern const std::string_view build_settings;
extern const std::string_view ui_positions;
extern const std::string_view language;
extern const std::string_view loader_list;

}  // namespace EmbeddedFiles
