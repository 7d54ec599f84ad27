/*
 * Reads a scene's JSON files into a node tree in two passes and hands it over only when no fault
 * was found. The first pass, from LoadText through ReadInto, BuildNode and BuildComponent, creates
 * nodes and components, writes plain field values at once and queues references in `pending`.
 * Resolve then looks the references up, which needs the complete tree because a path may name a
 * node defined later or in another file. Faults gather in `errors` so that one load can report
 * many; a crossed limit sets `stopped` and returns false up the call chain. Material values are
 * applied last.
 */
#include "host/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "host/ComponentRegistry.h"
#include "host/FileRead.h"
#include "host/Renderables.h"
#include "host/SceneJson.h"
#include "host/UI.h"

namespace host {

using json = SceneJson;

namespace {

// The top file is at depth 0, so files down to depth 16 are read and an include found in one of
// those is refused.
constexpr int kMaxIncludeDepth = 16;
// Limits of one load, far above the game's own scenes (about 2,000 nodes in 60 files): a scene
// beyond them is a fault, reported at once instead of taking minutes and gigabytes.
constexpr std::size_t kMaxNodeDepth = 128;
constexpr std::size_t kMaxNodes = 200000;
// Messages of one load; past them the load stops, since the scene is not a near miss.
constexpr std::size_t kMaxErrors = 1000;
// Counts includes over the whole load, since the nesting limit alone allows far more: files that
// each include the next twice, ten levels down, make 2 + 4 + ... + 1024 = 2046.
constexpr std::size_t kMaxIncludes = 2000;
constexpr std::size_t kMaxSceneFileSize = 64 << 20;

// Keeps the closing slash so a name can be appended: "scenes/hall.json" gives "scenes/", and a
// bare "hall.json" gives an empty string.
std::string Folder(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// The same file reached under two spellings of its path counts as one.
std::string Identity(const std::string& file) {
    // With an error code, a path that cannot be resolved falls back to its own spelling instead of
    // throwing.
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
    return error ? file : canonical.string();
}

bool IsNumberArray(const json& v, size_t n) {
    if (!v.IsArray() || v.Size() != n) return false;
    for (auto& x : v)
        if (!x.IsNumber()) return false;
    return true;
}

// Does no checks of its own: call IsNumberArray with the same N first, as indexing past the end of
// the array is undefined.
template <size_t N>
glm::vec<N, float> ToVec(const json& v) {
    glm::vec<N, float> out(0);
    for (size_t i = 0; i < N; ++i) out[i] = v[i].AsFloat();
    return out;
}

const char* KindName(FieldKind k) {
    switch (k) {
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Float:
            return "a number";
        case FieldKind::Bool:
            return "a boolean";
        case FieldKind::String:
            return "a string";
        case FieldKind::Vec2:
            return "an array of 2 numbers";
        case FieldKind::Vec3:
            return "an array of 3 numbers";
        case FieldKind::Color:
            return "an array of 4 numbers (r, g, b, a)";
        case FieldKind::NodeRef:
            return "a node path or null";
        case FieldKind::ComponentRef:
            return "a node path or null";
        case FieldKind::MaterialRef:
            return "a material name";
        case FieldKind::Curve:
            return "an array of [time, value, inTangent, outTangent] keys";
        case FieldKind::HandlerList:
            return "an array of {target, method} handlers";
        case FieldKind::IntArray:
            return "an array of integers";
        case FieldKind::FloatArray:
            return "an array of numbers";
        case FieldKind::BoolArray:
            return "an array of booleans";
        case FieldKind::StringArray:
            return "an array of strings";
        case FieldKind::Vec3Array:
            return "an array of 3-number arrays";
        case FieldKind::NodeArray:
            return "an array of node paths";
        case FieldKind::ComponentArray:
            return "an array of node paths";
        case FieldKind::MaterialArray:
            return "an array of material names";
    }
    return "a value";
}

template <class Pred>
bool AllOf(const json& v, Pred p) {
    // An empty array passes, so a scene can empty a list field.
    if (!v.IsArray()) return false;
    for (auto& x : v)
        if (!p(x)) return false;
    return true;
}

}  // namespace

// A reference resolved once every node exists.
struct SceneLoader::Pending {
    std::string file;
    // Borrowed pointers: the tree being built owns the node and the component, and it outlives
    // Resolve.
    Node* node;
    Component* component;
    FieldRef field;
    // A copy, because the parsed document is gone once its ReadInto returns.
    json value;
};

// A material's values held back until the scene has proved whole; its name is kept in `name`, and
// `values.name` stays empty.
struct SceneLoader::MaterialDef {
    std::string name;
    Material values;
};

SceneLoader::SceneLoader() = default;
// Defined here, where Pending and MaterialDef are complete, because destroying the lists that own
// them needs the full types.
SceneLoader::~SceneLoader() = default;

void SceneLoader::Error(const std::string& file, const Node* node, const std::string& where,
                        const std::string& message) {
    if (errors.size() >= kMaxErrors) return;
    std::string e = file;
    if (node) e += ": node \"" + node->Path() + "\"";
    if (!where.empty()) e += ": " + where;
    errors.push_back(e + ": " + message);
    // The 1000th message gets past this line and is followed by one closing notice, so the list
    // ends at 1001 entries and the check at the top drops later ones.
    if (errors.size() < kMaxErrors) return;
    errors.push_back(file + ": more than " + std::to_string(kMaxErrors) +
                     " faults; the rest of the scene is not looked at");
    stopped = true;
}

std::string SceneLoader::ErrorText() const {
    std::string out;
    for (auto& e : errors) out += (out.empty() ? "" : "\n") + e;
    return out;
}

bool SceneLoader::ReadSceneFile(const std::string& file, const Node* parent, std::string& text) {
    FileRead read = FileRead::Regular(file, kMaxSceneFileSize);
    if (read.status != FileRead::Status::Ok) {
        Error(file, parent, "", "the scene file " + read.Describe());
        return false;
    }
    text = std::move(read.text);
    return true;
}

bool SceneLoader::LoadFile(const std::string& file, std::vector<std::unique_ptr<Node>>& roots) {
    std::string text;
    if (!ReadSceneFile(file, nullptr, text)) return false;
    return LoadText(text, file, roots);
}

bool SceneLoader::LoadText(const std::string& text, const std::string& file,
                           std::vector<std::unique_ptr<Node>>& roots) {
    // Built apart from `roots`, so a failed load frees its own nodes and leaves the caller's list
    // as it was.
    std::vector<std::unique_ptr<Node>> built;
    // The top file opens the chain, so an include that leads back to it is caught as well.
    includeChain = {Identity(file)};
    includes = 0;
    nodes = 0;
    nodeDepth = 0;
    stopped = false;
    ReadInto(file, text, nullptr, built, 0);
    // References are looked up only in a tree without faults, since a node missing because of an
    // earlier fault would cause misleading messages. Resolve can add faults itself, hence the
    // second check.
    if (errors.empty()) Resolve(built);
    if (!errors.empty()) return false;
    // Only a whole scene touches the shared materials.
    for (auto& m : materials) {
        Material* live = MaterialLibrary::Shared().GetOrCreate(m->name);
        // The assignment below overwrites the whole object, with its name, so the name is saved
        // and put back. Assigning into the existing object keeps the pointers in renderers valid,
        // and members the scene leaves out return to Material's defaults.
        const std::string name = live->name;
        *live = m->values;
        live->name = name;
    }
    for (auto& r : built) roots.push_back(std::move(r));
    return true;
}

// Reads one file, top or included. Its nodes go under `parent`, or into `roots` when that is null.
// Faults in single nodes let the loop go on; false means that the file as a whole was unusable or
// a limit was crossed.
bool SceneLoader::ReadInto(const std::string& file, const std::string& text, Node* parent,
                           std::vector<std::unique_ptr<Node>>& roots, int depth) {
    json doc;
    std::string why;
    if (!json::Parse(text, doc, why)) {
        Error(file, parent, "", "not valid JSON: " + why);
        return false;
    }
    if (!doc.IsObject()) {
        Error(file, parent, "", "a scene file is a JSON object with \"nodes\"");
        return false;
    }
    for (auto& [key, value] : doc.Members()) {
        if (key != "nodes" && key != "materials")
            Error(file, parent, "\"" + key + "\"", "unknown member of a scene file");
    }
    if (doc.Contains("materials")) ReadMaterials(file, doc["materials"]);
    if (!doc.Contains("nodes") || !doc["nodes"].IsArray()) {
        Error(file, parent, "nodes", "missing or not an array");
        return false;
    }
    for (auto& n : doc["nodes"]) {
        if (!BuildNode(file, n, parent, roots, depth)) return false;
    }
    return true;
}

void SceneLoader::ReadMaterials(const std::string& file, const json& j) {
    if (!j.IsObject()) {
        Error(file, nullptr, "materials", "must be an object of name: material");
        return;
    }
    for (auto& [name, m] : j.Members()) {
        auto def = std::make_unique<MaterialDef>();
        def->name = name;
        const std::string where = "material \"" + name + "\"";
        if (!m.IsObject()) {
            Error(file, nullptr, where, "must be an object");
            continue;
        }
        for (auto& [key, v] : m.Members()) {
            // Three numbers leave the fourth component at 1 from Color c(1): [0.2, 0.4, 0.6]
            // becomes (0.2, 0.4, 0.6, 1). That goes for emission too, whose default is all zeros.
            if ((key == "color" || key == "emission") &&
                (IsNumberArray(v, 4) || IsNumberArray(v, 3))) {
                Color c(1);
                for (size_t i = 0; i < v.Size(); ++i) c[i] = v[i].AsFloat();
                (key == "color" ? def->values.color : def->values.emission) = c;
            } else if (key == "picture" && v.IsString()) {
                def->values.picture = v.AsString();
            } else if (key == "unlit" && v.IsBool()) {
                def->values.unlit = v.AsBool();
            } else {
                Error(file, nullptr, where + " \"" + key + "\"", "unknown member or wrong kind");
            }
        }
        // The list can hold one name several times when several files define it; LoadText applies
        // them in order, so the last one read wins.
        materials.push_back(std::move(def));
    }
}

// Replaces an include node with the nodes of the named file, under the same parent. A fault
// returns true so that the siblings are still read; false ends the load.
bool SceneLoader::Include(const std::string& file, const json& j, Node* parent,
                          std::vector<std::unique_ptr<Node>>& roots, int depth) {
    const json& inc = j["include"];
    // Size 1 means that "include" is the only member, so a name or position beside it is reported,
    // not dropped in silence.
    if (!inc.IsString() || j.Size() != 1) {
        Error(file, parent, "include", "an include node has only \"include\": \"file\"");
        return true;
    }
    if (depth >= kMaxIncludeDepth)
        return Stop(file, parent, "include",
                    "includes nested more than " + std::to_string(kMaxIncludeDepth) + " deep");
    if (++includes > kMaxIncludes)
        return Stop(file, parent, "include",
                    "more than " + std::to_string(kMaxIncludes) + " includes in one scene");
    const std::string path = Folder(file) + inc.AsString();
    const std::string identity = Identity(path);
    // Compares with the files now open, not with those already finished, so one file may be
    // included several times side by side.
    if (std::find(includeChain.begin(), includeChain.end(), identity) != includeChain.end()) {
        Error(file, parent, "include", "\"" + path + "\" includes itself");
        return true;
    }
    std::string text;
    if (!ReadSceneFile(path, parent, text)) return true;
    includeChain.push_back(identity);
    // A broken included file must not hide faults in the nodes after it, so the result is dropped
    // and just `stopped` decides whether to go on.
    ReadInto(path, text, parent, roots, depth + 1);
    includeChain.pop_back();
    return !stopped;
}

// Sets `stopped` even far below the message cap, and returns false so that callers can report and
// leave in one statement.
bool SceneLoader::Stop(const std::string& file, const Node* node, const std::string& where,
                       const std::string& message) {
    Error(file, node, where, message);
    stopped = true;
    return false;
}

// False once a limit of the load is reached: the rest of the scene is not looked at.
bool SceneLoader::BuildNode(const std::string& file, const json& j, Node* parent,
                            std::vector<std::unique_ptr<Node>>& roots, int depth) {
    if (!j.IsObject()) {
        Error(file, parent, "", "a node must be an object");
        return true;
    }
    if (j.Contains("include")) return Include(file, j, parent, roots, depth);
    if (!j.Contains("name") || !j["name"].IsString()) {
        Error(file, parent, "name", "every node needs a name");
        return true;
    }
    if (++nodes > kMaxNodes)
        return Stop(file, parent, "",
                    "more than " + std::to_string(kMaxNodes) + " nodes in one scene");
    Node* node;
    if (parent) {
        node = parent->AddChild(j["name"].AsString());
    } else {
        roots.push_back(std::make_unique<Node>(j["name"].AsString()));
        node = roots.back().get();
    }
    static const std::set<std::string> kNodeKeys = {
        "name",       "active",   "layer", "position", "rotation",  "scale",
        "components", "children", "mesh",  "material", "materials", "rect"};
    for (auto& [key, v] : j.Members())
        if (!kNodeKeys.count(key)) Error(file, node, "\"" + key + "\"", "unknown member of a node");

    auto vec3 = [&](const char* key, auto setter) {
        if (!j.Contains(key)) return;
        if (!IsNumberArray(j[key], 3))
            Error(file, node, key, "must be an array of 3 numbers");
        else
            setter(ToVec<3>(j[key]));
    };
    if (j.Contains("active")) {
        if (j["active"].IsBool())
            node->activeSelf = j["active"].AsBool();
        else
            Error(file, node, "active", "must be a boolean");
    }
    if (j.Contains("layer")) {
        // Layers serve as bit positions in masks such as kTapMask, so they must stay within 0 to
        // 31.
        if (j["layer"].IsInt() && j["layer"].AsInt() >= 0 && j["layer"].AsInt() < 32)
            node->layer = j["layer"].AsInt();
        else
            Error(file, node, "layer", "must be an integer from 0 to 31");
    }
    vec3("position", [&](Vec3 v) { node->SetLocalPosition(v); });
    vec3("rotation", [&](Vec3 v) { node->SetLocalEulerAngles(v); });
    vec3("scale", [&](Vec3 v) { node->SetLocalScale(v); });

    if (j.Contains("mesh")) {
        // Short form for a MeshRenderer component: it is rewritten as one and takes the usual
        // path, which also checks the kind of "mesh" and the materials.
        json r = json::MakeObject();
        r.Set("type", "MeshRenderer");
        r.Set("mesh", j["mesh"]);
        if (j.Contains("material")) r.Set("materials", json::MakeArray({j["material"]}));
        // Set replaces the value of an existing key, so "materials" wins when both forms are
        // given.
        if (j.Contains("materials")) r.Set("materials", j["materials"]);
        BuildComponent(file, node, r);
    } else if (j.Contains("material") || j.Contains("materials")) {
        Error(file, node, "material", "a material needs a \"mesh\"");
    }
    if (j.Contains("rect")) {
        json r = j["rect"];
        if (!r.IsObject()) {
            Error(file, node, "rect", "must be an object of RectTransform fields");
        } else {
            r.Set("type", "RectTransform");
            BuildComponent(file, node, r);
        }
    }
    if (j.Contains("components")) {
        if (!j["components"].IsArray())
            Error(file, node, "components", "must be an array");
        else
            for (auto& c : j["components"]) BuildComponent(file, node, c);
    }
    if (!j.Contains("children")) return true;
    if (!j["children"].IsArray()) {
        Error(file, node, "children", "must be an array");
        return true;
    }
    // Counts the "children" lists open at this point, across includes, while `depth` counts files.
    // The 129th nested list is refused, which bounds the recursion.
    if (++nodeDepth > kMaxNodeDepth)
        return Stop(file, node, "children",
                    "nodes nested more than " + std::to_string(kMaxNodeDepth) + " deep");
    for (auto& c : j["children"]) {
        if (!BuildNode(file, c, node, roots, depth)) return false;
    }
    // The false returns above skip this; they end the load, and LoadText sets the count to zero
    // for the next.
    --nodeDepth;
    return true;
}

void SceneLoader::BuildComponent(const std::string& file, Node* node, const json& j) {
    if (!j.IsObject() || !j.Contains("type") || !j["type"].IsString()) {
        Error(file, node, "components", "a component is an object with a \"type\"");
        return;
    }
    const std::string type = j["type"].AsString();
    auto c = ComponentRegistry::Create(type);
    if (!c) {
        Error(file, node, "component " + type, "unknown component type");
        return;
    }
    Component* raw = node->AddComponent(std::move(c));
    SetFields(file, node, raw, j, true);
    // Gives the component a say on its finished fields; a fault reads "field: message", so "range:
    // too small" from a Light is reported under "Light.range". A text without ": " counts as no
    // fault. References are still unresolved at this point.
    const std::string fault = raw->FieldsLoaded();
    if (const size_t colon = fault.find(": "); colon != std::string::npos)
        Error(file, node, type + "." + fault.substr(0, colon), fault.substr(colon + 2));
}

void SceneLoader::SetFields(const std::string& file, Node* node, Component* c, const json& j,
                            bool strict) {
    std::vector<std::string_view> known = {"type", "enabled"};
    Fields f(
        [&](const FieldRef& ref) {
            known.push_back(ref.name);
            if (j.Contains(ref.name)) SetValue(file, node, c, ref, j[ref.name]);
        },
        nullptr);
    // The component drives this: Describe calls the visitor for each field it names, and a field
    // absent from the JSON keeps its value from the class.
    c->Describe(f);
    if (j.Contains("enabled")) {
        if (j["enabled"].IsBool())
            c->SetEnabled(j["enabled"].AsBool());
        else
            Error(file, node, std::string(c->TypeName()) + ".enabled", "must be a boolean");
    }
    if (!strict) return;
    // Must follow Describe, which fills `known`; a misspelt key is reported here rather than
    // ignored.
    for (auto& [key, v] : j.Members())
        if (std::find(known.begin(), known.end(), key) == known.end())
            Error(file, node, std::string(c->TypeName()) + "." + key, "unknown field");
}

// Checks a value against the field's kind, then writes it through the untyped `ptr`; the cast must
// match the kind. Kinds that name nodes, components, materials or handlers have just their shape
// checked and wait in `pending`.
void SceneLoader::SetValue(const std::string& file, Node* node, Component* c, const FieldRef& f,
                           const json& v) {
    auto wrong = [&] {
        Error(file, node, std::string(c->TypeName()) + "." + f.name,
              std::string("must be ") + KindName(f.kind));
    };
    switch (f.kind) {
        case FieldKind::Int:
            // The parser keeps 3 and 3.0 apart: an Int field takes 3 and rejects 3.0, while a
            // Float field takes both.
            if (!v.IsInt()) return wrong();
            *static_cast<int*>(f.ptr) = v.AsInt();
            return;
        case FieldKind::Float:
            if (!v.IsNumber()) return wrong();
            *static_cast<float*>(f.ptr) = v.AsFloat();
            return;
        case FieldKind::Bool:
            if (!v.IsBool()) return wrong();
            *static_cast<bool*>(f.ptr) = v.AsBool();
            return;
        case FieldKind::String:
            if (!v.IsString()) return wrong();
            *static_cast<std::string*>(f.ptr) = v.AsString();
            return;
        case FieldKind::Vec2:
            if (!IsNumberArray(v, 2)) return wrong();
            *static_cast<Vec2*>(f.ptr) = ToVec<2>(v);
            return;
        case FieldKind::Vec3:
            if (!IsNumberArray(v, 3)) return wrong();
            *static_cast<Vec3*>(f.ptr) = ToVec<3>(v);
            return;
        case FieldKind::Color:
            if (IsNumberArray(v, 3)) {
                *static_cast<Color*>(f.ptr) = Color(ToVec<3>(v), 1);
                return;
            }
            if (!IsNumberArray(v, 4)) return wrong();
            *static_cast<Color*>(f.ptr) = ToVec<4>(v);
            return;
        case FieldKind::IntArray: {
            // The whole array is checked before the old contents are cleared, so a bad element
            // leaves the field as it was. The list replaces the default instead of adding to it.
            // The array kinds below work the same way.
            if (!AllOf(v, [](const json& x) { return x.IsInt(); })) return wrong();
            auto& out = *static_cast<std::vector<int>*>(f.ptr);
            out.clear();
            for (auto& x : v) out.push_back(x.AsInt());
            return;
        }
        case FieldKind::FloatArray: {
            if (!AllOf(v, [](const json& x) { return x.IsNumber(); })) return wrong();
            auto& out = *static_cast<std::vector<float>*>(f.ptr);
            out.clear();
            for (auto& x : v) out.push_back(x.AsFloat());
            return;
        }
        case FieldKind::BoolArray: {
            if (!AllOf(v, [](const json& x) { return x.IsBool(); })) return wrong();
            auto& out = *static_cast<std::vector<bool>*>(f.ptr);
            out.clear();
            for (auto& x : v) out.push_back(x.AsBool());
            return;
        }
        case FieldKind::StringArray: {
            if (!AllOf(v, [](const json& x) { return x.IsString(); })) return wrong();
            auto& out = *static_cast<std::vector<std::string>*>(f.ptr);
            out.clear();
            for (auto& x : v) out.push_back(x.AsString());
            return;
        }
        case FieldKind::Vec3Array: {
            if (!AllOf(v, [](const json& x) { return IsNumberArray(x, 3); })) return wrong();
            auto& out = *static_cast<std::vector<Vec3>*>(f.ptr);
            out.clear();
            for (auto& x : v) out.push_back(ToVec<3>(x));
            return;
        }
        case FieldKind::Curve: {
            // A key may leave out its tangents: [0.5, 2] gives time 0.5, value 2 and flat
            // tangents, and both forms can mix in one curve.
            if (!AllOf(v, [](const json& x) { return IsNumberArray(x, 4) || IsNumberArray(x, 2); }))
                return wrong();
            auto& curve = *static_cast<AnimationCurve*>(f.ptr);
            curve.keys.clear();
            for (auto& x : v) {
                AnimationCurve::Key k;
                k.time = x[0].AsFloat();
                k.value = x[1].AsFloat();
                if (x.Size() == 4) {
                    k.inTangent = x[2].AsFloat();
                    k.outTangent = x[3].AsFloat();
                }
                curve.keys.push_back(k);
            }
            return;
        }
        case FieldKind::MaterialRef:
            if (!v.IsString()) return wrong();
            break;
        case FieldKind::MaterialArray:
            if (!AllOf(v, [](const json& x) { return x.IsString(); })) return wrong();
            break;
        case FieldKind::NodeRef:
        case FieldKind::ComponentRef:
            // Null is allowed and clears the reference; materials have no such form.
            if (!v.IsString() && !v.IsNull()) return wrong();
            break;
        case FieldKind::NodeArray:
        case FieldKind::ComponentArray:
            if (!AllOf(v, [](const json& x) { return x.IsString() || x.IsNull(); })) return wrong();
            break;
        case FieldKind::HandlerList: {
            // One handler object may stand for a list of one; Resolve then sees an array in both
            // cases.
            const json list = v.IsObject() ? json::MakeArray({v}) : v;
            if (!AllOf(list, [](const json& x) {
                    return x.IsObject() && x.Contains("target") && x["target"].IsString() &&
                           x.Contains("method") && x["method"].IsString() &&
                           (!x.Contains("arg") || x["arg"].IsInt());
                }))
                return wrong();
            pending.push_back(std::make_unique<Pending>(Pending{file, node, c, f, list}));
            return;
        }
    }
    pending.push_back(std::make_unique<Pending>(Pending{file, node, c, f, v}));
}

void SceneLoader::Resolve(std::vector<std::unique_ptr<Node>>& roots) {
    // Paths start at this load's own roots, so a scene cannot point into nodes loaded elsewhere.
    auto findNode = [&](const std::string& path) { return FindRootPath(roots, path); };
    std::set<std::string> materialNames;
    for (auto& m : materials) materialNames.insert(m->name);
    auto findMaterial = [&](const Pending& p, const std::string& name) -> Material* {
        // This load's materials may not be in the library yet, so their names are checked as well.
        // GetOrCreate then gives the pointer whose object LoadText fills afterwards.
        if (!materialNames.count(name) && !MaterialLibrary::Shared().Get(name)) {
            Error(p.file, p.node, std::string(p.component->TypeName()) + "." + p.field.name,
                  "no material named \"" + name + "\"");
            return nullptr;
        }
        return MaterialLibrary::Shared().GetOrCreate(name);
    };

    for (auto& pp : pending) {
        Pending& p = *pp;
        const std::string where = std::string(p.component->TypeName()) + "." + p.field.name;
        auto resolveNode = [&](const json& v) -> Node* {
            if (v.IsNull()) return nullptr;
            Node* n = findNode(v.AsString());
            if (!n) Error(p.file, p.node, where, "no node at path \"" + v.AsString() + "\"");
            return n;
        };
        // `ok` tells an intended null, which is stored, from a failed lookup, which is not.
        auto resolveComponent = [&](const json& v, bool& ok) -> Component* {
            ok = true;
            if (v.IsNull()) return nullptr;
            Node* n = resolveNode(v);
            if (!n) {
                ok = false;
                return nullptr;
            }
            Component* c = p.field.adapter->find(n);
            if (!c) {
                Error(p.file, p.node, where,
                      "node \"" + n->Path() + "\" has no " + p.field.adapter->typeName);
                ok = false;
            }
            return c;
        };
        switch (p.field.kind) {
            case FieldKind::NodeRef:
                *static_cast<Node**>(p.field.ptr) = resolveNode(p.value);
                break;
            case FieldKind::NodeArray: {
                auto& out = *static_cast<std::vector<Node*>*>(p.field.ptr);
                out.clear();
                // Null entries stay in the list, so positions match the JSON.
                for (auto& x : p.value) out.push_back(resolveNode(x));
                break;
            }
            case FieldKind::ComponentRef: {
                bool ok;
                Component* c = resolveComponent(p.value, ok);
                if (ok) p.field.adapter->set(p.field.ptr, c);
                break;
            }
            case FieldKind::ComponentArray: {
                p.field.adapter->clear(p.field.ptr);
                for (auto& x : p.value) {
                    bool ok;
                    Component* c = resolveComponent(x, ok);
                    if (ok) p.field.adapter->set(p.field.ptr, c);
                }
                break;
            }
            case FieldKind::MaterialRef:
                *static_cast<Material**>(p.field.ptr) = findMaterial(p, p.value.AsString());
                break;
            case FieldKind::MaterialArray: {
                auto& out = *static_cast<std::vector<Material*>*>(p.field.ptr);
                out.clear();
                for (auto& x : p.value) out.push_back(findMaterial(p, x.AsString()));
                break;
            }
            case FieldKind::HandlerList: {
                auto& out = *static_cast<Handlers*>(p.field.ptr);
                out.clear();
                for (auto& h : p.value) {
                    Node* target = resolveNode(h["target"]);
                    if (!target) continue;
                    const std::string method = h["method"].AsString();
                    const int arg = h.Contains("arg") ? h["arg"].AsInt() : 0;
                    std::function<void(int)> fn;
                    // Tries the target's components in turn; the first handler with this name
                    // wins, so a later component that has a handler of the same name is not
                    // reached.
                    for (size_t i = 0; i < target->ComponentCount() && !fn; ++i) {
                        // With no field visitor and a method visitor instead, Describe hands over
                        // its named handlers, which take an int.
                        Fields finder(nullptr, [&](const char* name, std::function<void(int)> m) {
                            if (!fn && method == name) fn = std::move(m);
                        });
                        target->ComponentAt(i)->Describe(finder);
                    }
                    if (!fn) {
                        Error(p.file, p.node, where,
                              "node \"" + target->Path() + "\" has no handler \"" + method + "\"");
                        continue;
                    }
                    Handler handler;
                    handler.target = target;
                    handler.method = method;
                    handler.arg = arg;
                    // Binds the argument now, as callers such as PressHandler invoke a handler
                    // without one; a missing "arg" in the scene passes 0.
                    handler.call = [fn, arg] { fn(arg); };
                    out.push_back(std::move(handler));
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace host
