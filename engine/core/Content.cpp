/*
 * Turns JSON scenes and templates into object trees, and copies existing trees. Each way keeps one
 * order: build the whole tree asleep, settle references (queued fixups for JSON, a clone map for
 * copies), then activate the root. A LoadContext goes along with a JSON build and holds the file,
 * object path and field that errors name, besides the fixups. Files can also be parsed ahead of
 * time; ParseFile takes such a result once, provided the file on disk still has the same stamp.
 */
#include "engine/core/Content.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// What a file looked like on disk when it was read.
struct FileStamp {
    fs::file_time_type written;
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

// Uses the error-code overloads, so a missing or unreadable file gives an empty result instead of
// an exception.
std::optional<FileStamp> StampOf(const fs::path& file) {
    std::error_code ec;
    FileStamp stamp{fs::last_write_time(file, ec), 0};
    if (!ec) stamp.size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    return stamp;
}

// Files parsed ahead, until their loader takes them. Never destroyed: a helper may still be
// handing one over while the program ends.
class ParsedAhead {
public:
    static ParsedAhead& Shared() {
        static ParsedAhead* parsed = new ParsedAhead;
        return *parsed;
    }
    void Keep(const fs::path& file, FileStamp stamp, Json json) {
        std::lock_guard lock(mutex_);
        files_.insert_or_assign(file.string(), Entry{stamp, std::move(json)});
    }
    std::optional<Json> Take(const fs::path& file) {
        std::optional<Json> json;
        FileStamp stamp;
        {
            // The lock covers only the map. The disk check below runs without it, so a slow file
            // system does not hold up other threads.
            std::lock_guard lock(mutex_);
            auto it = files_.find(file.string());
            if (it == files_.end()) return std::nullopt;
            stamp = it->second.stamp;
            json = std::move(it->second.json);
            // The entry goes whether or not its stamp still matches, so an outdated parse is
            // dropped at the first request. A file that has vanished has no stamp and counts as
            // changed.
            files_.erase(it);
        }
        if (StampOf(file) != stamp) return std::nullopt;  // changed since: read it again
        return json;
    }

private:
    struct Entry {
        FileStamp stamp;
        Json json;
    };
    std::mutex mutex_;
    std::map<std::string, Entry> files_;
};

}  // namespace

Json Content::ParseFile(const fs::path& file) {
    if (auto parsed = ParsedAhead::Shared().Take(file)) return std::move(*parsed);
    return ParseJson(Resources::ReadFile(file), file.string());
}

bool Content::ParseAhead(const fs::path& file, const std::function<void(const Json&)>& look) {
    // The stamp is taken before the text is read. If the file is written in between, the kept
    // stamp is the older one and Take rejects the parse; the other order could pair old text with
    // a new stamp.
    auto stamp = StampOf(file);
    if (!stamp) return false;
    std::string text;
    try {
        text = Resources::ReadFile(file);
    } catch (const std::exception&) {
        return false;
    }
    // The false turns parse exceptions off, and bad JSON comes back as discarded. Nothing is kept
    // then, so the later ParseFile reads the file itself and reports the error with its name.
    Json json = Json::parse(text, nullptr, false, /*ignore_comments=*/true);
    if (json.is_discarded()) return false;
    // The callback must run before Keep, which moves the JSON away and lets another thread take
    // it.
    look(json);
    ParsedAhead::Shared().Keep(file, *stamp, std::move(json));
    return true;
}

Json Content::ParseJson(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        throw ContentError(file + ": not valid JSON: " + e.what());
    }
}

// Builds object trees without waking them; the caller activates the finished tree, so
// that every Awake sees resolved references.
class ContentBuilder {
public:
    explicit ContentBuilder(World& world) : world_(world) {}

