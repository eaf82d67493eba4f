#pragma once

#include <string_view>

/// What only a phone's system tells an app. Dispatched on the stage.
namespace AppEvents {

/// Another app has opened this one: {`reason` ("openUrl" or "standard"), `arguments` (the address first)}.
inline constexpr std::string_view kInvoke = "invoke";
/// The drawing context is gone, and every texture with it.
inline constexpr std::string_view kContextLost = "contextLost";

}  // namespace AppEvents
