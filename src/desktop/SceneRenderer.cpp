/*
 * Draws the 3D world with OpenGL ES 3 shaders. Init must succeed first; Collect then walks the
 * node tree into lists of renderers, lights and particles, and Draw chooses lights, skips what is
 * out of view, sorts, and paints opaque surfaces, blended ones, particles and lamp halos in that
 * order. DrawPicture lends Draw a different set of lists for a still picture. The member u points
 * to the shading program in use, and uniforms are set through it, so UseShading has to run before
 * any of them.
 */
#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "desktop/Meshes.h"
#include "desktop/NoiseTexture.h"
#include "desktop/SurfaceLooks.h"
#include "guide/GuideShot.h"
#include "host/Camera.h"
#include "host/Engine.h"
#include "host/Layers.h"
#include "host/Physics.h"
#include "host/Renderables.h"
#include "host/UI.h"

using host::Mat4;
using host::Vec3;
using host::Vec4;

namespace {

constexpr float kFlashRange = 12;  // the reach of a picture's light at its eye
// Sizes the shared vertex buffer as well: 256 squares of 6 vertices and 8 floats. An effect with
// more live particles shows its newest 256.
constexpr int kMaxParticles = 256;
constexpr int kParticleFloats = 8;  // MeshVertex: position, normal, uv
const Vec3 kAmbient{0.32f, 0.32f, 0.36f};
const Vec3 kFog{0.04f, 0.045f, 0.06f};
constexpr int kNoiseSize = 256;
// Multiplies the largest half extent of the lamp's world box: 0.05 gives a halo reaching 0.2 from
// its centre, while 0.02 would give 0.08 and is raised to kMinHalo.
constexpr float kHaloSize = 4.0f;    // a lamp's glow, in sizes of the lamp
constexpr float kMinHalo = 0.12f;    // world units
constexpr float kRoomCorner = 1.0f;  // boxes at least this large on two axes shade their edges
const host::Color kOutline{1.0f, 0.85f, 0.1f, 1};

// The vertex stage of both the lit and the flat programs. Its attribute locations 0, 1 and 2 have
// to agree with the vertex layout set up in Init.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform vec3 uScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vObj;
out vec3 vObjN;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormal * aNormal;
    vUv = aUv;
    vObj = aPos * uScale;  // the object's own space in world units: patterns stick and keep size
    vObjN = aNormal;
    gl_Position = uViewProj * w;
})";

// Lambert lighting, two-sided (rooms are built of boxes seen from inside); point lights fade
// to nothing at their range. A surface with a pattern (SurfacePatterns) takes it in the
// object's own space, in world units; materials with a picture show the picture. The sky is a
// little brighter than the ground, the room's shells (large boxes) darken towards their edges
// where walls meet, metal, glass and water catch a highlight from above, dark places take a
// little fog. Clue surfaces keep exactly their colour: no pattern, no shade, no fog.
// Software rasterisers run every branch of a shader, so the kinds differ by numbers and
// textures, not by code paths. LIGHTS is the number of lights that reach the renderer: one
// program per count, so no pixel pays for a light that cannot reach it.
const char* kFragment = R"(precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vObj;
in vec3 vObjN;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform vec4 uLightPos[4];    // xyz: position (w 1) or the way to a directional light (w 0)
uniform vec4 uLightColor[4];  // rgb: colour times intensity, a: 1 / range (0 directional)
uniform vec3 uHalf;      // half size of the box in world units
uniform float uRoom;     // 1: a room's shell (edges shaded)
uniform float uClue;     // 1: no fog, no shade
uniform float uPattern;  // 1: uTex is a surface pattern, 0: a picture (or white)
uniform float uTile;     // world units across the pattern
uniform vec2 uSeed;      // where on the pattern this object starts
uniform vec2 uFlow;      // drift of the pattern, world units a second
uniform vec3 uOwnColor;  // what the pattern's alpha blends towards
uniform float uSheen;
uniform float uTime;
uniform vec3 uEye;
uniform vec3 uFog;
out vec4 fragColor;

