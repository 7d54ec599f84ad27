#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/Fields.h"
#include "host/Node.h"

namespace host {

class SceneJson;

// Builds node trees from scene files (JSON with comments). A scene file:
//   { "materials": { "Red": { "color": [1, 0, 0, 1] } },
//     "nodes": [ { "name": "Room", "active": true, "layer": 0, "position": [0, 0, 0],
//                  "rotation": [0, 90, 0], "scale": [1, 1, 1], "mesh": "Cube", "material": "Red",
//                  "rect": { ...RectTransform fields... },
//                  "components": [ { "type": "BoxCollider", "size": [1, 1, 1] } ],
//                  "children": [ ... ] },
//                { "include": "main/Room0.json" } ] }
// An include splices the nodes (and materials) of another file, relative to the including file.
// Node references are paths from the scene root ("Room/Shelf/Tongs"); component references are
// node paths whose node must carry a component of the field's type; handlers are
// { "target": "path", "method": "Name", "arg": 1 }.
// A broken scene is rejected whole, with one message per fault naming file, node path and field.
// One load has limits, each reported as what it is: JSON nested at most 256 deep, nodes nested at
// most 128 deep, at most 200,000 nodes, includes nested at most 16 deep and at most 2,000 of them,
// and no file that includes itself (directly or through others); after 1,000 messages the load
// stops. Only regular files are read.
class SceneLoader {
  public:
    SceneLoader();
    ~SceneLoader();
    bool LoadFile(const std::string& file, std::vector<std::unique_ptr<Node>>& roots);
    bool LoadText(const std::string& text, const std::string& fileLabel,
                  std::vector<std::unique_ptr<Node>>& roots);
    const std::vector<std::string>& Errors() const { return errors; }
    std::string ErrorText() const;

  private:
    struct Pending;
    struct MaterialDef;
    bool ReadSceneFile(const std::string& file, const Node* parent, std::string& text);
    bool ReadInto(const std::string& file, const std::string& text, Node* parent,
                  std::vector<std::unique_ptr<Node>>& roots, int depth);
    bool Include(const std::string& file, const SceneJson& j, Node* parent,
                 std::vector<std::unique_ptr<Node>>& roots, int depth);
    bool BuildNode(const std::string& file, const SceneJson& j, Node* parent,
                   std::vector<std::unique_ptr<Node>>& roots, int depth);
    // Reports a limit of the load and stops it: the rest of the scene is not looked at.
    bool Stop(const std::string& file, const Node* node, const std::string& where,
              const std::string& message);
    void BuildComponent(const std::string& file, Node* node, const SceneJson& j);
    void SetFields(const std::string& file, Node* node, Component* c, const SceneJson& j,
                   bool strict);
    void SetValue(const std::string& file, Node* node, Component* c, const FieldRef& f,
                  const SceneJson& v);
    void Resolve(std::vector<std::unique_ptr<Node>>& roots);
    void ReadMaterials(const std::string& file, const SceneJson& j);
    void Error(const std::string& file, const Node* node, const std::string& where,
               const std::string& message);

    std::vector<std::string> errors;
    std::vector<std::unique_ptr<Pending>> pending;
    std::vector<std::unique_ptr<MaterialDef>> materials;
    // The load's progress against its limits.
    std::vector<std::string> includeChain;  // the files being read, outermost first
    std::size_t includes = 0;
    std::size_t nodes = 0;
    std::size_t nodeDepth = 0;
    bool stopped = false;
};

}  // namespace host
