#include "platform/render/gl_textures.h"

#include "platform/render/bitmap.h"

GLuint GlTextures::make(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
        glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
    }
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, wrap, GL_CLAMP_TO_EDGE);
    }
    return texture;
}

void GlTextures::uploadRows(const Bitmap& bitmap, int top, int bottom) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, bitmap.width(), bottom - top, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.row(top));
}

void GlTextures::upload(const Bitmap& bitmap) {
    // A bitmap's bytes run blue, green, red, alpha.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    uploadRows(bitmap, 0, bitmap.height());
}