void main() {
    vec3 a = abs(vObjN);
    vec2 uv = vObj.xy, ext = uHalf.xy;
    if (a.x > a.y && a.x > a.z) { uv = vObj.zy; ext = uHalf.zy; }
    else if (a.y > a.z) { uv = vObj.xz; ext = uHalf.xz; }
    vec2 along = ext.x >= ext.y ? uv : uv.yx;  // planks run along the longer side
    vec2 tuv = mix(vUv, (along + uFlow * uTime) / uTile + uSeed, uPattern);
    vec4 t = texture(uTex, tuv);
    vec3 albedo = uColor.rgb * t.rgb * (1.0 + uPattern);
    albedo = mix(albedo, uOwnColor * t.rgb * 2.0, t.a * uPattern);
    float alpha = uColor.a * mix(t.a, 1.0, uPattern);
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    if (dot(n, v) < 0.0) n = -n;  // two-sided
    vec3 light = uAmbient * (0.8 + 0.35 * n.y);
    float edge = min(ext.x - abs(uv.x), ext.y - abs(uv.y));
    light *= mix(1.0, mix(0.5, 1.0, smoothstep(0.0, 0.55, edge)), uRoom * (1.0 - uClue));
    // A loop of constant length, without branches: a software rasteriser pays for every
    // branch on every pixel.
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 d = uLightPos[i].xyz - vWorld * uLightPos[i].w;
        float dd = max(length(d), 1e-4);
        float att = clamp(1.0 - dd * uLightColor[i].a, 0.0, 1.0);
        light += uLightColor[i].rgb * (abs(dot(n, d)) / dd * att * att);
    }
    // A highlight of the room's light from above, where the pattern is bare.
    float up = reflect(-v, n).y;
    float sheen = uSheen * (1.0 - t.a * uPattern) * smoothstep(0.55, 1.0, up);
    vec3 color = albedo * light + sheen * light * 0.8 + uEmission;
    float lum = dot(light, vec3(0.3, 0.59, 0.11));
    float fog = clamp(dist * 0.03, 0.0, 0.5) * clamp(1.0 - lum * 1.4, 0.0, 1.0);
    fragColor = vec4(mix(color, uFog, fog * (1.0 - uClue)), alpha);
})";

// Unlit colour for what gives light itself or shows no surface: glowing particles, lamp halos,
// tap outlines and unlit materials. A software rasteriser runs a whole shader for every pixel,
// so these skip the lit shader altogether.
const char* kFlatFragment = R"(precision mediump float;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform int uHalo;
out vec4 fragColor;
void main() {
    float r = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
    vec4 t = uHalo == 1 ? vec4(1.0, 1.0, 1.0, r * r) : texture(uTex, vUv);
    fragColor = vec4(uColor.rgb * t.rgb + uEmission, uColor.a * t.a);
})";

