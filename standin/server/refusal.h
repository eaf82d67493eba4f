#pragma once

namespace standin {

/// A return code is also the id of the message that explains it. These are for every feature; a feature's own codes
/// go into its own hundred above 72000 (see docs/standin.md).
namespace Code {

inline constexpr int kBadRequest = 72001;
inline constexpr int kNotEnoughGold = 72002;
inline constexpr int kNotEnoughCoin = 72003;
inline constexpr int kNotEnoughEnergy = 72004;
inline constexpr int kNotEnoughMaterial = 72005;
inline constexpr int kNotOwned = 72006;
inline constexpr int kLevelTooLow = 72007;
inline constexpr int kLimitReached = 72008;
inline constexpr int kNotOpen = 72009;
inline constexpr int kAlreadyDone = 72010;
inline constexpr int kInUse = 72011;
inline constexpr int kNoSuchPlayer = 72012;
inline constexpr int kNameTaken = 72013;

inline constexpr int kSessionExpired = 100000;
inline constexpr int kClientTooOld = 100001;
inline constexpr int kConfigChanged = 100002;

}  // namespace Code

struct Refusal {
    int code;
};

/// Ends the operation with a return code. Whatever it had changed is undone.
[[noreturn]] inline void refuse(int code) {
    throw Refusal{code};
}

inline void require(bool condition, int code = Code::kBadRequest) {
    if (!condition) refuse(code);
}

}  // namespace standin
