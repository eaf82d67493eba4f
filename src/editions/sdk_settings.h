#pragma once

#include <string>
#include <string_view>

/// The ids, keys and secrets of the edition's store account. None is part of the program: they are read from
/// editions/edNN.xml in the configuration folder (see docs/editions.md). Never log one.
namespace SdkSettings {

/// "" when the file or the setting is missing.
std::string text(std::string_view name);
double number(std::string_view name);

}  // namespace SdkSettings