    // Builds one entry and, by recursion, its children, and returns the object still asleep. An
    // entry with "template" takes another route with its own set of allowed keys.
    GameObject* Build(const Json& node, Transform* parent, Scene* scene, LoadContext& ctx) {
        if (!node.is_object()) ctx.Fail("an object entry must be a JSON object, got " + node.dump());
        if (node.contains("template")) return BuildTemplateInstance(node, parent, scene, ctx);

        std::string name = node.value("name", std::string("GameObject"));
        std::string outerPath = ctx.objectPath;
        // A child "Arm" built under "Player/Body" gets the path "Player/Body/Arm". The outer path
        // is put back only at a normal end, so after an exception the context still names the
        // place that failed.
        ctx.objectPath = outerPath.empty() ? name : outerPath + "/" + name;
        ctx.field.clear();
        for (auto& [key, value] : node.items())
            if (key != "name" && key != "active" && key != "layer" && key != "tag" && key != "transform" &&
                key != "components" && key != "children")
                ctx.Fail("unknown key '" + key + "'");

        GameObject* go = NewObject(name, parent, scene);
        ApplyObjectSettings(node, *go, ctx);
        if (node.contains("components")) {
            const Json& comps = node["components"];
            if (!comps.is_array()) ctx.Fail("\"components\" must be a list");
            for (auto& c : comps) AddComponent(c, *go, ctx);
        }
        if (node.contains("transform")) ReadFields(node["transform"], *go->transform(), ctx, "transform");
        if (node.contains("children")) {
            const Json& kids = node["children"];
            if (!kids.is_array()) ctx.Fail("\"children\" must be a list");
            for (auto& k : kids) Build(k, go->transform(), scene, ctx);
        }
        ctx.objectPath = outerPath;
        return go;
    }

    void ActivateTree(GameObject& root) {
        // A root without a parent counts as having an active one. If the root is switched off or
        // sits under an inactive parent, the tree stays asleep.
        Transform* p = root.transform()->parent();
        bool parentActive = !p || p->gameObject()->activeInHierarchy();
        if (root.activeSelf() && parentActive) world_.Activate(root);
    }

    static void RunFixups(LoadContext& ctx) {
        // The size is read again on each turn, so a fixup queued by another fixup runs too.
        for (size_t i = 0; i < ctx.fixups.size(); ++i) ctx.fixups[i]();
        ctx.fixups.clear();
    }

private:
    GameObject* NewObject(const std::string& name, Transform* parent, Scene* scene) {
        GameObject* go = world_.CreateObject(name, scene);
        go->activeInHierarchy_ = false;  // stays asleep until the whole tree is built
        if (parent) {
            // CreateObject has listed the object as a root, so it must leave that list before it
            // is linked under a parent. It then takes the parent's scene, whatever scene was
            // passed in.
            world_.RemoveRoot(*go);
            go->transform_->parent_ = parent;
            parent->children_.push_back(go->transform_);
            go->scene_ = parent->gameObject()->scene_;
        }
        return go;
    }

    void ApplyObjectSettings(const Json& node, GameObject& go, LoadContext& ctx) {
        // Keys that are absent change nothing, which lets a template instance keep the template's
        // own values. The flag is written directly; waking is left to ActivateTree.
        if (node.contains("active")) {
            if (!node["active"].is_boolean()) ctx.Fail("\"active\" must be true or false");
            go.activeSelf_ = node["active"].get<bool>();
        }
        if (node.contains("tag")) go.SetTag(node["tag"].get<std::string>());
        if (node.contains("layer")) {
            const Json& l = node["layer"];
            if (l.is_number_integer())
                go.SetLayer(l.get<int>());
            else if (l.is_string()) {
                int layer = Layers::NameToLayer(l.get<std::string>());
                if (layer < 0) ctx.Fail("unknown layer " + l.dump());
                go.SetLayer(layer);
            } else {
                ctx.Fail("\"layer\" must be a name or a number");
            }
        }
    }

