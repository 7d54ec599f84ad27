#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/Meshes.h"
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

constexpr int kMaxLights = 4;
constexpr float kFlashRange = 12;  // the reach of a picture's light at its eye
constexpr int kMaxParticles = 256;
constexpr int kParticleFloats = 8;  // MeshVertex: position, normal, uv
const Vec3 kAmbient{0.32f, 0.32f, 0.36f};
const host::Color kOutline{1.0f, 0.85f, 0.1f, 1};

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormal;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormal * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * w;
})";

// Lambert lighting, two-sided (rooms are built of boxes seen from inside); point lights fade
// to nothing at their range.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform int uTextured;
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform int uLightMask;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uTextured == 1) base *= texture(uTex, vUv);
    if (uUnlit == 1) {
        fragColor = vec4(base.rgb + uEmission, base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        if (((uLightMask >> i) & 1) == 0) continue;  // a scoped light of another room
        vec3 l;
        float att = 1.0;
        if (uLightPos[i].w == 0.0) {
            l = -uLightPos[i].xyz;
        } else {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            att = clamp(1.0 - dist / max(uLightColor[i].a, 1e-4), 0.0, 1.0);
            att *= att;
        }
        light += uLightColor[i].rgb * abs(dot(n, l)) * att;
    }
    fragColor = vec4(base.rgb * light + uEmission, base.a);
})";

// A fixed pseudo-random value in [0, 1) for particle k of an effect.
float Hash01(unsigned k, unsigned salt) {
    unsigned h = k * 2654435761u ^ (salt + 0x9e3779b9u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

Vec3 CameraAxis(const Mat4& view, int row) {
    return Vec3(view[0][row], view[1][row], view[2][row]);
}

}  // namespace

SceneView ViewOf(const host::Camera& camera, float aspect) {
    SceneView v;
    v.view = camera.ViewMatrix();
    v.cullingMask = camera.cullingMask;
    if (aspect <= 0) {
        v.projection = camera.ProjectionMatrix();
    } else if (camera.orthographic) {
        const float h = camera.orthographicSize, w = h * aspect;
        v.projection = glm::ortho(-w, w, -h, h, camera.nearClipPlane, camera.farClipPlane);
    } else {
        v.projection = glm::perspective(glm::radians(camera.fieldOfView), aspect,
                                        camera.nearClipPlane, camera.farClipPlane);
    }
    return v;
}

SceneRenderer::~SceneRenderer() {
    for (auto& [name, mesh] : meshes) ReleaseMesh(mesh);
    ReleaseMesh(wireBox);
    if (particleVbo) glDeleteBuffers(1, &particleVbo);
    if (particleVao) glDeleteVertexArrays(1, &particleVao);
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
}

bool SceneRenderer::Init(std::string& error) {
    if (!program.Build(kVertex, kFragment, error)) return false;
    uViewProj = program.Uniform("uViewProj");
    uModel = program.Uniform("uModel");
    uNormal = program.Uniform("uNormal");
    uColor = program.Uniform("uColor");
    uEmission = program.Uniform("uEmission");
    uUnlit = program.Uniform("uUnlit");
    uTextured = program.Uniform("uTextured");
    uTex = program.Uniform("uTex");
    uAmbient = program.Uniform("uAmbient");
    uLightCount = program.Uniform("uLightCount");
    uLightMask = program.Uniform("uLightMask");
    uLightPos = program.Uniform("uLightPos");
    uLightColor = program.Uniform("uLightColor");
    wireBox = UploadMesh(BuildWireBox(), GL_LINES);

    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBufferData(GL_ARRAY_BUFFER, kMaxParticles * 6 * kParticleFloats * sizeof(float), nullptr,
                 GL_STREAM_DRAW);
    const GLsizei stride = kParticleFloats * sizeof(float);
    for (GLuint a = 0; a < 3; ++a) {
        static const int offsets[] = {0, 3, 6};
        static const int sizes[] = {3, 3, 2};
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsets[a] * sizeof(float)));
    }
    glBindVertexArray(0);
    particleVertices.reserve(kMaxParticles * 6 * kParticleFloats);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

