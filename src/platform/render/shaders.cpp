/*
 * Builds one GL program per set of features from a single pair of shader texts. The features
 * become 0 or 1 macros ahead of both texts, so the preprocessor drops the unused steps. The caller
 * owns the program returned.
 */
#include "platform/render/shaders.h"

#include <GLES3/gl3.h>

#include <stdexcept>

#include "core/strings.h"

namespace {

// `projection` scales, then shifts: with (2/3, 2/3, -1, -1), x = 0 lands at -1 and x = 3 at 1.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec4 place;
layout(location = 1) in vec4 color;
uniform vec4 projection;
out vec2 uv;
flat out vec4 tint;

void main() {
    gl_Position = vec4(place.xy * projection.xy + projection.zw, 0.0, 1.0);
    uv = place.zw;
    tint = color;
}
)";

// The blur's eleven weights run 1 to 6 to 1 and sum to 36, hence the division. Colours are
// premultiplied, so the matrix step divides by alpha first, guarded against zero, and multiplies
// again after.
constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D page;
uniform mat4 colorFactors;
uniform vec4 colorOffsets;
uniform vec3 blur;
in vec2 uv;
flat in vec4 tint;
out vec4 result;

void main() {
#if BLUR
    float cover = 0.0;
    for (float i = -5.0; i <= 5.0; ++i) cover += texture(page, uv + blur.xy * i / 5.0).a * (6.0 - abs(i));
    result = tint * min(cover / 36.0 * blur.z, 1.0);
#elif TEXTURED
    result = tint * texture(page, uv);
#else
    result = tint;
#endif
#if COLOR_MATRIX
    vec4 straight = vec4(result.rgb / max(result.a, 0.0001), result.a);
    vec4 changed = clamp(colorFactors * straight + colorOffsets, 0.0, 1.0);
    result = vec4(changed.rgb * changed.a, changed.a);
#endif
}
)";

void attach(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader, which lives on while attached to the program.
    glDeleteShader(shader);
}

}  // namespace

unsigned Shaders::link(Features features) {
    const std::string head = concat("#version 300 es\n#define TEXTURED ", +features.textured, "\n#define COLOR_MATRIX ",
                                    +features.colorMatrix, "\n#define BLUR ", +features.blur);
    const GLuint program = glCreateProgram();
    attach(program, GL_VERTEX_SHADER, head + kVertexShader);
    attach(program, GL_FRAGMENT_SHADER, head + kFragmentShader);
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A shader that failed to compile also fails here.
    if (linked) return program;
    char complaint[1024] = "";
    glGetProgramInfoLog(program, sizeof complaint, nullptr, complaint);
    glDeleteProgram(program);
    throw std::runtime_error(concat("A shader does not link: ", complaint));
}