// A fixed pseudo-random value in [0, 1) for particle k of an effect.
float Hash01(unsigned k, unsigned salt) {
    unsigned h = k * 2654435761u ^ (salt + 0x9e3779b9u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // Keeps 24 bits, which a float holds exactly, so the largest result stays just below 1 instead
    // of rounding up to it.
    return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

// The rows of a view matrix's rotation are the camera's axes in world space: row 0 points right,
// row 1 up. glm stores columns first, hence the row as second index.
Vec3 CameraAxis(const Mat4& view, int row) {
    return Vec3(view[0][row], view[1][row], view[2][row]);
}

// Needs a current GL context. The caller owns the returned name; SceneRenderer deletes it in its
// destructor.
GLuint MakeNoiseTexture() {
    const std::vector<unsigned char> px = NoisePixels(kNoiseSize);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kNoiseSize, kNoiseSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 px.data());
    glGenerateMipmap(GL_TEXTURE_2D);  // far surfaces fade to their mean: no shimmer
    // Filters within the nearest mipmap level without blending two levels, which takes fewer
    // texture reads.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The shader's pattern coordinates run far beyond 0 to 1; repeating shows no seam because the
    // noise tiles.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

// The renderer's box turned and scaled into the world: centre and half size on world axes.
void WorldBox(const host::MeshRenderer& r, Vec3& center, Vec3& half) {
    const host::Bounds b = r.MeshBounds();
    const Mat4& model = r.N().WorldMatrix();
    center = Vec3(model * Vec4(b.center, 1));
    half = Vec3(0);
    // Each turned axis adds its absolute share to every world axis, so the result encloses the
    // whole box. A cube of half size 1 turned 45 degrees about y gets a half size of 1.41 on x and
    // z.
    for (int axis = 0; axis < 3; ++axis) half += glm::abs(Vec3(model[axis])) * b.extents[axis];
}

// Only these kinds can count as a room's shell in SetLook; a large box of any other kind keeps its
// edges unshaded.
bool Structural(SurfaceKind k) {
    return k == SurfaceKind::Stone || k == SurfaceKind::Plaster || k == SurfaceKind::Brick ||
           k == SurfaceKind::Wood;
}

}  // namespace

// An aspect of zero or less keeps the camera's own projection; a positive one rebuilds it for a
// target of another shape with the same vertical extent.
SceneView ViewOf(const host::Camera& camera, float aspect) {
    SceneView v;
    v.view = camera.ViewMatrix();
    v.cullingMask = camera.cullingMask;
    if (aspect <= 0) {
        v.projection = camera.ProjectionMatrix();
    } else if (camera.orthographic) {
        // The orthographic size is half the height: size 5 at aspect 0.5 shows 10 units up and 5
        // across.
        const float h = camera.orthographicSize, w = h * aspect;
        v.projection = glm::ortho(-w, w, -h, h, camera.nearClipPlane, camera.farClipPlane);
    } else {
        v.projection = glm::perspective(glm::radians(camera.fieldOfView), aspect,
                                        camera.nearClipPlane, camera.farClipPlane);
    }
    return v;
}

// The GL context must still be current here. Names that are still zero are skipped, which covers
// an Init that stopped early.
SceneRenderer::~SceneRenderer() {
    for (auto& [name, mesh] : meshes) ReleaseMesh(mesh);
    ReleaseMesh(wireBox);
    if (particleVbo) glDeleteBuffers(1, &particleVbo);
    if (particleVao) glDeleteVertexArrays(1, &particleVao);
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    if (noiseTexture) glDeleteTextures(1, &noiseTexture);
}

bool SceneShading::Build(const std::string& fragment, std::string& error) {
    // GLSL ES wants the version line first, so it is put before the fragment text, which may
    // itself begin with the LIGHTS define.
    const std::string source = std::string("#version 300 es\n") + fragment;
    if (!program.Build(kVertex, source.c_str(), error)) return false;
    // OpenGL gives location -1 for a name a program does not use and ignores uniforms set there.
    // That lets one set of fields serve the lit and flat programs alike.
    const auto at = [this](const char* name) { return program.Uniform(name); };
    viewProj = at("uViewProj");
    model = at("uModel");
    normal = at("uNormal");
    color = at("uColor");
    emission = at("uEmission");
    tex = at("uTex");
    ambient = at("uAmbient");
    lightPos = at("uLightPos");
    lightColor = at("uLightColor");
    scale = at("uScale");
    half = at("uHalf");
    room = at("uRoom");
    clue = at("uClue");
    pattern = at("uPattern");
    tile = at("uTile");
    seed = at("uSeed");
    flow = at("uFlow");
    ownColor = at("uOwnColor");
    sheen = at("uSheen");
    time = at("uTime");
    eye = at("uEye");
    fog = at("uFog");
    halo = at("uHalo");
    return true;
}

// Returns false at the first program or pattern failure, with the reason in error; nothing may be
// drawn then, since the later buffers and textures do not exist.
bool SceneRenderer::Init(std::string& error) {
    // The index is the light count, so there is one program more than kMaxLights, the first with
    // no lights at all. The shader's light arrays have four places, which kMaxLights must not
    // exceed.
    for (int n = 0; n <= kMaxLights; ++n)
        if (!lit[n].Build("#define LIGHTS " + std::to_string(n) + "\n" + kFragment, error))
            return false;
    if (!flat.Build(kFlatFragment, error)) return false;
    // The noise has to exist before the patterns, which are set up from it.
    noiseTexture = MakeNoiseTexture();
    if (!patterns.Init(noiseTexture, error)) return false;
    wireBox = UploadMesh(BuildWireBox(), GL_LINES);

    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    // The vertex array records the attribute layout together with the buffer bound at that moment,
    // so both are bound before the loop. Drawing later needs only the array for its layout.
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    // Reserves the full size without data; DrawBillboards overwrites the front of it for each
    // batch.
    glBufferData(GL_ARRAY_BUFFER, kMaxParticles * 6 * kParticleFloats * sizeof(float), nullptr,
                 GL_STREAM_DRAW);
    const GLsizei stride = kParticleFloats * sizeof(float);
    for (GLuint a = 0; a < 3; ++a) {
        // Counted in floats: position starts at 0, normal at 3, uv at 6, which makes 8 floats or
        // 32 bytes a vertex.
        static const int offsets[] = {0, 3, 6};
        static const int sizes[] = {3, 3, 2};
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsets[a] * sizeof(float)));
    }
    glBindVertexArray(0);
    particleVertices.reserve(kMaxParticles * 6 * kParticleFloats);

    // A single white texel multiplies colours by one, so surfaces without a picture or pattern can
    // run the same shader.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Builds and uploads a mesh the first time its name is asked for and reuses it afterwards. The
// renderer keeps ownership and frees it in the destructor.
const GlMesh& SceneRenderer::MeshFor(const std::string& name) {
    auto it = meshes.find(name);
    if (it == meshes.end())
        it = meshes.emplace(name, UploadMesh(BuildPrimitive(name), GL_TRIANGLES)).first;
    return it->second;
}

// Returning early drops the whole subtree, so nothing below an inactive node or a canvas is
// collected. Components that are switched off are passed over one by one.
void SceneRenderer::CollectNode(host::Node* node) {
    if (!node->ActiveInHierarchy() || node->Get<host::Canvas>()) return;  // canvases draw apart
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
        host::Component* c = node->ComponentAt(i);
        if (!c->Enabled()) continue;
        if (auto* r = dynamic_cast<host::MeshRenderer*>(c))
            renderers.push_back(r);
        else if (auto* l = dynamic_cast<host::Light*>(c))
            lights.push_back(l);
        else if (auto* p = dynamic_cast<host::ParticleEffect*>(c); p && p->IsPlaying())
            particles.push_back(p);
        else if (auto* t = dynamic_cast<host::Text*>(c); t && !t->text.empty())
            texts.push_back(t);
    }
    for (size_t i = 0; i < node->ChildCount(); ++i) CollectNode(node->ChildAt(i));
}

