/*
 * Holds the drawable data of a scene and the small rules that go with it: the shared material
 * table, the boxes of the primitive meshes, which nodes a light reaches, when an effect counts as
 * playing, and curve evaluation. The Describe methods name the fields that the scene loader fills
 * from JSON, so renaming a string there changes the scene format.
 */
#include "host/Renderables.h"

#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Fields.h"
#include "host/Node.h"

namespace host {

Material* MaterialLibrary::Get(const std::string& name) const {
    auto it = materials.find(name);
    return it == materials.end() ? nullptr : it->second.get();
}

Material* MaterialLibrary::GetOrCreate(const std::string& name) {
    // Each material has its own allocation, so pointers given out stay valid as the map grows.
    auto& slot = materials[name];
    if (!slot) {
        slot = std::make_unique<Material>();
        slot->name = name;
    }
    return slot.get();
}

MaterialLibrary& MaterialLibrary::Shared() {
    static MaterialLibrary library;
    return library;
}

Bounds PrimitiveBounds(const std::string& mesh) {
    if (mesh == "Cylinder" || mesh == "Capsule") return {Vec3(0), Vec3(0.5f, 1, 0.5f)};
    if (mesh == "Quad") return {Vec3(0), Vec3(0.5f, 0.5f, 0.001f)};
    if (mesh == "Plane") return {Vec3(0), Vec3(5, 0.001f, 5)};
    // Unknown names end here too and get the cube's box.
    return {Vec3(0), Vec3(0.5f)};  // Cube, Sphere
}

void MeshRenderer::Describe(Fields& f) {
    f("mesh", mesh);
    f("materials", materials);
}

void MeshRenderer::SetMaterial(Material* m) {
    if (materials.empty())
        materials.push_back(m);
    else
        materials[0] = m;
}

Bounds MeshRenderer::MeshBounds() const {
    return PrimitiveBounds(mesh);
}

void Light::Describe(Fields& f) {
    f("lightType", lightType);
    f("color", color);
    f("intensity", intensity);
    f("range", range);
    f("scope", scope);
}

bool Light::Lights(const Node* node) const {
    if (!scope) return true;
    for (const Node* n = node; n; n = n->Parent())
        if (n == scope) return true;
    return false;
}

void ParticleEffect::Describe(Fields& f) {
    f("color", color);
    f("rate", rate);
    f("size", size);
    f("lifetime", lifetime);
    f("duration", duration);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
}

void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    playing = true;
    startTime = GetEngine().Time();
}

void ParticleEffect::Stop() {
    playing = false;
}

bool ParticleEffect::IsPlaying() const {
    if (!playing) return false;
    // A one-shot lasts until its last particles die: 1 + 0.6 = 1.6 seconds with the default times.
    return loop || GetEngine().Time() - startTime < duration + lifetime;
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // t now lies strictly between the first and last key, so the search ends inside the list.
    size_t i = 1;
    while (keys[i].time < t) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, hence the factor dt. With flat tangents from (0, 0) to
    // (2, 10), t = 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

HOST_REGISTER_COMPONENT(MeshRenderer);
HOST_REGISTER_COMPONENT(Light);
HOST_REGISTER_COMPONENT(ParticleEffect);

}  // namespace host
