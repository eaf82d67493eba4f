#pragma once

#include <GLES3/gl3.h>

class Bitmap;

/// Textures of the game's pictures on the card, shared by the renderer's drawing and its pages.
namespace GlTextures {

/// Pixels whose bytes run blue, green, red and alpha, as a window's do (`GL_BGRA_EXT`, which the ES 3 header lacks).
inline constexpr GLenum kWindowOrder = 0x80E1;

/// A texture of the size, sampled linearly and clamped at its edges. The texture is left bound.
GLuint make(int width, int height);
/// The same, stored with its bytes in a window's order, blue, green, red and alpha, where the card has such textures;
/// `inWindowOrder` says whether it does.
GLuint makeInWindowOrder(int width, int height, bool& inWindowOrder);
/// Puts the rows from `top` up to `bottom` of the bitmap into the bound texture.
void uploadRows(const Bitmap& bitmap, int top, int bottom);
/// Puts the whole bitmap into the bound texture, whose channels are read in the bitmap's order.
void upload(const Bitmap& bitmap);

}  // namespace GlTextures