// The lists hold plain pointers into the tree. After nodes or components are destroyed, collect
// again before drawing.
void SceneRenderer::Collect(host::Engine& engine) {
    renderers.clear();
    lights.clear();
    texts.clear();
    particles.clear();
    for (size_t i = 0; i < engine.RootCount(); ++i) CollectNode(engine.RootAt(i));
}

// Hiding wins over showing and ends the walk for the whole subtree. A node listed in show counts
// as shown even below an inactive parent, and passes that on to its children, which still need to
// be active themselves or listed.
void SceneRenderer::CollectPictureNode(const host::Node* node, bool parentShown,
                                       const PictureState& state) {
    auto listed = [node](const std::vector<const host::Node*>& nodes) {
        return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
    };
    if (node->Get<host::Canvas>() || listed(state.hide)) return;
    const bool shown = listed(state.show) || (parentShown && node->ActiveSelf());
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
        const host::Component* c = node->ComponentAt(i);
        // Lights are taken before the shown and enabled checks, so a switched-off lamp still
        // lights the picture. Those under a hidden node or a canvas were left out above.
        if (auto* l = dynamic_cast<const host::Light*>(c)) {
            lights.push_back(l);  // a picture has every light of the world on
        } else if (auto* r = dynamic_cast<const host::MeshRenderer*>(c); r && shown) {
            if (c->Enabled()) renderers.push_back(r);
        }
    }
    // The walk goes on below nodes that are not shown, because a deeper one may be listed in show.
    for (size_t i = 0; i < node->ChildCount(); ++i)
        CollectPictureNode(node->ChildAt(i), shown, state);
}

void SceneRenderer::DrawPicture(host::Engine& engine, const SceneView& view, double time,
                                const PictureState& state, float flashStrength) {
    // The live lists are parked here while the members, now empty, are filled for the picture.
    // Every path has to reach the swaps at the end, or the next live frame would draw the
    // picture's objects. Particles are not collected, so a picture has none.
    std::vector<const host::MeshRenderer*> liveRenderers;
    std::vector<const host::Light*> liveLights;
    std::vector<const host::ParticleEffect*> liveParticles;
    liveRenderers.swap(renderers);
    liveLights.swap(lights);
    liveParticles.swap(particles);
    for (size_t i = 0; i < engine.RootCount(); ++i)
        CollectPictureNode(engine.RootAt(i), true, state);
    // ChooseLights and Draws read these two members during Draw. They are reset afterwards so that
    // the picture's light and layer exceptions do not leak into live views.
    flash = flashStrength;
    anyLayer = state.anyLayer;
    Draw(view, time);
    anyLayer.clear();
    flash = 0;
    renderers.swap(liveRenderers);
    lights.swap(liveLights);
    particles.swap(liveParticles);
}

bool SceneRenderer::Draws(const SceneView& view, const host::Node& node) const {
    return PictureDraws(view.cullingMask, anyLayer, node);
}

void SceneRenderer::ChooseLights(const SceneView& view) {
    // These three lists run in parallel: one index means the same light in each of them.
    lightPos.clear();
    lightColor.clear();
    shownLights.clear();
    // At most kMaxLights: the directional ones first, then the point lights nearest the camera.
    const Vec3 eye = Vec3(glm::inverse(view.view)[3]);
    // Directional lights rank at -1, below any distance, and so come first. The stable sort keeps
    // equals in their earlier order, so the choice between them does not change from frame to
    // frame.
    auto rank = [&eye](const host::Light* l) {
        return l->lightType == "Directional" ? -1.0f : glm::distance(l->N().WorldPosition(), eye);
    };
    std::stable_sort(
        lights.begin(), lights.end(),
        [&rank](const host::Light* a, const host::Light* b) { return rank(a) < rank(b); });
    if (flash > 0) {
        // A picture carries a soft light at its eye, so that what it shows is never in the dark.
        lightPos.emplace_back(eye, 1.0f);
        // This light takes one of the kMaxLights places, leaving one fewer for the scene.
        lightColor.emplace_back(Vec3(flash), 1.0f / kFlashRange);
        // A null entry stands for the picture's own light, which UseLights applies to every
        // renderer it reaches.
        shownLights.push_back(nullptr);
    }
    for (const host::Light* l : lights) {
        if (static_cast<int>(lightPos.size()) == kMaxLights) break;
        // Checked before anything is stored, so a light outside the view's layers uses up no
        // place.
        if (!((view.cullingMask >> l->N().layer) & 1)) continue;
        const bool directional = l->lightType == "Directional";
        const Vec3 p =
            directional ? l->N().WorldRotation() * Vec3(0, 0, 1) : l->N().WorldPosition();
        // For a directional light this is the way back towards it, and w 0 cancels the surface
        // position in the shader. A point light keeps its position with w 1.
        lightPos.emplace_back(directional ? -p : p, directional ? 0.0f : 1.0f);
        // The shader needs the inverse range: range 5 stores 0.2, so at distance 2.5 the falloff
        // is 0.5, squared to 0.25. Directional lights store 0 and never fade. The lower limit
        // prevents a division by zero.
        lightColor.emplace_back(Vec3(l->color) * l->intensity,
                                directional ? 0.0f : 1.0f / std::max(l->range, 1e-4f));
        shownLights.push_back(l);
    }
}

