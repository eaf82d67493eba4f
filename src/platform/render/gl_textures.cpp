/*
 * Creates two-dimensional textures and fills them from bitmaps, in whatever GL context is current
 * on the calling thread. Both ways of making one leave it bound, and the uploads write into the
 * bound texture, so an upload can follow directly.
 */
#include "platform/render/gl_textures.h"

#include <cstring>

#include "platform/render/bitmap.h"

namespace {

bool hasExtension(const char* name) {
    // Null when no context is current, which counts as lacking the extension.
    const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return all && std::strstr(all, name);
}

GLuint made(int width, int height, bool inWindowOrder) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (inWindowOrder) {
        // This format is unsized, which `glTexStorage2D` does not accept. With only level 0
        // defined, the texture is complete because the filters set below use no mipmaps.
        glTexImage2D(GL_TEXTURE_2D, 0, GlTextures::kWindowOrder, width, height, 0, GlTextures::kWindowOrder,
                     GL_UNSIGNED_BYTE, nullptr);
    } else {
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    }
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
        glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
    }
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, wrap, GL_CLAMP_TO_EDGE);
    }
    return texture;
}

}  // namespace

GLuint GlTextures::make(int width, int height) {
    return made(width, height, false);
}

GLuint GlTextures::makeInWindowOrder(int width, int height, bool& inWindowOrder) {
    // Both are needed: one to draw into such a texture, the other to read it back as it is stored.
    static const bool available =
        hasExtension("GL_EXT_texture_format_BGRA8888") && hasExtension("GL_EXT_read_format_bgra");
    inWindowOrder = available;
    return made(width, height, available);
}

void GlTextures::uploadRows(const Bitmap& bitmap, int top, int bottom) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, bitmap.width(), bottom - top, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.row(top));
}

// The bytes go in unconverted as RGBA, so blue lies in the stored red channel, and the swizzle
// swaps the two back when sampling. It belongs to the texture, so later calls of `uploadRows` on
// it need not set it again.
void GlTextures::upload(const Bitmap& bitmap) {
    // A bitmap's bytes run blue, green, red, alpha.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    uploadRows(bitmap, 0, bitmap.height());
}
