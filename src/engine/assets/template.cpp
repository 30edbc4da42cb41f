#include "engine/assets/template.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "base/list.h"
#include "base/owned_data.h"
#include "engine/assets/dependency_manifest.h"
#include "engine/assets/stored_fields.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/text/font.h"
#include "engine/world/log.h"
#include "engine/world/scenes.h"

namespace qv::engine {
namespace {

// The copy is put together backstage, so that no component is created before the whole tree stands.
class Cloner {
public:
    Ref<SceneObject> Clone(const SceneObject& original, const Ref<Transform>& parent) {
        if (original.IsDestroyed()) throw ObjectDisposedError(original.ToString() + " has been destroyed.");
        auto copy = New<SceneObject>(original.Name() + "(Clone)", *Scenes::Backstage());
        try {
            CopyTree(original, *copy);
            std::sort(mCounterparts.begin(), mCounterparts.end());
            CopyStoredFields();
            Place(*copy, parent);
        } catch (...) {
            DestroyImmediately(copy);
            throw;
        }
        return copy;
    }

    /// Null for what lies outside the original tree.
    Object* CounterpartOf(const Object* original) const {
        const auto found = std::lower_bound(mCounterparts.begin(), mCounterparts.end(), Counterpart{original});
        return found != mCounterparts.end() && found->original == original ? found->copy.Get() : nullptr;
    }

private:
    struct Counterpart {
        const Object* original;
        Ref<Object> copy;

        bool operator<(const Counterpart& other) const { return std::less<>()(original, other.original); }
    };

    struct Filling {
        Ref<const Object> original;
        Object* copy;
        const ClonePlan* plan;
    };

    void CopyTree(const SceneObject& original, SceneObject& copy) {
        const Transform& from = *original.GetTransform();
        Transform& to = *copy.GetTransform();
        mCounterparts.push_back({&original, &copy});
        mCounterparts.push_back({&from, &to});

        copy.SetActive(original.ActiveSelf());
        copy.Layer(original.Layer());
        copy.Tag(original.Tag());
        to.LocalPosition(from.LocalPosition());
        to.LocalRotation(from.LocalRotation());
        to.LocalScale(from.LocalScale());

        for (const Ref<Component>& component : original.Components().subspan(1)) CopyComponent(*component, copy);
        for (const Ref<Transform>& child : from.Children()) {
            if (child->Owner()->IsDying()) continue;
            const auto childCopy = New<SceneObject>(child->Name(), *Scenes::Backstage());
            childCopy->GetTransform()->SetParent(&to, false);
            CopyTree(*child->Owner(), *childCopy);
        }
    }

    void CopyComponent(const Component& original, SceneObject& owner) {
        if (original.IsDying()) return;
        const ClonePlan& plan = ClonePlan::Of(original);
        Ref<const Type> type = plan.type;
        if (!type && Template::scriptClassOf) type = Template::scriptClassOf(original);
        if (!type) return Log::Warning(original.ToString() + " is left out of the clone: its class is not bound.");
        const Ref<Component> copy = owner.AttachComponent(*type);
        mCounterparts.push_back({&original, copy});
        mFillings.push_back({&original, copy.Get(), &plan});
    }

    void CopyStoredFields() {
        const std::size_t componentCount = mFillings.size();
        for (std::size_t index = 0; index < componentCount; ++index) Fill(Filling(mFillings[index]));
        for (std::size_t index = 0; index < componentCount; ++index) {
            RunLogged([&] { static_cast<Component*>(mFillings[index].copy)->OnAfterLoad(); });
        }
    }

    void Fill(const Filling& filling) {
        for (const ClonePlan::Step& step : filling.plan->steps) {
            if (!step.field) {
                std::memcpy(reinterpret_cast<char*>(filling.copy) + step.offset,
                            reinterpret_cast<const char*>(filling.original.Get()) + step.offset, step.size);
                continue;
            }
            const Value value = step.field->Get(*filling.original);
            step.field->Set(*filling.copy, step.holdsReferences ? Remapped(*step.field->shape, value) : value);
        }
    }

    // Records and sequences have been read as lists of their own, which may be changed in place.
    Value Remapped(const Shape& shape, const Value& value) {
        if (value.IsNull()) return value;
        if (shape.kind == Shape::Kind::Reference) return Remapped(*value.GetObject());
        if (shape.kind != Shape::Kind::Record && shape.kind != Shape::Kind::Sequence) return value;

        const std::span<Value> items = value.As<Ref<List<Value>>>()->Span();
        for (std::size_t index = 0; index < items.size(); ++index) {
            const Shape& part = shape.kind == Shape::Kind::Record ? *shape.fields[index].shape : *shape.element;
            items[index] = Remapped(part, items[index]);
        }
        return value;
    }

    Object* Remapped(Object& original) {
        if (Object* counterpart = CounterpartOf(&original)) return counterpart;
        const ClonePlan* plan = dynamic_cast<const OwnedData*>(&original) ? &ClonePlan::Of(original) : nullptr;
        if (!plan || !plan->type) return &original;

        // Known before it is filled, in case it leads back to itself.
        const Counterpart data{&original, plan->type->Create()};
        mCounterparts.insert(std::lower_bound(mCounterparts.begin(), mCounterparts.end(), data), data);
        mFillings.push_back({&original, data.copy.Get(), plan});
        Fill(Filling(mFillings.back()));
        return data.copy.Get();
    }

    static void Place(SceneObject& copy, const Ref<Transform>& parent) {
        if (parent.IsEmpty()) return copy.MoveToScene(*Scenes::Current());
        copy.GetTransform()->SetParent(parent, false);
    }

    std::vector<Counterpart> mCounterparts;  // Sorted, once the tree stands.
    std::vector<Filling> mFillings;          // The components first. It keeps each original's address taken.
};

}  // namespace

Ref<SceneObject> Template::Clone(const SceneObject& original, const Ref<Transform>& parent) {
    return Cloner().Clone(original, parent);
}

Ref<EngineObject> Template::CloneAsset(EngineObject& original) {
    if (const auto* object = dynamic_cast<const SceneObject*>(&original)) return Clone(*object);
    if (const auto* material = dynamic_cast<const Material*>(&original)) return material->Copy();
    if (const auto* clip = dynamic_cast<const AudioClip*>(&original)) return clip->Copy();
    if (const auto* font = dynamic_cast<const Font*>(&original)) return font->Copy();
    if (const auto* text = dynamic_cast<const TextAsset*>(&original)) return text->Copy();
    if (const auto* manifest = dynamic_cast<const DependencyManifest*>(&original)) return manifest->Copy();
    if (const auto* mesh = dynamic_cast<const Mesh*>(&original)) return mesh->Copy();
    const auto* component = dynamic_cast<const Component*>(&original);
    if (!component) return &original;

    Cloner cloner;
    cloner.Clone(*component->Owner(), nullptr);
    return static_cast<Component*>(cloner.CounterpartOf(component));
}

}  // namespace qv::engine