const GlMesh& SceneRenderer::MeshFor(const std::string& name) {
    auto it = meshes.find(name);
    if (it == meshes.end())
        it = meshes.emplace(name, UploadMesh(BuildPrimitive(name), GL_TRIANGLES)).first;
    return it->second;
}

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

void SceneRenderer::Collect(host::Engine& engine) {
    renderers.clear();
    lights.clear();
    texts.clear();
    particles.clear();
    for (size_t i = 0; i < engine.RootCount(); ++i) CollectNode(engine.RootAt(i));
}

void SceneRenderer::CollectPictureNode(const host::Node* node, bool parentShown,
                                       const PictureState& state) {
    auto listed = [node](const std::vector<const host::Node*>& nodes) {
        return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
    };
    if (node->Get<host::Canvas>() || listed(state.hide)) return;
    const bool shown = listed(state.show) || (parentShown && node->ActiveSelf());
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
        const host::Component* c = node->ComponentAt(i);
        if (auto* l = dynamic_cast<const host::Light*>(c)) {
            lights.push_back(l);  // a picture has every light of the world on
        } else if (auto* r = dynamic_cast<const host::MeshRenderer*>(c); r && shown) {
            if (c->Enabled()) renderers.push_back(r);
        }
    }
    for (size_t i = 0; i < node->ChildCount(); ++i)
        CollectPictureNode(node->ChildAt(i), shown, state);
}

void SceneRenderer::DrawPicture(host::Engine& engine, const SceneView& view, double time,
                                const PictureState& state, float flashStrength) {
    std::vector<const host::MeshRenderer*> liveRenderers;
    std::vector<const host::Light*> liveLights;
    std::vector<const host::ParticleEffect*> liveParticles;
    liveRenderers.swap(renderers);
    liveLights.swap(lights);
    liveParticles.swap(particles);
    for (size_t i = 0; i < engine.RootCount(); ++i)
        CollectPictureNode(engine.RootAt(i), true, state);
    flash = flashStrength;
    Draw(view, time);
    flash = 0;
    renderers.swap(liveRenderers);
    lights.swap(liveLights);
    particles.swap(liveParticles);
}

void SceneRenderer::SetLights(const SceneView& view) {
    lightPos.clear();
    lightColor.clear();
    shownLights.clear();
    // At most kMaxLights: the directional ones first, then the point lights nearest the camera.
    const Vec3 eye = Vec3(glm::inverse(view.view)[3]);
    auto rank = [&eye](const host::Light* l) {
        return l->lightType == "Directional" ? -1.0f : glm::distance(l->N().WorldPosition(), eye);
    };
    std::stable_sort(
        lights.begin(), lights.end(),
        [&rank](const host::Light* a, const host::Light* b) { return rank(a) < rank(b); });
    if (flash > 0) {
        // A picture carries a soft light at its eye, so that what it shows is never in the dark.
        lightPos.emplace_back(eye, 1.0f);
        lightColor.emplace_back(Vec3(flash), kFlashRange);
        shownLights.push_back(nullptr);
    }
    for (const host::Light* l : lights) {
        if (static_cast<int>(lightPos.size()) == kMaxLights + (flash > 0)) break;
        if (!((view.cullingMask >> l->N().layer) & 1)) continue;
        const bool directional = l->lightType == "Directional";
        const Vec3 p =
            directional ? l->N().WorldRotation() * Vec3(0, 0, 1) : l->N().WorldPosition();
        lightPos.emplace_back(p, directional ? 0.0f : 1.0f);
        lightColor.emplace_back(Vec3(l->color) * l->intensity, l->range);
        shownLights.push_back(l);
    }
    glUniform3fv(uAmbient, 1, glm::value_ptr(kAmbient));
    glUniform1i(uLightCount, static_cast<GLint>(lightPos.size()));
    if (lightPos.empty()) return;
    glUniform4fv(uLightPos, static_cast<GLsizei>(lightPos.size()), glm::value_ptr(lightPos[0]));
    glUniform4fv(uLightColor, static_cast<GLsizei>(lightColor.size()),
                 glm::value_ptr(lightColor[0]));
}

