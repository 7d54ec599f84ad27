/*
 * Draws each rectangle with one draw call of a shared unit quad, placed and tinted by uniforms.
 * Fill, Texture and Label all end in Quad, which sets just what differs per rectangle and relies
 * on Begin for the program, blending, vertex array and texture unit. Begin therefore has to come
 * after Init and be repeated once other code has changed that state.
 */
#include "desktop/UiPainter.h"

#include <cmath>

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec2 uScreen;
uniform vec4 uRect;
uniform vec4 uUv;
out vec2 vUv;
void main() {
    vec2 p = uRect.xy + aCorner * uRect.zw;
    vUv = mix(uUv.xy, uUv.zw, aCorner);
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * uColor;
})";

}  // namespace

UiPainter::~UiPainter() {
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (white) glDeleteTextures(1, &white);
}

bool UiPainter::Init(std::string& error) {
    if (!program.Build(kVertex, kFragment, error)) return false;
    uScreen = program.Uniform("uScreen");
    uRect = program.Uniform("uRect");
    uUv = program.Uniform("uUv");
    uColor = program.Uniform("uColor");
    uTex = program.Uniform("uTex");
    MakeUnitQuad(vao, vbo);
    // A white texel times the colour is the colour itself, so flat fills use the same shader as
    // pictures.
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Without a font Init still succeeds: texts.Get then returns null and Label draws nothing.
    texts.Init();
    return true;
}

void UiPainter::Begin(int width, int height) {
    program.Use();
    glUniform2f(uScreen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over an opaque pixel
    // gives 0.5 + 0.5 * 1 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao);
}

void UiPainter::Quad(const host::Rect& r, const host::Vec4& uv, GLuint texture,
                     const host::Color& c) {
    if (c.a <= 0.002f) return;
    const host::Vec2 size = r.Size();
    glUniform4f(uRect, r.min.x, r.min.y, size.x, size.y);
    glUniform4f(uUv, uv.x, uv.y, uv.z, uv.w);
    glUniform4f(uColor, c.r, c.g, c.b, c.a);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void UiPainter::Fill(const host::Rect& r, const host::Color& color) {
    Quad(r, {0, 0, 1, 1}, white, color);
}

void UiPainter::Texture(const host::Rect& r, GLuint texture, const host::Color& tint,
                        bool topRowFirst) {
    // Screen y grows upwards, so an image whose first row is its top needs v to run from 1 at the
    // bottom to 0 at the top.
    Quad(r, topRowFirst ? host::Vec4(0, 1, 1, 0) : host::Vec4(0, 0, 1, 1), texture, tint);
}

void UiPainter::Label(const host::Rect& r, const std::string& text, int pixelSize, bool bold,
                      TextCache::Align align, const host::Color& color) {
    const int wrap = static_cast<int>(std::lround(r.Size().x));
    const TextCache::Texture* t = texts.Get(text, pixelSize, bold, wrap, align);
    if (!t) return;
    const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    float x = r.min.x;
    // A text 41 wide, centred in a rectangle from 10 to 110, starts at 60 - 20.5 = 39.5, which is
    // rounded to 40 below.
    if (align == TextCache::Align::Center) x = r.Center().x - w * 0.5f;
    if (align == TextCache::Align::Right) x = r.max.x - w;
    const float y = r.Center().y - h * 0.5f;
    // Whole pixels keep the glyphs sharp.
    const host::Rect at{{std::round(x), std::round(y)}, {std::round(x) + w, std::round(y) + h}};
    Texture(at, t->id, color, true);
}
