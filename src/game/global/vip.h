#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ref.h"
#include "core/value.h"
#include "platform/scene/geometry.h"

class Image;

namespace GlobalFunction {

/// For a `level` argument: the player's own.
inline constexpr int kOwnVipLevel = -1;

/// While this is false, nothing about VIP is shown.
bool checkIOSvip();
int getVipLv();
/// A level's row of the table "vip", which need not have one for level 0.
Value getVipObj(int level = kOwnVipLevel);
/// VIP experience for each coin spent now.
double getVipRate();
/// The highest level that spending reaches, and the number of levels.
int geVipMaxLv();
int geVipAllLv();
/// The experience gathered since VIP 1, and that needed from VIP 1 to a level.
int getAllVipExp();
double getVipEXP(int level);

/// The VIP time that is left.
double getVIPTimeS();
bool isInVipTime();
std::string getVIPTimeTxt();

/// Books a purchase that the server has confirmed: takes the coin and credits the VIP experience, which is coin times
/// rate unless a flat amount is given. A new level shows its card. Gives a text for `check_vip_gotoShop`, or "".
std::string payCoinVip(int coin, std::optional<int> flatExperience = {});

/// A level's privileges and gifts, as numbered paragraphs.
std::string getVIPgiftInfo(int level, Color color = 0xFFFFFF, Color giftColor = 0xFFCC66, double size = 20);
/// The badge, pivoted at its centre. An empty uid is the player's own.
Ref<Image> getVipImg(int level = kOwnVipLevel, std::string_view uid = {});
Ref<Image> getVipImgTxt(int level = kOwnVipLevel);
/// The room to leave for a badge, which is more at the scale 1.
int getVipLvWidth(int level = kOwnVipLevel, double scale = 0);

}  // namespace GlobalFunction
