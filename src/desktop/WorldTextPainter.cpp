#include "desktop/WorldTextPainter.h"

#include <algorithm>
#include <cmath>

#include "host/Camera.h"
#include "host/UI.h"

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProj;
uniform vec3 uCentre;
uniform vec3 uRight;  // half the card's width, along the node's x axis
uniform vec3 uUp;     // half its height, along the node's y axis
out vec2 vUv;
void main() {
    vec2 c = aCorner * 2.0 - 1.0;
    vUv = vec2(aCorner.x, 1.0 - aCorner.y);  // text images have their top row first
    gl_Position = uViewProj * vec4(uCentre + c.x * uRight + c.y * uUp, 1.0);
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

constexpr float kUnitsPerFontSize = 0.1f / 48;
// Farther texts are a few pixels tall at most: not worth a texture.
constexpr float kMaxDistance = 3;

}  // namespace

WorldTextPainter::~WorldTextPainter() {
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
}

bool WorldTextPainter::Init(std::string& error) {
    if (!program.Build(kVertex, kFragment, error)) return false;
    uViewProj = program.Uniform("uViewProj");
    uCentre = program.Uniform("uCentre");
    uRight = program.Uniform("uRight");
    uUp = program.Uniform("uUp");
    uColor = program.Uniform("uColor");
    uTex = program.Uniform("uTex");
    MakeUnitQuad(vao, vbo);
    return true;
}

void WorldTextPainter::Draw(const host::Camera& cam, const SceneView& view, float viewportHeight,
                            const std::vector<const host::Text*>& texts, TextCache& cache) {
    if (cam.orthographic || texts.empty()) return;
    const float perUnitAtOne =
        viewportHeight / (2 * std::tan(glm::radians(cam.fieldOfView) * 0.5f));
    program.Use();
    const host::Mat4 viewProj = view.projection * view.view;
    glUniformMatrix4fv(uViewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform1i(uTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao);
    for (const host::Text* t : texts) {
        const host::Node& n = t->N();
        if (!((view.cullingMask >> n.layer) & 1) || t->color.a <= 0.002f) continue;
        const host::Vec3 at = n.WorldPosition();
        const float distance = -(view.view * host::Vec4(at, 1)).z;
        if (distance <= cam.nearClipPlane || distance > kMaxDistance) continue;
        // Rastered at the size it has on the screen, laid on the node's own x-y plane.
        const host::Mat4& m = n.WorldMatrix();
        const float lineHeight = t->fontSize * kUnitsPerFontSize;
        const float onScreen = lineHeight * glm::length(host::Vec3(m[1])) * perUnitAtOne / distance;
        const int pixels = std::max(4, static_cast<int>(std::lround(onScreen)));
        const TextCache::Texture* image =
            cache.Get(t->text, pixels, t->fontStyle == "Bold", 0, TextCache::Align::Center);
        if (!image) continue;
        const float localPerPixel = lineHeight / static_cast<float>(pixels);
        const host::Vec3 halfWidth =
            host::Vec3(m[0]) * (0.5f * static_cast<float>(image->width) * localPerPixel);
        const host::Vec3 halfHeight =
            host::Vec3(m[1]) * (0.5f * static_cast<float>(image->height) * localPerPixel);
        glUniform3f(uCentre, at.x, at.y, at.z);
        glUniform3f(uRight, halfWidth.x, halfWidth.y, halfWidth.z);
        glUniform3f(uUp, halfHeight.x, halfHeight.y, halfHeight.z);
        glUniform4f(uColor, t->color.r, t->color.g, t->color.b, t->color.a);
        glBindTexture(GL_TEXTURE_2D, image->id);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
