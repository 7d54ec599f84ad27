/*
 * Bakes a tiling texture for each patterned surface kind on the GPU at start, then hands out
 * texture names and shading values. Init builds the pattern program; for each baked kind PatternOf
 * fills a parameter set, and Bake passes it to the shader as uniforms and draws into a fresh
 * texture. Stone is baked twice, with and without its courses. Init needs a current GL context and
 * a filled noise texture, and until it has run Texture returns 0. LookOf reads the parameter table
 * directly and needs no textures.
 */
#include "desktop/SurfacePatterns.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

using host::Vec3;
using host::Vec4;

namespace {

// Pixels across a pattern's texture: 150 a world unit, from 64 to 256.
constexpr float kPixelsPerUnit = 150;
// The clamp makes large tiles coarser and small ones finer: stone at 2.48 units would ask for 372
// pixels and gets 256, cloth at 0.25 would ask for 37 and gets 64.
constexpr int kMinSize = 64, kMaxSize = 256;
constexpr float kTwoPi = 6.2831853f;

// The vertices (-1, -1), (3, -1) and (-1, 3) make one triangle that covers the whole viewport.
// They come from gl_VertexID, so no vertex buffer is needed.
const char* kVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
})";

// One tile of a pattern: noise tones and stains, blocks in running bond (stone courses, bricks,
// planks) with a tint per block and joints, wood grain, a weave, spots (rust, chipped paint).
// Every feature repeats a whole number of times across the tile.
const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uNoise;
uniform float uTile;
uniform float uSize;
uniform vec4 uTone;        // fine noise, coarse noise, stains, -
uniform vec4 uBlock;       // block width, height (0: none), joint width, joint darkness
uniform vec4 uBlockLook;   // block tint, joints take the own colour, grain rings, weave threads
uniform vec4 uSpot;        // from, to, amount, -
uniform vec4 uSpotSource;  // weights of the noise channels the spots follow
out vec4 o;

float Hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

void main() {
    vec2 q = gl_FragCoord.xy / uSize;
    vec2 g = q * uTile;
    vec4 n = textureLod(uNoise, q, 0.0);
    float tone = 1.0 + uTone.x * (n.r - 0.5) + uTone.y * (n.g - 0.5);
    tone *= 1.0 - uTone.z * smoothstep(0.62, 0.85, n.a);
    float own = 0.0;
    if (uBlock.y > 0.0) {
        vec2 b = g / uBlock.xy;
        b.x += 0.5 * floor(b.y);
        vec2 f = min(fract(b), 1.0 - fract(b)) * uBlock.xy;
        float d = min(f.x, f.y);
        float joint = smoothstep(uBlock.z * 0.5, uBlock.z * 1.5, d);
        vec2 cells = floor(uTile / uBlock.xy + 0.5);
        tone *= 1.0 + uBlockLook.x * (Hash(mod(floor(b), cells)) - 0.5);
        tone *= mix(1.0 - uBlock.w, 1.0, joint);
        own = max(own, (1.0 - joint) * uBlockLook.y);
    }
    if (uBlockLook.z > 0.0) {  // rings across y, wavering with the noise
        float rings = sin(q.y * 6.2831853 * uBlockLook.z + (n.g - 0.5) * 6.0);
        tone *= 1.0 + 0.12 * rings;
    }
    if (uBlockLook.w > 0.0) {
        vec2 t = q * 6.2831853 * uBlockLook.w;
        tone *= 1.0 + 0.08 * sin(t.x) * sin(t.y);
    }
    own = max(own, smoothstep(uSpot.x, uSpot.y, dot(n, uSpotSource)) * uSpot.z);
    o = vec4(vec3(clamp(tone * 0.5, 0.0, 1.0)), own);
})";

// The defaults switch every feature off: zero tone weights leave the tone at 1, zero block height
// skips the blocks, and a spot amount of 0 adds no own colour.
struct Pattern {
    float tile = 1;
    Vec4 tone{0};
    // The tile must hold a whole number of blocks across and an even number of rows, as each row
    // shifts by half a block. Stone has 2.48 / 0.62 = 4 blocks and 2.48 / 0.31 = 8 rows, so the
    // shifts add up to 4 whole blocks and the edges meet.
    Vec4 block{0};
    Vec4 blockLook{0};
    Vec4 spot{1, 2, 0, 0};
    Vec4 spotSource{0};
    SurfacePatterns::Look look;
};