    void AddComponent(const Json& c, GameObject& go, LoadContext& ctx) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            ctx.Fail("a component needs a \"type\", got " + c.dump());
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type || !type->isComponent) ctx.Fail("unknown component type '" + typeName + "'");
        if (!type->create) ctx.Fail("component type '" + typeName + "' cannot be created (abstract)");
        Component* comp = go.AddComponentInstance(type->create());
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean()) ctx.Fail("\"enabled\" must be true or false");
            comp->enabled_ = c["enabled"].get<bool>();
        }
        ReadFields(c, *comp, ctx, typeName);
    }

    // Reads every field entry of `j` into a component through the registry.
    static void ReadFields(const Json& j, Component& comp, LoadContext& ctx, const std::string& typeName) {
        // Reads through the registry, so a component whose type is not registered fails on its
        // first field. The context's field is set before each read, and a JSON error thrown inside
        // it is reported with a name such as "AudioSource.volume".
        if (!j.is_object()) ctx.Fail(typeName + " entry must be a JSON object");
        const TypeInfo* type = comp.Type();
        GameObject* holder = comp.gameObject();
        for (auto& [key, value] : j.items()) {
            // AddComponent has handled these two already.
            if (key == "type" || key == "enabled") continue;
            ctx.field = typeName + "." + key;
            const TypeInfo* declaring = nullptr;
            const FieldInfo* f = type ? type->FindField(key, &declaring) : nullptr;
            if (!f) ctx.Fail("unknown field");
            ctx.self = holder;
            // The field may be declared by a base type, so the reader is given the object as that
            // declaring type sees it.
            f->read(declaring->Owner(comp), value, ctx);
        }
        ctx.field.clear();
    }

    GameObject* BuildTemplateInstance(const Json& node, Transform* parent, Scene* scene, LoadContext& outer) {
        if (!node["template"].is_string()) outer.Fail("\"template\" must be a resource path");
        std::string path = node["template"].get<std::string>();
        auto prefab = Resources::Load<Prefab>(path);
        if (!prefab) outer.Fail("no template '" + path + "'");
        for (auto& [key, value] : node.items())
            if (key != "template" && key != "name" && key != "active" && key != "layer" && key != "tag" &&
                key != "transform" && key != "set")
                outer.Fail("unknown key '" + key + "' on a template instance");

        // The template is built with a context of its own: its errors name its own file, and its
        // inner references are resolved before the overrides below are read with the outer
        // context.
        GameObject* root = BuildTemplate(*prefab, parent, scene);
        std::string outerPath = outer.objectPath;
        // The new name is set before the path is formed, so errors in the overrides show the
        // instance's name rather than the template's.
        if (node.contains("name")) root->SetName(node["name"].get<std::string>());
        outer.objectPath = outerPath.empty() ? root->name() : outerPath + "/" + root->name();
        ApplyObjectSettings(node, *root, outer);
        if (node.contains("transform")) ReadFields(node["transform"], *root->transform(), outer, "transform");
        if (node.contains("set")) {
            const Json& set = node["set"];
            if (!set.is_object()) outer.Fail("\"set\" must map component types to fields");
            // An override reaches only components on the template's root. IsA also accepts a base
            // type's name, and the first match in component order gets the fields when several
            // fit.
            for (auto& [typeName, fields] : set.items()) {
                Component* target = nullptr;
                for (auto& c : root->components())
                    if (c->Type() && c->Type()->IsA(typeName)) {
                        target = c.get();
                        break;
                    }
                if (!target) outer.Fail("the template's root has no " + typeName);
                ReadFields(fields, *target, outer, typeName);
            }
        }
        outer.objectPath = outerPath;
        return root;
    }

