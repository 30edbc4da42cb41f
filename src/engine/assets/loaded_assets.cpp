#include "engine/assets/loaded_assets.h"

#include <algorithm>
#include <map>

#include "engine/world/scene_object.h"
#include "engine/world/world.h"

namespace qv::engine {
namespace {

// The objects of a template refer to each other, so a count says something only against what it was after loading.
class Holding {
public:
    explicit Holding(Ref<EngineObject> asset) {
        const auto* root = dynamic_cast<const SceneObject*>(asset.Get());
        mMembers.push_back({std::move(asset)});
        if (root) AddComponentsAndChildren(*root);
        for (Member& member : mMembers) member.ownCount = UseCount(*member.object);
    }

    const Ref<EngineObject>& Asset() const { return mMembers.front().object; }

    bool IsInUse() const {
        const auto isReferenced = [](const Member& member) { return UseCount(*member.object) != member.ownCount; };
        return Asset() && std::any_of(mMembers.begin(), mMembers.end(), isReferenced);
    }

private:
    struct Member {
        Ref<EngineObject> object;
        int ownCount = 0;
    };

    void AddComponentsAndChildren(const SceneObject& object) {
        for (const Ref<Component>& component : object.Components()) mMembers.push_back({component});
        for (const Ref<Transform>& child : object.GetTransform()->Children()) {
            mMembers.push_back({child->Owner()});
            AddComponentsAndChildren(*child->Owner());
        }
    }

    std::vector<Member> mMembers;
};

// By instance id.
std::map<int, Holding>& Holdings() {
    static auto& holdings = *new std::map<int, Holding>;
    return holdings;
}

bool ReleaseOneRound() {
    std::vector<Ref<EngineObject>> unused;
    for (const auto& [id, holding] : Holdings()) {
        if (!holding.IsInUse()) unused.push_back(holding.Asset());
    }
    for (const Ref<EngineObject>& asset : unused) {
        LoadedAssets::Forget(*asset);
        DestroyImmediately(asset);
    }
    return !unused.empty();
}

// A round a frame, because what is destroyed lets go of its own references only when the frame ends.
class Release final : public Waitable {
public:
    Release() { World::Current().onPoll += Bind(this, &Release::Step); }

    bool IsDone() const override { return mDone; }

private:
    void Step() {
        mDone = !ReleaseOneRound();
        if (mDone) World::Current().onPoll -= Bind(this, &Release::Step);
    }

    bool mDone = false;
};

}  // namespace

Ref<Waitable> LoadedAssets::ReleaseUnreferenced() {
    return New<Release>();
}

EngineObject& LoadedAssets::Keep(Ref<EngineObject> asset) {
    EngineObject& kept = *asset;
    Holdings().emplace(kept.InstanceId(), Holding(std::move(asset)));
    return kept;
}

void LoadedAssets::Forget(const EngineObject& asset) {
    Holdings().erase(asset.InstanceId());
}

}  // namespace qv::engine