// Rings and threads are counted per tile so that the tile repeats without a seam.
Pattern PatternOf(SurfaceKind k, bool rough) {
    Pattern p;
    switch (k) {
        case SurfaceKind::Stone:
            p.tile = 2.48f;
            p.tone = {0.45f, 0.25f, 0.1f, 0};
            // Without a block height the shader skips its block branch, so the tint set below has
            // no effect on rough stone.
            if (!rough) p.block = {0.62f, 0.31f, 0.014f, 0.5f};
            p.blockLook = {0.25f, 0, 0, 0};
            break;
        case SurfaceKind::Plaster:
            p.tile = 2.5f;
            p.tone = {0.08f, 0.25f, 0.2f, 0};
            break;
        case SurfaceKind::Brick:
            p.tile = 0.96f;
            p.tone = {0.3f, 0.12f, 0.05f, 0};
            // Joint darkness stays 0 because the joints take the own colour instead: blockLook.y
            // of 1 raises alpha to 1 in the middle of a joint.
            p.block = {0.24f, 0.08f, 0.009f, 0};
            p.blockLook = {0.4f, 1, 0, 0};
            p.look.ownColor = {0.56f, 0.54f, 0.5f};
            break;
        case SurfaceKind::Wood:
            p.tile = 0.96f;
            p.tone = {0.15f, 0.3f, 0, 0};
            p.block = {0.96f, 0.16f, 0.004f, 0.55f};
            p.blockLook = {0.25f, 0, 9, 0};
            p.look.sheen = 0.05f;
            break;
        case SurfaceKind::Rust:
            p.tile = 0.8f;
            p.tone = {0.3f, 0.1f, 0, 0};
            p.spot = {0.42f, 0.62f, 0.85f, 0};
            // With both noise channels at 0.5 these weights give 0.6, which is 0.9 of the way from
            // 0.42 to 0.62; smoothstep turns that into 0.97 and the amount brings alpha to about
            // 0.83.
            p.spotSource = {0.45f, 0.75f, 0, 0};
            p.look = {0.8f, {0.42f, 0.2f, 0.08f}, 0.3f, {0, 0}};
            break;
        case SurfaceKind::Paint:
            p.tile = 0.9f;
            p.tone = {0.1f, 0.06f, 0, 0};
            p.spot = {0.8f, 0.84f, 1, 0};
            p.spotSource = {0, 0, 0, 1};
            p.look = {0.9f, {0.26f, 0.22f, 0.2f}, 0.4f, {0, 0}};
            break;
        case SurfaceKind::Water:
            p.tile = 3;
            p.tone = {0.25f, 0.45f, 0, 0};
            p.look = {3, {0, 0, 0}, 0.7f, {0.035f, 0.018f}};
            break;
        case SurfaceKind::Glass:
            p.tile = 0.6f;
            p.tone = {0, 0.12f, 0, 0};
            p.look.sheen = 0.9f;
            break;
        case SurfaceKind::Cloth:
            p.tile = 0.25f;
            p.tone = {0.08f, 0.25f, 0, 0};
            p.blockLook = {0, 0, 0, 24};
            break;
        case SurfaceKind::Paper:
            p.tile = 0.4f;
            p.tone = {0.1f, 0.06f, 0.05f, 0};
            break;
        case SurfaceKind::Polished:
            p.tile = 0.5f;
            p.tone = {0, 0.18f, 0, 0};
            p.look.sheen = 1;
            break;
        default:
            break;
    }
    // Set last, because the cases that assign a whole look write a tile of their own; this keeps
    // the reported scale equal to the baked one.
    p.look.tile = p.tile;
    return p;
}

bool Baked(SurfaceKind k) {
    return k != SurfaceKind::Plain && k != SurfaceKind::Clue && k != SurfaceKind::Lamp;
}

// Draws one pattern and returns its texture, which the caller owns. The noise must already be
// bound to unit 0. On return unit 0 is active again and framebuffer 0 is bound.
GLuint Bake(const GlProgram& program, const Pattern& p, GLuint vao) {
    const int size = std::clamp(static_cast<int>(p.tile * kPixelsPerUnit), kMinSize, kMaxSize);
    GLuint tex = 0, fbo = 0;
    glActiveTexture(GL_TEXTURE1);  // the noise stays on unit 0
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glViewport(0, 0, size, size);
    program.Use();
    glUniform1i(program.Uniform("uNoise"), 0);
    glUniform1f(program.Uniform("uTile"), p.tile);
    glUniform1f(program.Uniform("uSize"), static_cast<float>(size));
    glUniform4fv(program.Uniform("uTone"), 1, glm::value_ptr(p.tone));
    glUniform4fv(program.Uniform("uBlock"), 1, glm::value_ptr(p.block));
    glUniform4fv(program.Uniform("uBlockLook"), 1, glm::value_ptr(p.blockLook));
    glUniform4fv(program.Uniform("uSpot"), 1, glm::value_ptr(p.spot));
    glUniform4fv(program.Uniform("uSpotSource"), 1, glm::value_ptr(p.spotSource));
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glBindTexture(GL_TEXTURE_2D, tex);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glActiveTexture(GL_TEXTURE0);
    return tex;
}

}  // namespace

SurfacePatterns::~SurfacePatterns() {
    for (GLuint t : textures)
        if (t) glDeleteTextures(1, &t);
    if (roughStone) glDeleteTextures(1, &roughStone);
}

bool SurfacePatterns::Init(GLuint noiseTexture, std::string& error) {
    GlProgram program;
    if (!program.Build(kVertex, kFragment, error)) return false;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glDisable(GL_DEPTH_TEST);
    // Alpha is a value to store here, so blending would mix it with the undefined content of the
    // new texture.
    glDisable(GL_BLEND);
    for (int k = 0; k < kKinds; ++k) {
        const auto kind = static_cast<SurfaceKind>(k);
        if (!Baked(kind)) continue;
        textures[k] = Bake(program, PatternOf(kind, false), vao);
    }
    roughStone = Bake(program, PatternOf(SurfaceKind::Stone, true), vao);
    glDeleteVertexArrays(1, &vao);
    glBindVertexArray(0);
    // Of the changed state only the viewport is put back: depth test and blending stay off, and
    // the noise stays bound to unit 0.
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return true;
}

GLuint SurfacePatterns::Texture(SurfaceKind kind, bool rough) const {
    if (kind == SurfaceKind::Stone && rough) return roughStone;
    const int k = static_cast<int>(kind);
    return k >= 0 && k < kKinds ? textures[k] : 0;
}

SurfacePatterns::Look SurfacePatterns::LookOf(SurfaceKind kind) const {
    // Roughness changes only the blocks and not the look, so false serves rough stone too.
    return PatternOf(kind, false).look;
}
