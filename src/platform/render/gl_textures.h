#pragma once

#include <GLES3/gl3.h>

#include <cstddef>

class Bitmap;

/// Textures of the game's pictures on the card, shared by the renderer's drawing and its pages.
namespace GlTextures {

/// Pixels whose bytes run blue, green, red and alpha, as a window's do (`GL_BGRA_EXT`, which the ES 3 header lacks).
inline constexpr GLenum kWindowOrder = 0x80E1;

/// A texture of the size, sampled linearly and clamped at its edges, which may be one given back before. The texture
/// is left bound.
GLuint make(int width, int height);
/// The same, stored with its bytes in a window's order, blue, green, red and alpha, where the card has such textures;
/// `inWindowOrder` says whether it does.
GLuint makeInWindowOrder(int width, int height, bool& inWindowOrder);
/// Puts the rows from `top` up to `bottom` of the bitmap into the bound texture.
void uploadRows(const Bitmap& bitmap, int top, int bottom);
/// Done with a texture made here: it is kept to be made again, within a bound, or else deleted.
void release(GLuint texture);
/// Deletes the textures kept for the current context's group, which ends.
void releaseAll();
/// What the textures kept to be made again take, in bytes.
std::size_t spareBytes();
/// Puts the whole bitmap into the bound texture, whose channels are read in the bitmap's order.
void upload(const Bitmap& bitmap);

}  // namespace GlTextures
