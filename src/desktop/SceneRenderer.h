#pragma once
#include <GLES3/gl3.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desktop/GlProgram.h"
#include "desktop/SurfaceLooks.h"
#include "desktop/SurfacePatterns.h"
#include "host/Math.h"

namespace host {
class Engine;
class Node;
class MeshRenderer;
class Light;
class Material;
class ParticleEffect;
class Text;
class Collider;
class Camera;
}  // namespace host

// What one camera sees: its matrices and the layers it draws.
struct SceneView {
    host::Mat4 view{1};
    host::Mat4 projection{1};
    int cullingMask = ~0;
};

// The view of a camera for a target of the given aspect (its own viewport's when 0).
SceneView ViewOf(const host::Camera& camera, float aspect = 0);

// What a guide picture changes in its drawing alone: nodes drawn as shown or as hidden, whatever
// the live scene says (every light of the world is on in a picture).
struct PictureState {
    std::vector<const host::Node*> show, hide;
    // Drawn (with the nodes under them) whatever layers the view draws: the clues a picture is
    // about may sit on a layer its camera leaves out.
    std::vector<const host::Node*> anyLayer;
};

// The scene shader and its uniforms.
struct SceneShading {
    GlProgram program;
    GLint viewProj = -1, model = -1, normal = -1, color = -1, emission = -1, tex = -1, ambient = -1,
          lightPos = -1, lightColor = -1, scale = -1, half = -1, room = -1, clue = -1, pattern = -1,
          tile = -1, seed = -1, flow = -1, ownColor = -1, sheen = -1, time = -1, eye = -1, fog = -1,
          halo = -1;
    bool Build(const std::string& fragment, std::string& error);  // after the version line
};

// Draws the scene graph: primitives with the lit colour shader, lights, particles, and the
// outlines of tappable colliders. Reads the scene; changes nothing in it.
class SceneRenderer {
  public:
    ~SceneRenderer();
    bool Init(std::string& error);
    // The texture of a picture drawn on a material's surface (0: none).
    std::function<GLuint(const std::string& picture)> materialTexture;
    // What each material is made of (assets/materials.json).
    SurfaceLooks looks;

    // The texts in the world gathered by Collect (drawn by WorldTextPainter).
    const std::vector<const host::Text*>& WorldTexts() const { return texts; }
    // Gathers the live renderers, lights, particle effects and world texts once per frame.
    void Collect(host::Engine& engine);
    // Draws what the view sees into the bound target (the caller clears).
    void Draw(const SceneView& view, double time);
    // Draws a picture of the scene: the live renderers changed by the state, every light on and
    // a soft light of the given strength at the eye.
    void DrawPicture(host::Engine& engine, const SceneView& view, double time,
                     const PictureState& state, float flash);
    // Wire boxes around the enabled colliders of active nodes on the tap layers.
    void DrawTapOutlines(const SceneView& view, host::Engine& engine);

  private:
    struct Item {
        const host::MeshRenderer* renderer;
        float depth;
    };
    const GlMesh& MeshFor(const std::string& name);
    void ChooseLights(const SceneView& view);
    void UseShading(SceneShading& s);
    void UseLights(const host::MeshRenderer& r);
    GLuint Picture(const host::Material& m) const;
    void SetViewUniforms(const host::Mat4& viewProj, const host::Vec3& eye, double time);
    struct Halo {
        host::Vec3 center;
        float size;
        host::Vec3 color;
    };
    void DrawRenderer(const host::MeshRenderer& r);
    GLuint SetLook(const host::MeshRenderer& r, const host::Material& m);
    void AddBillboard(const host::Vec3& c, float size, const host::Vec3& right,
                      const host::Vec3& up);
    void DrawBillboards();
    void DrawHalos(const SceneView& view);
    void DrawParticles(const SceneView& view, double time);
    void CollectNode(host::Node* node);
    void CollectPictureNode(const host::Node* node, bool parentShown, const PictureState& state);
    bool Draws(const SceneView& view, const host::Node& node) const;

    static constexpr int kMaxLights = 4;
    SceneShading lit[kMaxLights + 1];  // lit surfaces, by the number of lights that reach them
    SceneShading flat;                 // unlit glow and outlines
    SceneShading* u = nullptr;         // set while the shader is in use
    SurfacePatterns patterns;
    std::map<std::string, GlMesh> meshes;
    GlMesh wireBox;
    GLuint particleVao = 0, particleVbo = 0;
    GLuint whiteTexture = 0;
    std::vector<const host::Node*> anyLayer;  // while a picture is drawn: its any-layer nodes
    GLuint noiseTexture = 0;
    std::vector<Halo> halos;

    std::vector<const host::MeshRenderer*> renderers;
    std::vector<const host::Light*> lights;
    std::vector<const host::ParticleEffect*> particles;
    std::vector<const host::Text*> texts;  // texts in the world (not on a canvas)
    std::vector<Item> opaque, transparent;
    std::vector<float> particleVertices;
    std::vector<host::Vec4> lightPos, lightColor;
    std::vector<const host::Light*> shownLights;  // in the order of the light uniforms
    float flash = 0;  // the light a picture carries at its eye (0: none)
};