// The surface's pattern (or picture) and how it lies on the object; returns the texture.
GLuint SceneRenderer::SetLook(const host::MeshRenderer& r, const host::Material& m) {
    // Sets uniforms that the lit programs read, so UseLights has to have chosen one before this is
    // called.
    const SurfaceLook look = looks.For(m);
    const Mat4& model = r.N().WorldMatrix();
    // The lengths of the matrix columns are the object's scale along its own axes, whatever its
    // rotation.
    const Vec3 scale(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                     glm::length(Vec3(model[2])));
    glUniform3fv(u->scale, 1, glm::value_ptr(scale));
    glUniform3fv(u->half, 1, glm::value_ptr(scale * 0.5f));
    // The room's shells (large boxes) darken towards their edges, where walls meet.
    const float middle = scale.x + scale.y + scale.z - std::min({scale.x, scale.y, scale.z}) -
                         std::max({scale.x, scale.y, scale.z});
    // The middle of the three sizes tells a wall from a beam: 4 by 3 by 0.1 gives 3 and counts as
    // a shell, 4 by 0.3 by 0.1 gives 0.3 and does not.
    const bool room = r.mesh == "Cube" && Structural(look.kind) && middle >= kRoomCorner;
    glUniform1f(u->room, room ? 1.0f : 0.0f);
    glUniform1f(u->clue, look.kind == SurfaceKind::Clue ? 1.0f : 0.0f);
    if (look.kind == SurfaceKind::Lamp && m.emission.a > 0 && Vec3(m.emission) != Vec3(0)) {
        Vec3 center, extent;
        WorldBox(r, center, extent);
        const float size = std::max(kMinHalo, std::max({extent.x, extent.y, extent.z}) * kHaloSize);
        // Only noted here; DrawHalos paints it after the opaque and blended surfaces, when the
        // depth of the scene is known. Draw empties the list at the start of each view.
        halos.push_back({center, size, Vec3(m.emission)});
    }
    const GLuint picture = Picture(m);
    // A material's picture takes precedence, so the pattern is not even asked for when there is
    // one.
    const GLuint pattern = picture ? 0 : patterns.Texture(look.kind, !room);
    glUniform1f(u->pattern, pattern ? 1.0f : 0.0f);
    const SurfacePatterns::Look p = patterns.LookOf(look.kind);
    if (pattern) {
        const Vec3 at = r.N().WorldPosition();
        glUniform1f(u->tile, p.tile);
        // The start on the pattern comes from the object's position, so equal objects in different
        // places do not look alike, yet each keeps its look between frames. At x 10 and y 0, the
        // first part is 1.73, cut to 0.73.
        glUniform2f(u->seed, std::fmod(std::abs(at.x * 0.173f + at.y * 0.071f), 1.0f),
                    std::fmod(std::abs(at.z * 0.137f - at.y * 0.053f), 1.0f));
        glUniform2fv(u->flow, 1, glm::value_ptr(p.flow));
        glUniform3fv(u->ownColor, 1, glm::value_ptr(p.ownColor));
    }
    glUniform1f(u->sheen, p.sheen);
    return picture ? picture : pattern ? pattern : whiteTexture;
}

// Gives 0 when the material names no picture or no texture lookup has been set; callers take 0 as
// no picture.
GLuint SceneRenderer::Picture(const host::Material& m) const {
    return !m.picture.empty() && materialTexture ? materialTexture(m.picture) : 0;
}

void SceneRenderer::UseShading(SceneShading& s) {
    // Skips the switch when the program is already in use. This holds only while nobody else
    // changes programs, which is why a new view first sets u to null.
    if (u == &s) return;
    u = &s;
    s.program.Use();
}

// The lit program for the lights that reach the renderer, and their uniforms: a light the
// renderer does not take, or a point light whose range ends before the renderer's box, adds
// nothing to any of its pixels.
void SceneRenderer::UseLights(const host::MeshRenderer& r) {
    Vec3 center, half;
    WorldBox(r, center, half);
    Vec4 pos[kMaxLights], color[kMaxLights];
    int n = 0;
    for (size_t i = 0; i < shownLights.size(); ++i) {
        if (shownLights[i] && !shownLights[i]->Lights(&r.N())) continue;
        const bool point = lightPos[i].w > 0;
        // The distance from the light to the nearest point of the box, axis by axis, and zero
        // inside it. A light at x 4 beside a box reaching to x 1 has a gap of 3: range 2.5 gives
        // 1.2 and is skipped, range 5 gives 0.6 and stays.
        const Vec3 gap = glm::max(glm::abs(Vec3(lightPos[i]) - center) - half, Vec3(0));
        if (point && glm::length(gap) * lightColor[i].a >= 1) continue;
        pos[n] = lightPos[i];
        color[n++] = lightColor[i];
    }
    // The count of lights that were kept selects the program compiled for exactly that many.
    UseShading(lit[n]);
    // Without lights the arrays are unset and the program has no light loop to feed.
    if (n == 0) return;
    glUniform4fv(u->lightPos, n, glm::value_ptr(pos[0]));
    glUniform4fv(u->lightColor, n, glm::value_ptr(color[0]));
}

