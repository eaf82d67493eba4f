/*
 * Names the sets of text colours that message formatting takes, each a list of 0xRRGGBB values
 * whose order matters. Most sets give four colours, and a few give only one or two. They are
 * compile-time constants without any logic, so changing one recolours every text that uses it.
 */
#pragma once

#include "game/global/text_markup.h"

/// The palettes of message texts. A name is only a label, and some hold other colours than it suggests.
namespace GlobalTextStyle {

// The third colour is light grey, although B stands for black or blue in other names.
inline constexpr Palette COLOR_W_Y_B_R{0xFFFFFF, 0xFFFF00, 0xCCCCCC, 0xFF0000};
inline constexpr Palette COLOR_W_Y_Y_Y{0xFFFFFF, 0xFFFF00, 0xFFFF00, 0xFFFF00};
inline constexpr Palette COLOR_Y_W_Y_Y{0xFFFF00, 0xFFFFFF, 0xFFFF00, 0xFFFF00};
inline constexpr Palette COLOR_W_G_G_G{0xFFFFFF, 0x00FF33, 0x00FF33, 0x00FF33};
inline constexpr Palette COLOR_W_P_P_P{0xFFFFFF, 0xFF90A0, 0xFF90A0, 0xFF90A0};
inline constexpr Palette COLOR_G_G_G_G{0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00};
inline constexpr Palette COLOR_W_B_Y_B{0xFFFFFF, 0x111111, 0xFFFF00, 0x111111};
inline constexpr Palette COLOR_B_R_R_R{0x000000, 0xFF0000, 0xFF0000, 0xFF0000};
// The last colour is pure blue, unlike the two dark reds before it.
inline constexpr Palette COLOR_B_9R_9R_9R{0x000000, 0x990000, 0x990000, 0x0000FF};
inline constexpr Palette COLOR_B_G_G_G{0x000000, 0x008000, 0x008000, 0x008000};
inline constexpr Palette COLOR_B_P_P_P{0x000000, 0xFF4080, 0xFF4080, 0xFF4080};
// Here the first colour is a dark brown, and B is blue rather than black.
inline constexpr Palette COLOR_G_B_B_B{0x332200, 0x0000FF, 0x0000FF, 0x0000FF};
inline constexpr Palette COLOR_G_R_R_R{0x332200, 0x990000, 0x990000, 0x990000};
// `popCoinTopUp` colours its notice with this set. The next two differ from it only slightly: the
// next has a softer green at the end, and the one after that also has a pure yellow in third
// place.
inline constexpr Palette COLOR_W_Y_Y_G{0xFFFFFF, 0xA0A0A0, 0xFFCC66, 0x00FF00};
inline constexpr Palette COLOR_W_G_Y_G{0xFFFFFF, 0xA0A0A0, 0xFFCC66, 0x62CD62};
inline constexpr Palette COLOR_W_W_Y_G{0xFFFFFF, 0xA0A0A0, 0xFFFF00, 0x62CD62};
inline constexpr Palette COLOR_B_P_B_R{0xF0F0F0, 0xFF20F0, 0x4040FF, 0xFF2020};
inline constexpr Palette COLOR_B_P_B_R2{0xFFFFFF, 0xFF20F0, 0x6666FF, 0xFF6666};
inline constexpr Palette COLOR_W_R_R_R{0xFFFFFF, 0xFF0000, 0xFF0000, 0xFF0000};
inline constexpr Palette COLOR_W_Y_Y_R{0xFFFFFF, 0xFFFF00, 0xFFFF00, 0xFF0000};
inline constexpr Palette COLOR_R_Y_Y_Y{0xFF0000, 0xFFFF00, 0xFFFF00, 0xFFFF00};
inline constexpr Palette COLOR_R_B_B_B{0xFF0000, 0x111111, 0x111111, 0x111111};
// Blue first, then three times near-black.
inline constexpr Palette COLOR_B_B_B_B{0x0033A0, 0x111111, 0x111111, 0x111111};
inline constexpr Palette COLOR_W_W_R_Y{0xFFFFFF, 0xFFFFFF, 0xD23939, 0xFFCC66};
inline constexpr Palette COLOR_R_R_R_R{0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
// Holds the gold 0xFFCC66 in all four places, not the colour in its name.
inline constexpr Palette COLOR_382E16{0xFFCC66, 0xFFCC66, 0xFFCC66, 0xFFCC66};
inline constexpr Palette COLOR_F_FFCC66{0xFFFFFF, 0xFFCC66, 0xFFCC66, 0xFFCC66};
// Only two colours are given, so a text meant for this set should not count on a third or fourth.
inline constexpr Palette COLOR_F_F_00{0xFFFFFF, 0xFF0000};
inline constexpr Palette COLOR_0x990000{0x990000};
inline constexpr Palette COLOR_0x003300{0x003300};
// The value is 0xFF0033, a stronger red than the name says.
inline constexpr Palette COLOR_0xFF7777{0xFF0033};
inline constexpr Palette COLOR_0x4B2C1B{0x4B2C1B, 0x4B2C1B, 0x4B2C1B, 0x4B2C1B};
inline constexpr Palette COLOR_0x4B2C1B_FFFFFF{0x4B2C1B, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
inline constexpr Palette COLOR_0x4B2C1B_171717{0x4B2C1B, 0x171717, 0x171717, 0x171717};
inline constexpr Palette COLOR_Y_R_R_R{0xFFCC33, 0x990000, 0x990000, 0x990000};
// The first colour is a dark red-brown, not the gold that begins the sets on either side.
inline constexpr Palette COLOR_Y_G_G_G{0x4D1711, 0x00FF33, 0x00FF33, 0x00FF33};
inline constexpr Palette COLOR_Y_Y_Y_Y{0xFFCC33, 0xFFCC33, 0xFFCC33, 0xFFCC33};
inline constexpr Palette COLOR_B_G_G_R{0x171717, 0x006633, 0x006633, 0x990000};
inline constexpr Palette COLOR_W_Y_R_Y{0xFFFFFF, 0xFFFF00, 0xFF0000, 0xFFFF00};
inline constexpr Palette COLOR_B_Y_Y_Y{0x4B2C1B, 0xFFFF00, 0xFFFF00, 0xFFFF00};
inline constexpr Palette COLOR_4B2C1B_99_0033_FFFF{0x4B2C1B, 0x990000, 0x003300, 0xFFFF00};
// Starts with the grey 0x888888, lighter than the one in its name.
inline constexpr Palette COLOR_666666_FFFF00{0x888888, 0xFFFF00, 0xFFFF00, 0xFFFF00};
inline constexpr Palette COLOR_destiny_true{0xFFFFFF, 0x00CCFF, 0xFFFF66, 0xFFFF66};
inline constexpr Palette COLOR_destiny_false{0x888888, 0x888888, 0x888888, 0x888888};
inline constexpr Palette COLOR_destiny_name{0x00CCFF, 0x00CCFF, 0x888888, 0x888888};
// This set and the next share the brown first colour and differ in the other three, dark green
// here and dark red there. `COLOR_G_G_R_R` mixes the two: dark green second, dark red third and
// fourth.
inline constexpr Palette COLOR_task{0x4B2C1B, 0x003300, 0x003300, 0x003300};
inline constexpr Palette COLOR_task_2{0x4B2C1B, 0x990000, 0x990000, 0x990000};
inline constexpr Palette COLOR_4B2C1B_990000{0x4B2C1B, 0x990000, 0x990000, 0x990000};
inline constexpr Palette COLOR_F_F_F_F{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
inline constexpr Palette COLOR_990000{0x990000, 0x990000, 0x990000, 0x990000};
inline constexpr Palette COLOR_G_G_R_R{0x4B2C1B, 0x003300, 0x990000, 0x990000};
// The same four values as `COLOR_990000`; the two are separate constants, so a change to one does
// not reach the other.
inline constexpr Palette COLOR_DR{0x990000, 0x990000, 0x990000, 0x990000};
inline constexpr Palette COLOR_DG{0x003300, 0x003300, 0x003300, 0x003300};
inline constexpr Palette COLOR_W_W_Y_W{0xFFFFFF, 0xFFFFFF, 0xFFCC66, 0xFFFFFF};
inline constexpr Palette COLOR_B_Y_Y_B{0x000000, 0xFFCC66, 0xFFCC66, 0x000000};

}  // namespace GlobalTextStyle
