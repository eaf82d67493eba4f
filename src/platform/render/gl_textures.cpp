#include "platform/render/gl_textures.h"

#include <EGL/egl.h>

#include <cstring>

#include "platform/render/bitmap.h"
#include "platform/render/card_context.h"
#include "platform/render/texture_pool.h"

namespace {

/// About two of the renderer's screen-sized pictures, or a few pages.
constexpr std::size_t kSpareBytes = 8 << 20;

TexturePool& pool() {
    // Never destroyed: textures may be given back while the program exits.
    static auto* spares = new TexturePool(kSpareBytes);
    return *spares;
}

void deleteSpares(const std::vector<TexturePool::Spare>& spares) {
    for (const TexturePool::Spare& spare : spares) {
        glDeleteSync(static_cast<GLsync>(spare.fence));
        glDeleteTextures(1, &spare.name);
    }
}

/// A spare of the shape, bound and with its channels read as they are stored; 0 when there is none.
GLuint spare(TexturePool::Shape shape) {
    const std::optional<TexturePool::Spare> spare = pool().take(CardContext::group(), shape);
    if (!spare) return 0;
    const auto fence = static_cast<GLsync>(spare->fence);
    // Another context may still be drawing with it; this one's own commands keep their order.
    if (spare->givenBackIn != eglGetCurrentContext()) {
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    }
    glDeleteSync(fence);
    glBindTexture(GL_TEXTURE_2D, spare->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_BLUE);
    return spare->name;
}

bool hasExtension(const char* name) {
    const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return all && std::strstr(all, name);
}

GLuint made(int width, int height, bool inWindowOrder) {
    const TexturePool::Shape shape{width, height, inWindowOrder};
    if (const GLuint kept = spare(shape)) return kept;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    pool().made(CardContext::group(), texture, shape);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (inWindowOrder) {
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

void GlTextures::upload(const Bitmap& bitmap) {
    // A bitmap's bytes run blue, green, red, alpha.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    uploadRows(bitmap, 0, bitmap.height());
}

void GlTextures::release(GLuint texture) {
    if (!texture) return;
    // Set where it was last used, so that another context waits for what this one still draws with it.
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    deleteSpares(pool().giveBack(CardContext::group(), {texture, {}, fence, eglGetCurrentContext()}));
}

void GlTextures::releaseAll() {
    deleteSpares(pool().drain(CardContext::group()));
}

std::size_t GlTextures::spareBytes() {
    return pool().bytesKept();
}