public:
    // Copies an object tree without waking it; components are paired for the field copy.
    GameObject* CloneTree(const GameObject& src, Transform* parent, CloneMap& map,
                          std::vector<std::pair<const Component*, Component*>>& pairs) {
        // With a parent the scene argument is not needed, because NewObject takes the parent's
        // scene. Only a copy without a parent needs the source's scene.
        GameObject* go = NewObject(src.name(), parent, parent ? nullptr : src.scene());
        go->tag_ = src.tag_;
        go->layer_ = src.layer_;
        go->activeSelf_ = src.activeSelf_;
        map.Add(&src, go);
        for (auto& c : src.components()) {
            Component* copy = nullptr;
            const Component& original = *c;
            // A new object already has its Transform, so that one is paired with the source's
            // instead of adding a second.
            if (typeid(original) == typeid(Transform)) {
                copy = go->transform();
            } else {
                const TypeInfo* t = c->Type();
                if (!t || !t->create)
                    throw std::logic_error("cannot copy " + src.Path() +
                                           ": component type not registered: " + typeid(original).name());
                copy = go->AddComponentInstance(t->create());
                copy->enabled_ = c->enabled_;
            }
            map.Add(c.get(), copy);
            // Only the pair is noted here. Fields are copied after the whole tree exists, since a
            // field may refer to an object that is cloned later.
            pairs.emplace_back(c.get(), copy);
        }
        for (Transform* child : src.transform()->children())
            CloneTree(*child->gameObject(), go->transform(), map, pairs);
        return go;
    }

    GameObject* BuildTemplate(const Prefab& prefab, Transform* parent, Scene* scene) {
        LoadContext ctx;
        ctx.file = prefab.file;
        return NamingThePlace(ctx, [&] {
            GameObject* root = Build(prefab.json, parent, scene, ctx);
            // These are set between the build and the fixups, because the root exists only now and
            // the fixups run with this context. For a template the top level is the root's
            // children; for a scene it is the roots themselves.
            ctx.templateRoot = root;
            for (Transform* c : root->transform()->children()) ctx.topLevel.push_back(c->gameObject());
            RunFixups(ctx);
            return root;
        });
    }

    // Runs a build step of a file; a JSON error inside it (a value of the wrong type read by a
    // field) becomes a content error naming the file, the object path and the field.
    template <class Step>
    static auto NamingThePlace(LoadContext& ctx, Step&& step) -> decltype(step()) {
        // The context still holds the path and field of the failing read, since the builders reset
        // them only on success.
        try {
            return step();
        } catch (const Json::exception& e) {
            ctx.Fail(e.what());
        }
    }

private:
    World& world_;
};

void Content::InstantiateScene(const SceneAsset& asset, Scene& scene) {
    World& world = World::Current();
    ContentBuilder builder(world);
    LoadContext ctx;
    ctx.file = asset.file;
    if (!asset.json.is_object() || !asset.json.contains("objects") || !asset.json["objects"].is_array())
        ctx.Fail("a scene is {\"objects\": [ ... ]}");
    std::vector<GameObject*> roots;
    ContentBuilder::NamingThePlace(ctx, [&] {
        // All roots are built before any fixup runs, so an object may refer to one that comes
        // later in the file.
        for (auto& node : asset.json["objects"]) roots.push_back(builder.Build(node, nullptr, &scene, ctx));
        ctx.topLevel = roots;
        ContentBuilder::RunFixups(ctx);
    });
    // Activation waits until every reference in the scene is settled, then goes root by root in
    // file order.
    for (GameObject* r : roots) builder.ActivateTree(*r);
}

GameObject* Content::Instantiate(const Prefab& prefab, Transform* parent) {
    World& world = World::Current();
    ContentBuilder builder(world);
    // An instance under a parent belongs to the parent's scene, otherwise to the active one.
    Scene* scene = parent ? parent->gameObject()->scene() : world.GetActiveScene();
    GameObject* root = builder.BuildTemplate(prefab, parent, scene);
    builder.ActivateTree(*root);
    return root;
}

GameObject* Content::Clone(const GameObject& original, Transform* parent) {
    World& world = World::Current();
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    ContentBuilder builder(world);
    GameObject* root = builder.CloneTree(original, parent, map, pairs);
    // The map is complete by now and is passed to each field's copy, so references within the
    // source tree can be turned into references to the copies.
    for (const auto& pair : pairs) {
        const Component* src = pair.first;
        Component* dst = pair.second;
        const TypeInfo* t = src->Type();
        // Only a Transform can get here without a registered type; CloneTree throws for other
        // components.
        if (!t) continue;
        t->ForEachField([&](const TypeInfo& declaring, const FieldInfo& f) {
            f.copy(declaring.Owner(*dst), declaring.Owner(const_cast<Component&>(*src)), map);
        });
    }
    builder.ActivateTree(*root);
    return root;
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent) {
    if (!prefab) return nullptr;
    return Content::Instantiate(*prefab, parent);
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    if (!prefab) return nullptr;
    GameObject* go = Content::Instantiate(*prefab, parent);
    // The tree was activated inside Content::Instantiate, so code that ran on waking saw the
    // template's own placement. The given position and rotation apply from here on.
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    return go;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    return Content::Clone(*original, parent);
}

}  // namespace engine
