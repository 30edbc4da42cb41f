#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "avatar_kit.h"
#include "support/cell_maps.h"
#include "support/render_fixture.h"

namespace qv {
class CSPreLoadingBase;
class CSResource;
class CSResourceManager;
class CSSkillEffect;
class CSSkillBehaviour;
namespace TABLE {
class SKILLEFFECT;
}
}  // namespace qv

namespace qv::engine {
struct Sound;
}

namespace qv::test {

/// Players on a map of 17 × 4 cells under the scene root's world, with a camera that shows the map whole, one pixel
/// a unit, and skill atlases drawn in code.
class SkillFixture : public RenderFixture {
protected:
    static constexpr int kColumns = 17;
    static constexpr int kRows = 4;
    /// The colours of the skill whose every stage kind is shown, cast from (3, 1) at (10, 1).
    static constexpr engine::Color32 kFlash{220, 30, 30, 255};
    static constexpr engine::Color32 kBolt{30, 200, 30, 255};
    static constexpr engine::Color32 kHit{30, 30, 220, 255};
    static constexpr engine::Color32 kFoot{230, 210, 20, 255};

    SkillFixture();
    void TearDown() override;

    /// A player with a grey body standing on (x, y), under the world.
    Avatar& AddPlayer(int x, int y, int direction, int modelHeight = 60);
    /// Runs frames until every player shows its body.
    void AwaitLooks();

    /// A row of the skill-effect table, entered under its id.
    static Ref<TABLE::SKILLEFFECT> AddSkill(int id);
    /// Loads the skill atlas of that name and gives it frames of that look; the load stays referenced.
    void PutSkillAtlas(const std::string& name, const PartLook& look);
    /// The atlases of that skill: its flash (model 500), bolt (700), hit (600) and second hit (800).
    void PutStageKindAtlases();
    /// Expects half a second into that skill the flash over the caster, the bolt a cell ahead of it, the hit on the
    /// target and the second hit on both sides of it, wider than its body.
    void ExpectStageKindsWhereTheyBelong(const engine::Image& image) const;
    /// Expects the effect that played at (2, 1), was recycled and was reused at (5, 1) before its atlas arrived to
    /// show there in `colour`, and nothing where it first played.
    void ExpectOnlyTheReusedEffect(const engine::Image& image, engine::Color32 colour) const;
    /// Writes the bundle of the effect atlas "Model/Effect/<name>", whose frames will be `size` × `size`. A name with
    /// a "/" is the atlas's path below the download folder, and its last part names the frames.
    void PutEffectBundle(const std::string& name, int size);
    /// Gives the effect's atlas its frames just before whoever asked for it hears of it.
    void DressWhenLoaded(const std::string& name, engine::Color32 colour);
    /// Runs frames until every effect atlas asked for has loaded, and one more.
    void AwaitEffectAtlases();
    /// Writes the bundle of the clip "Audio/<name>".
    static void PutClip(const std::string& name, const engine::Sound& sound);

    /// The pixel at a point of the map.
    engine::Color32 At(const engine::Image& image, float x, float y) const;
    /// The stage effect `index` of combo step 0.
    static Ref<CSSkillEffect> Stage(const Ref<CSSkillBehaviour>& behaviour, int stage, int index = 0);

    Ref<CSResourceManager> resources;
    Ref<CSPreLoadingBase> root;
    Ref<engine::SceneObject> space;
    Ref<engine::Camera> camera;
    float mapBottom = 0;
    std::vector<std::unique_ptr<Avatar>> players;
    std::vector<Ref<CSResource>> atlases;
    /// The frame size of each effect atlas, by its path below the download folder.
    std::map<std::string, int> effectSizes;
};

}  // namespace qv::test