void SceneRenderer::DrawRenderer(const host::MeshRenderer& r) {
    static const host::Material fallback;
    const host::Material* m = r.GetMaterial() ? r.GetMaterial() : &fallback;
    const Mat4& model = r.N().WorldMatrix();
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(uColor, 1, glm::value_ptr(m->color));
    glUniform3fv(uEmission, 1, glm::value_ptr(Vec3(m->emission) * m->emission.a));
    glUniform1i(uUnlit, m->unlit ? 1 : 0);
    GLint mask = 0;
    for (size_t i = 0; i < shownLights.size(); ++i)
        if (!shownLights[i] || shownLights[i]->Lights(&r.N())) mask |= 1 << i;
    glUniform1i(uLightMask, mask);
    const GLuint tex = !m->picture.empty() && materialTexture ? materialTexture(m->picture) : 0;
    glUniform1i(uTextured, tex ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTexture);
    const GlMesh& mesh = MeshFor(r.mesh);
    glBindVertexArray(mesh.vao);
    glDrawElements(mesh.mode, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

namespace {

// The six planes of a view's frustum (from its view-projection matrix), for skipping renderers
// that lie wholly outside it.
class Frustum {
  public:
    explicit Frustum(const Mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        const Vec4 rows[4] = {t[0], t[1], t[2], t[3]};
        for (int i = 0; i < 3; ++i) {
            planes[2 * i] = rows[3] + rows[i];
            planes[2 * i + 1] = rows[3] - rows[i];
        }
    }
    // The renderer's box, turned and scaled into the world, is not wholly behind any plane.
    bool Sees(const host::MeshRenderer& r) const {
        const host::Bounds b = r.MeshBounds();
        const Mat4& model = r.N().WorldMatrix();
        const Vec3 c = Vec3(model * Vec4(b.center, 1));
        Vec3 half(0);
        for (int axis = 0; axis < 3; ++axis) half += glm::abs(Vec3(model[axis])) * b.extents[axis];
        for (const Vec4& p : planes) {
            const Vec3 n(p);
            if (glm::dot(n, c) + p.w < -glm::dot(glm::abs(n), half)) return false;
        }
        return true;
    }

  private:
    Vec4 planes[6];
};

}  // namespace

void SceneRenderer::Draw(const SceneView& view, double time) {
    program.Use();
    const Mat4 viewProj = view.projection * view.view;
    glUniformMatrix4fv(uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(uTex, 0);
    glActiveTexture(GL_TEXTURE0);
    SetLights(view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    opaque.clear();
    transparent.clear();
    const Frustum frustum(viewProj);
    for (const host::MeshRenderer* r : renderers) {
        if (!((view.cullingMask >> r->N().layer) & 1)) continue;
        if (!frustum.Sees(*r)) continue;  // most of the world lies outside any one view
        const host::Material* m = r->GetMaterial();
        const float depth = (view.view * Vec4(r->N().WorldPosition(), 1)).z;  // -distance
        (m && m->color.a < 0.999f ? transparent : opaque).push_back({r, depth});
    }
    // Near to far for the opaque ones, so hidden surfaces fail the depth test early; far to
    // near for the blended ones.
    std::sort(opaque.begin(), opaque.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& item : opaque) DrawRenderer(*item.renderer);
    std::sort(transparent.begin(), transparent.end(),
              [](const Item& a, const Item& b) { return a.depth < b.depth; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent) DrawRenderer(*item.renderer);
    DrawParticles(view, time);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void SceneRenderer::DrawParticles(const SceneView& view, double time) {
    const Vec3 right = CameraAxis(view.view, 0), up = CameraAxis(view.view, 1);
    glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(Mat4(1)));
    glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(glm::mat3(1)));
    glUniform1i(uUnlit, 1);
    glUniform1i(uTextured, 0);
    glUniform4f(uColor, 1, 1, 1, 1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // fire glows: additive
    for (const host::ParticleEffect* p : particles) {
        if (!((view.cullingMask >> p->N().layer) & 1) || p->rate <= 0 || p->lifetime <= 0) continue;
        const float age = static_cast<float>(time - p->StartTime());
        const float lastEmit = p->loop ? age : std::min(age, p->duration);
        const int first = std::max(0, static_cast<int>(std::ceil((age - p->lifetime) * p->rate)));
        const int last = static_cast<int>(std::floor(lastEmit * p->rate));
        const Vec3 origin = p->N().WorldPosition();
        particleVertices.clear();
        for (int k = std::max(first, last - kMaxParticles + 1); k <= last; ++k) {
            const float t = (age - k / p->rate) / p->lifetime;  // 0 at birth, 1 at death
            if (t < 0 || t > 1) continue;
            const auto key = static_cast<unsigned>(k);
            const Vec3 drift((Hash01(key, 1) - 0.5f), 1.5f + Hash01(key, 2),
                             (Hash01(key, 3) - 0.5f));
            const Vec3 c = origin + drift * (t * p->lifetime * p->size * 6);
            const float s = p->size * (1 - 0.7f * t);
            const Vec3 corners[6] = {c - right * s - up * s, c + right * s - up * s,
                                     c + right * s + up * s, c - right * s - up * s,
                                     c + right * s + up * s, c - right * s + up * s};
            for (const Vec3& v : corners)
                particleVertices.insert(particleVertices.end(), {v.x, v.y, v.z, 0, 0, 0, 0, 0});
        }
        if (particleVertices.empty()) continue;
        const float fade = 0.85f;
        glUniform3f(uEmission, 0, 0, 0);
        glUniform4f(uColor, p->color.r, p->color.g, p->color.b, p->color.a * fade);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glBufferSubData(GL_ARRAY_BUFFER, 0, particleVertices.size() * sizeof(float),
                        particleVertices.data());
        glDrawArrays(GL_TRIANGLES, 0,
                     static_cast<GLsizei>(particleVertices.size() / kParticleFloats));
    }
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
        size[k->direction] = std::max(k->height, k->radius * 2);
    } else {
        const auto* r = c.N().Get<host::MeshRenderer>();
        const host::Bounds b = r ? r->MeshBounds() : host::Bounds{};
        center = b.center;
        size = b.extents * 2.0f;
    }
}

}  // namespace

void SceneRenderer::DrawTapOutlines(const SceneView& view, host::Engine& engine) {
    program.Use();
    const Mat4 viewProj = view.projection * view.view;
    glUniformMatrix4fv(uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(glm::mat3(1)));
    glUniform1i(uUnlit, 1);
    glUniform1i(uTextured, 0);
    glUniform3f(uEmission, 0, 0, 0);
    glUniform4fv(uColor, 1, glm::value_ptr(kOutline));
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(wireBox.vao);
    for (const host::Collider* c : engine.Colliders()) {
        const int layer = c->N().layer;
        if (!c->IsLive() || !((host::kTapMask >> layer) & 1) || !((view.cullingMask >> layer) & 1))
            continue;
        Vec3 center, size;
        ColliderBox(*c, center, size);
        const Mat4 model = glm::scale(glm::translate(c->N().WorldMatrix(), center), size);
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(model));
        glDrawElements(GL_LINES, wireBox.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    glBindVertexArray(0);
}
