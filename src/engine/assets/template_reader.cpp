/*
 * Builds scene objects from JSON in two passes: the first makes the whole tree with its
 * components, the second fills in the components' fields, so that references can point forwards.
 * `ReadTemplate` does this backstage and destroys the unfinished tree on a fault. `ReadScene` runs
 * through it too, with the scene's roots wrapped as children of a temporary holder, and moves them
 * out once the tree is complete. `OwnAssetsNamedIn` looks at the JSON alone and makes no objects.
 */
#include "engine/assets/template_reader.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/json.h"
#include "engine/assets/field_reader.h"
#include "engine/assets/stored_fields.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "engine/world/scenes.h"

namespace qv::engine {
namespace {

Vector3 ReadVector(const Json& json) {
    if (json.Items().size() != 3) throw InvalidDataError("A vector has three numbers.");
    return {ReadFloat(*json.Item(0)), ReadFloat(*json.Item(1)), ReadFloat(*json.Item(2))};
}

// Goes up to the root first, so the names come out from the top down, such as "Level/Door/Handle".
std::string PathOf(const SceneObject& object) {
    const Ref<Transform>& parent = object.GetTransform()->Parent();
    return parent ? PathOf(*parent->Owner()) + "/" + object.Name() : object.Name();
}

Ref<SceneObject> NewChild(const SceneObject& parent) {
    auto child = New<SceneObject>("", *Scenes::Backstage());
    try {
        child->GetTransform()->SetParent(parent.GetTransform(), false);
    } catch (...) {
        // A child that got no parent is out of reach for `ReadTemplate`, which destroys from the
        // root down, so it has to go here.
        DestroyImmediately(child);
        throw;
    }
    return child;
}

// Objects and components come first and their fields afterwards, so that a field can refer to any of them.
class TreeReader {
public:
    TreeReader(SceneObject& root, AssetStore& store) : mRoot(root), mStore(store) {}

    void Read(const Json& json) {
        try {
            ReadObject(mRoot, json);
            FieldReader fields(mRoot, mStore);
            for (const Pending& pending : mComponents) {
                // Keeps the error message pointing at the object whose component is being filled,
                // as the first pass left `mPlace` at the last object it read.
                mPlace = pending.component->Owner();
                fields.ReadInto(*pending.component, *pending.json);
            }
        } catch (const Error& error) {
            throw InvalidDataError(fmt::format("{}: {}", PathOf(*mPlace), error.Message()));
        }
        // Waits until all fields in the tree are filled, so that a component can look at any other
        // one here.
        for (const Pending& pending : mComponents) RunLogged([&] { pending.component->OnAfterLoad(); });
    }

private:
    // A component that exists but whose fields are still unread, with the JSON they will come
    // from.
    struct Pending {
        Ref<Component> component;
        Ref<Json> json;
    };

    void ReadObject(SceneObject& object, const Json& json) {
        mPlace = &object;
        // Comes before the other members so that a fault in one of them is reported under this
        // name; a new child's name is still empty.
        if (const Ref<Json> name = json.Find("name")) object.Name(name->AsString());
        for (const auto& [key, value] : json.Members()) ReadMember(object, key, *value);
        // Children come last because each moves `mPlace` to itself and nothing moves it back: a
        // fault in a member read after them would be blamed on the wrong object.
        if (const Ref<Json> children = json.Find("children")) {
            for (const Ref<Json>& child : children->Items()) ReadObject(*NewChild(object), *child);
        }
    }

    void ReadMember(SceneObject& object, const std::string& key, const Json& value) {
        Transform& transform = *object.GetTransform();
        if (key == "active") return object.SetActive(value.AsBool());
        if (key == "layer") return object.Layer(value.AsInt());
        if (key == "tag") return object.Tag(value.AsString());
        if (key == "position") return transform.LocalPosition(ReadVector(value));
        if (key == "rotation") return transform.LocalEulerAngles(ReadVector(value));
        if (key == "scale") return transform.LocalScale(ReadVector(value));
        if (key == "components") return AttachComponents(object, value);
        // `ReadObject` deals with these two itself. Any other unknown key is refused, so a
        // misspelt "postion" is an error and not a silent default.
        if (key != "name" && key != "children") throw InvalidDataError(fmt::format("An object has no \"{}\".", key));
    }

    void AttachComponents(SceneObject& object, const Json& list) {
        for (const Ref<Json>& json : list.Items()) {
            const ClassInfo& info = ClassNamed(json->Item("type")->AsString());
            // Making an object of just any class could have effects of its own.
            if (!DerivesFrom(info, typeid(Component)))
                throw InvalidDataError(fmt::format("{} is no component.", info.name));
            // Fields wait for the second pass; so far nothing but the type has been used.
            mComponents.push_back({object.AttachComponent(info.GetType()), json});
        }
    }

    SceneObject& mRoot;
    AssetStore& mStore;
    Ref<SceneObject> mPlace;  // For error messages.
    std::vector<Pending> mComponents;
};

// What an earlier load of the same scene left behind.
void DestroyPersistent(const std::string& name) {
    for (const Ref<SceneObject>& root : Scenes::Persistent()->Roots()) {
        if (root->Name() == name) DestroyImmediately(root);
    }
}

void CollectOwnAssets(const Json& json, std::vector<std::string>& names) {
    if (json.IsArray()) {
        for (const Ref<Json>& item : json.Items()) CollectOwnAssets(*item, names);
    } else if (json.IsObject()) {
        const std::optional<std::string> name = json.FindText("asset");
        // An object with both "asset" and "bundle" is passed over, but its members are still
        // searched. A name that occurs twice is listed twice.
        if (name && !json.Find("bundle")) names.push_back(*name);
        for (const auto& [key, value] : json.Members()) CollectOwnAssets(*value, names);
    }
}

}  // namespace

Ref<SceneObject> ReadTemplate(const Json& root, std::string_view name, AssetStore& store) {
    auto object = New<SceneObject>(name, *Scenes::Backstage());
    try {
        TreeReader(*object, store).Read(root);
    } catch (...) {
        DestroyImmediately(object);
        throw;
    }
    return object;
}

// The roots are read as the children of a holder, which lets them refer to each other.
void ReadScene(const Json& scene, AssetStore& store) {
    std::vector<std::string> persistent;
    if (const Ref<Json> names = scene.Find("persistent")) {
        for (const Ref<Json>& name : names->Items()) persistent.push_back(name->AsString());
    }
    const Ref<Json> wrapped = Json::NewObject();
    // The holder gets no "name" of its own, so it keeps that of the scene, and error paths start
    // with it.
    wrapped->Set("children", scene.Item("objects"));
    const Ref<SceneObject> holder = ReadTemplate(*wrapped, Scenes::Current()->Name(), store);

    // Child 0 is a different root each time, because the move takes the last one out from under
    // the holder. The JSON has been read in full by now, so a fault in it comes before any root
    // has moved.
    while (holder->GetTransform()->ChildCount() > 0) {
        const Ref<SceneObject> root = holder->GetTransform()->GetChild(0)->Owner();
        const bool persists = std::find(persistent.begin(), persistent.end(), root->Name()) != persistent.end();
        // Has to come before the move, or the new root would be found by its name and destroyed as
        // well.
        if (persists) DestroyPersistent(root->Name());
        root->MoveToScene(persists ? *Scenes::Persistent() : *Scenes::Current());
    }
    DestroyImmediately(holder);
}

std::vector<std::string> OwnAssetsNamedIn(const Json& root) {
    std::vector<std::string> names;
    CollectOwnAssets(root, names);
    return names;
}

}  // namespace qv::engine
