#pragma once

#include <GLES3/gl3.h>

class Bitmap;

/// Textures of the game's pictures on the card, shared by the renderer's drawing and its pages.
namespace GlTextures {

/// A texture of the size, sampled linearly and clamped at its edges. The texture is left bound.
GLuint make(int width, int height);
/// Puts the rows from `top` up to `bottom` of the bitmap into the bound texture.
void uploadRows(const Bitmap& bitmap, int top, int bottom);
/// Puts the whole bitmap into the bound texture, whose channels are read in the bitmap's order.
void upload(const Bitmap& bitmap);

}  // namespace GlTextures
