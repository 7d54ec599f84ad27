#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Math.h"

namespace host {

// A material shared by renderers: a main colour (what dials change), an optional emission and
// an optional picture drawn on the surface.
class Material {
  public:
    std::string name;
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 0};
    std::string picture;
    bool unlit = false;
};

// Materials by name, shared by the scenes; a scene load resets the ones it names to the file's
// values (the pointers stay valid).
class MaterialLibrary {
  public:
    Material* Get(const std::string& name) const;
    Material* GetOrCreate(const std::string& name);
    static MaterialLibrary& Shared();

  private:
    std::map<std::string, std::unique_ptr<Material>> materials;
};

// The axis-aligned box of a primitive mesh in its node's space.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0.5f};
};

// A primitive shape drawn with materials: "Cube", "Sphere", "Cylinder", "Capsule", "Quad",
// "Plane".
class MeshRenderer : public Component {
    HOST_COMPONENT(MeshRenderer)
  public:
    std::string mesh = "Cube";
    std::vector<Material*> materials;
    void Describe(Fields& f) override;
    Material* GetMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    void SetMaterial(Material* m);
    Bounds MeshBounds() const;
};

Bounds PrimitiveBounds(const std::string& mesh);

class Light : public Component {
    HOST_COMPONENT(Light)
  public:
    std::string lightType = "Point";  // "Directional", "Point", "Spot"
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    // When set, the light falls only on this node and the nodes under it (a room's own light
    // stays out of the other rooms even when it is left on).
    Node* scope = nullptr;
    void Describe(Fields& f) override;
    bool Lights(const Node* node) const;
};

// A simple emitter: plays for `duration` seconds (or loops) with a colour and a rate.
class ParticleEffect : public Component {
    HOST_COMPONENT(ParticleEffect)
  public:
    Color color{1, 0.6f, 0.1f, 1};
    float rate = 30;
    float size = 0.05f;
    float lifetime = 0.6f;
    float duration = 1;
    bool loop = true;
    bool playOnAwake = false;
    void Describe(Fields& f) override;
    void Awake() override;
    void Play();
    void Stop();
    bool IsPlaying() const;
    double StartTime() const { return startTime; }

  private:
    bool playing = false;
    double startTime = 0;
};

// A keyframed curve with cubic Hermite interpolation between keys.
struct AnimationCurve {
    struct Key {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
    };
    std::vector<Key> keys;
    float Evaluate(float t) const;
};

}  // namespace host