void SceneRenderer::DrawRenderer(const host::MeshRenderer& r) {
    // Renderers without a material share one default material.
    static const host::Material fallback;
    const host::Material* m = r.GetMaterial() ? r.GetMaterial() : &fallback;
    const Mat4& model = r.N().WorldMatrix();
    // The inverse transpose keeps normals at right angles to their surface when the scale differs
    // between axes.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    // The program is chosen before any uniform is set, because the values go to whichever program
    // is current.
    if (m->unlit)
        UseShading(flat);
    else
        UseLights(r);
    const GLuint picture = Picture(*m);
    const GLuint tex = m->unlit ? (picture ? picture : whiteTexture) : SetLook(r, *m);
    glUniformMatrix4fv(u->model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u->normal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(u->color, 1, glm::value_ptr(m->color));
    // The emission's alpha serves as its strength: at 0 the surface adds no light of its own.
    glUniform3fv(u->emission, 1, glm::value_ptr(Vec3(m->emission) * m->emission.a));
    glBindTexture(GL_TEXTURE_2D, tex);
    // Fetched before the vertex array is bound, since the first use of a mesh uploads it and that
    // changes GL bindings.
    const GlMesh& mesh = MeshFor(r.mesh);
    glBindVertexArray(mesh.vao);
    // The indices are 16 bits wide, which limits a mesh to 65536 distinct vertices.
    glDrawElements(mesh.mode, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

namespace {

// The six planes of a view's frustum (from its view-projection matrix), for skipping renderers
// that lie wholly outside it.
class Frustum {
  public:
    explicit Frustum(const Mat4& m) {
        // glm stores columns, so the transpose makes the matrix rows available as vectors.
        const glm::mat4 t = glm::transpose(m);
        const Vec4 rows[4] = {t[0], t[1], t[2], t[3]};
        for (int i = 0; i < 3; ++i) {
            // A point is in view when its clip coordinates lie between -w and w. Row 3 plus row i,
            // and row 3 minus row i, turn those two limits into planes whose positive side is
            // inside.
            planes[2 * i] = rows[3] + rows[i];
            planes[2 * i + 1] = rows[3] - rows[i];
        }
    }
    // The renderer's box, turned and scaled into the world, is not wholly behind any plane.
    bool Sees(const host::MeshRenderer& r) const {
        Vec3 c, half;
        WorldBox(r, c, half);
        for (const Vec4& p : planes) {
            const Vec3 n(p);
            // The right side is the box's reach along the plane's normal, so the box is dropped
            // only when its closest corner is outside too. The planes need no normalising, as both
            // sides scale alike. A box near a corner of the frustum may pass unseen, at the cost
            // of one draw.
            if (glm::dot(n, c) + p.w < -glm::dot(glm::abs(n), half)) return false;
        }
        return true;
    }

  private:
    Vec4 planes[6];
};

}  // namespace

void SceneRenderer::SetViewUniforms(const Mat4& viewProj, const Vec3& eye, double time) {
    u = nullptr;  // other painters use their own programs between views
    UseShading(flat);
    glUniformMatrix4fv(u->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    // Texture unit 0, the one Draw makes active before anything is bound.
    glUniform1i(u->tex, 0);
    glUniform1i(u->halo, 0);
    // Uniform values belong to a program, so each lit program needs its own copy before the
    // renderers start switching between them.
    for (SceneShading& s : lit) {
        UseShading(s);
        glUniformMatrix4fv(u->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform1i(u->tex, 0);
        glUniform3fv(u->eye, 1, glm::value_ptr(eye));
        glUniform3fv(u->fog, 1, glm::value_ptr(kFog));
        // Wrapped while still a double: a float near 100000 moves in steps of about 0.008, which
        // would make flowing patterns stutter.
        glUniform1f(u->time, static_cast<float>(std::fmod(time, 1000.0)));
        glUniform3fv(u->ambient, 1, glm::value_ptr(kAmbient));
    }
}

void SceneRenderer::Draw(const SceneView& view, double time) {
    const Mat4 viewProj = view.projection * view.view;
    const Vec3 eye = Vec3(glm::inverse(view.view)[3]);
    // Comes before any renderer is drawn, because UseLights picks from the lists this fills.
    ChooseLights(view);
    SetViewUniforms(viewProj, eye, time);
    glActiveTexture(GL_TEXTURE0);
    halos.clear();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a face are drawn, since rooms are boxes seen from within.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    opaque.clear();
    transparent.clear();
    const Frustum frustum(viewProj);
    for (const host::MeshRenderer* r : renderers) {
        if (!Draws(view, r->N())) continue;
        if (!frustum.Sees(*r)) continue;  // most of the world lies outside any one view
        const host::Material* m = r->GetMaterial();
        Vec3 center, half;
        WorldBox(*r, center, half);
        // The camera looks along negative z, so a larger value is nearer: 3 units ahead gives -3.
        const float depth = (view.view * Vec4(center, 1)).z;  // -distance
        // A renderer without a material counts as opaque, and so does one whose alpha is within a
        // thousandth of 1.
        if (m && m->color.a < 0.999f)
            transparent.push_back({r, depth});
        else
            opaque.push_back({r, depth + glm::length(half)});  // its nearest possible point
    }
    // Near to far for the opaque ones (by their nearest point, so the room's walls and floor
    // go first and whatever lies behind them fails the depth test early); far to near for the
    // blended ones.
    std::sort(opaque.begin(), opaque.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& item : opaque) DrawRenderer(*item.renderer);
    std::sort(transparent.begin(), transparent.end(),
              [](const Item& a, const Item& b) { return a.depth < b.depth; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque ones but leave no depth, so they do not
    // cut each other or the particles and halos that follow.
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent) DrawRenderer(*item.renderer);
    DrawParticles(view, time);
    DrawHalos(view);
    // Switched back on because clearing the depth buffer obeys this mask too.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Keeps no state per particle: number k is born k / rate seconds after the start, and its place
// follows from its age. Any moment can therefore be drawn directly, and the same time gives the
// same picture.
void SceneRenderer::DrawParticles(const SceneView& view, double time) {
    UseShading(flat);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    const Vec3 right = CameraAxis(view.view, 0), up = CameraAxis(view.view, 1);
    // The corners are computed in world space already, so the model matrix has to be the identity.
    glUniformMatrix4fv(u->model, 1, GL_FALSE, glm::value_ptr(Mat4(1)));
    glUniformMatrix3fv(u->normal, 1, GL_FALSE, glm::value_ptr(glm::mat3(1)));
    glUniform1f(u->pattern, 0);
    glUniform4f(u->color, 1, 1, 1, 1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // fire glows: additive
    for (const host::ParticleEffect* p : particles) {
        if (!((view.cullingMask >> p->N().layer) & 1) || p->rate <= 0 || p->lifetime <= 0) continue;
        const float age = static_cast<float>(time - p->StartTime());
        // An effect that does not loop stops emitting at its duration, while particles already
        // born live out their time.
        const float lastEmit = p->loop ? age : std::min(age, p->duration);
        // The oldest particle still alive. At age 3 with lifetime 2 and rate 10, first is 10 and
        // last is 30, so 21 particles are drawn.
        const int first = std::max(0, static_cast<int>(std::ceil((age - p->lifetime) * p->rate)));
        const int last = static_cast<int>(std::floor(lastEmit * p->rate));
        const Vec3 origin = p->N().WorldPosition();
        particleVertices.clear();
        // Starts late enough to keep at most kMaxParticles, so the batch fits the buffer.
        for (int k = std::max(first, last - kMaxParticles + 1); k <= last; ++k) {
            const float t = (age - k / p->rate) / p->lifetime;  // 0 at birth, 1 at death
            if (t < 0 || t > 1) continue;
            const auto key = static_cast<unsigned>(k);
            // Hashing the particle's number gives it the same direction in every frame: up to half
            // a unit sideways and 1.5 to 2.5 upwards, before scaling.
            const Vec3 drift((Hash01(key, 1) - 0.5f), 1.5f + Hash01(key, 2),
                             (Hash01(key, 3) - 0.5f));
            // t times the lifetime is the age in seconds, so the speed grows with the size: at
            // size 0.1 a particle rises 0.9 to 1.5 units a second.
            const Vec3 c = origin + drift * (t * p->lifetime * p->size * 6);
            // Shrinks to 30 percent of its size by the end of its life.
            AddBillboard(c, p->size * (1 - 0.7f * t), right, up);
        }
        if (particleVertices.empty()) continue;
        const float fade = 0.85f;
        glUniform3f(u->emission, 0, 0, 0);
        glUniform4f(u->color, p->color.r, p->color.g, p->color.b, p->color.a * fade);
        DrawBillboards();
    }
    // Back to ordinary blending, which Draw had set for its blended pass.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Adds a square facing the camera as two triangles, to be drawn by DrawBillboards. s is half the
// side, so the square is 2 * s wide.
void SceneRenderer::AddBillboard(const Vec3& c, float s, const Vec3& right, const Vec3& up) {
    const Vec3 corners[6] = {c - right * s - up * s, c + right * s - up * s,
                             c + right * s + up * s, c - right * s - up * s,
                             c + right * s + up * s, c - right * s + up * s};
    const float uvs[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 6; ++i) {
        const Vec3& v = corners[i];
        // The normals are zero because the flat shader does no lighting. The uv runs from 0 to 1
        // across the square, which the halo disc needs to find its centre.
        particleVertices.insert(particleVertices.end(),
                                {v.x, v.y, v.z, 0, 0, 0, uvs[i][0], uvs[i][1]});
    }
}

void SceneRenderer::DrawBillboards() {
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    // The batch must not exceed what Init reserved, 256 squares or 12288 floats; the upload does
    // not enlarge the buffer.
    glBufferSubData(GL_ARRAY_BUFFER, 0, particleVertices.size() * sizeof(float),
                    particleVertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size() / kParticleFloats));
}

// Lamps glow: a soft disc of their emission around each lit lamp, hidden by what stands
// before it, added to what lies behind.
void SceneRenderer::DrawHalos(const SceneView& view) {
    if (halos.empty()) return;
    UseShading(flat);
    const Vec3 right = CameraAxis(view.view, 0), up = CameraAxis(view.view, 1);
    glUniformMatrix4fv(u->model, 1, GL_FALSE, glm::value_ptr(Mat4(1)));
    glUniformMatrix3fv(u->normal, 1, GL_FALSE, glm::value_ptr(glm::mat3(1)));
    glUniform1f(u->pattern, 0);
    // Makes the flat shader paint a disc that fades from its centre to nothing at the rim. It has
    // to return to 0 below, because unlit materials, particles and tap outlines use the same
    // program.
    glUniform1i(u->halo, 1);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    const Vec3 eye = Vec3(glm::inverse(view.view)[3]);
    for (const Halo& h : halos) {
        particleVertices.clear();
        // Brought forward by its size, so the ceiling a lamp hangs from does not cut the glow.
        const Vec3 toEye = eye - h.center;
        const float d = glm::length(toEye);
        // With size 0.4, a lamp 3 units away has its glow drawn at 2.6. Closer than two sizes it
        // stays in place, so that it does not come up against the eye; this also avoids dividing
        // by a zero distance.
        const Vec3 c = d > h.size * 2 ? h.center + toEye / d * h.size : h.center;
        AddBillboard(c, h.size, right, up);
        glUniform4f(u->color, h.color.r, h.color.g, h.color.b, 0.6f);
        // One draw for each halo, because the colour is a uniform and differs between lamps.
        DrawBillboards();
    }
    glUniform1i(u->halo, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

namespace {

// The collider's box in its node's space: centre and full size.
void ColliderBox(const host::Collider& c, Vec3& center, Vec3& size) {
    if (auto* b = dynamic_cast<const host::BoxCollider*>(&c)) {
        center = b->center;
        size = b->size;
    } else if (auto* s = dynamic_cast<const host::SphereCollider*>(&c)) {
        center = s->center;
        size = Vec3(s->radius * 2);
    } else if (auto* k = dynamic_cast<const host::CapsuleCollider*>(&c)) {
        center = k->center;
        size = Vec3(k->radius * 2);
        // The height includes the round ends and so is never less than the diameter: radius 0.5
        // and height 2 give 1 by 2 by 1 along y, while height 0.6 gives a cube of 1.
        size[k->direction] = std::max(k->height, k->radius * 2);
    } else {
        // Any other collider takes the bounds of the mesh on its node, or default bounds when
        // there is none. Extents are half sizes, hence the doubling.
        const auto* r = c.N().Get<host::MeshRenderer>();
        const host::Bounds b = r ? r->MeshBounds() : host::Bounds{};
        center = b.center;
        size = b.extents * 2.0f;
    }
}

}  // namespace

// Draws a wire box around each live collider whose layer is both tappable and seen by the view. It
// sets its own program, camera matrix and depth test, so it does not rely on Draw having left them
// in place.
void SceneRenderer::DrawTapOutlines(const SceneView& view, host::Engine& engine) {
    u = nullptr;  // other painters use their own programs between views
    UseShading(flat);
    const Mat4 viewProj = view.projection * view.view;
    glUniformMatrix4fv(u->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix3fv(u->normal, 1, GL_FALSE, glm::value_ptr(glm::mat3(1)));
    glUniform1f(u->pattern, 0);
    glUniform3f(u->emission, 0, 0, 0);
    glUniform4fv(u->color, 1, glm::value_ptr(kOutline));
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glEnable(GL_DEPTH_TEST);
    // Depth already in the buffer hides the parts of an outline that lie behind nearer surfaces,
    // while lines exactly on a surface still show.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(wireBox.vao);
    for (const host::Collider* c : engine.Colliders()) {
        const int layer = c->N().layer;
        if (!c->IsLive() || !((host::kTapMask >> layer) & 1) || !((view.cullingMask >> layer) & 1))
            continue;
        Vec3 center, size;
        ColliderBox(*c, center, size);
        // Applied from right to left: the wire box is stretched to the collider's size, moved to
        // its centre within the node, then carried into the world with the node's own rotation and
        // scale.
        const Mat4 model = glm::scale(glm::translate(c->N().WorldMatrix(), center), size);
        glUniformMatrix4fv(u->model, 1, GL_FALSE, glm::value_ptr(model));
        glDrawElements(GL_LINES, wireBox.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    glBindVertexArray(0);
}
