/*
 * Builds and shows the quad of a sprite from an atlas frame or from a whole picture. Setting an
 * atlas or picture supplies the material and texture; setting a name then picks the frame,
 * computes corners and texture coordinates, uploads them to the mesh and pushes the colours to the
 * renderer. The mesh holder and renderer are created only once there is a texture, so most steps
 * tolerate their absence. Names set through InitSetSpriteName before the start are held until
 * OnStarted, and names are also passed on to a linked shadow sprite.
 */
#include "scene/sprite/cs_sprite.h"

#include "base/scope_exit.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/property_block.h"
#include "engine/world/scene_object.h"
#include "scene/sprite/cs_share_material.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

int MainTexRGBAID() {
    static const int id = engine::PropertyId("_MainTexRGBA");
    return id;
}

int MainTexGreyID() {
    static const int id = engine::PropertyId("_MainTexGrey");
    return id;
}

// sin and cos of the shadows' slant, and the fixed shifts of their edges, in pixels.
constexpr float kSin = 0.7521849f;
constexpr float kCos = 0.65895206f;
constexpr float kShadowShift = 218;
constexpr float kShadowTopRise = 190;
constexpr float kShadowBottomRise = 193;

}  // namespace

void CSSpriteBase::Texture(const Ref<engine::Texture>& texture) {
    mTexture = texture;
    // A null texture leaves the property block and the stored size as they were.
    if (!texture) return;
    MatPropertyBlock()->SetTexture(engine::kMainTextureId, texture);
    mSize = {texture->Width(), texture->Height()};
}

const Ref<engine::PropertyBlock>& CSSpriteBase::MatPropertyBlock() {
    if (!mMatPropertyBlock) mMatPropertyBlock = New<engine::PropertyBlock>();
    return mMatPropertyBlock;
}

void CSSpriteBase::InitSetSpriteName(const std::string& name) {
    if (name == mInitSetSpriteName) return;
    mInitSetSpriteName = name;
    // Before the start the name is only stored; OnStarted passes it to SpriteName if the atlas has
    // records.
    if (mIsInit) SpriteName(name);
}

void CSSpriteBase::ApplyScaleTrans(const Ref<engine::Transform>& trans, const engine::Vector3& vec) {
    mScaleTrans = trans;
    mScaleTransVec = vec;
    // Marks the scale as pending; UpdateSprite applies it once, with the next atlas frame that it
    // finds.
    mIsScalTrans = true;
}

void CSSpriteBase::ResetMesh() {
    if (mMeshFilter && mMeshFilter->SharedMesh()) mMeshFilter->SharedMesh()->Clear();
}

void CSSpriteBase::OnCreated() {
    mCacheTrans = GetTransform();
}

void CSSpriteBase::OnDestroyed() {
    if (mMeshRenderer && mMatPropertyBlock) {
        // The renderer gets the emptied block and loses its material first, so it does not go on
        // showing this sprite's texture after the component is gone.
        mMatPropertyBlock->Clear();
        mMeshRenderer->SetPropertyBlock(mMatPropertyBlock);
        mMeshRenderer->SharedMaterial(nullptr);
    }
    if (mMeshFilter) engine::DestroyImmediately(mMeshFilter->SharedMesh());
    mMatPropertyBlock = nullptr;
    mMeshFilter = nullptr;
    mMeshRenderer = nullptr;
}

void CSSpriteBase::PrepareComponents() {
    // Without a texture a new sprite gets no mesh holder, which is why the callers test
    // mMeshFilter before they build a quad.
    if (!mTexture || !Owner()) return;
    if (!mMeshFilter) {
        mMeshFilter = Owner()->FindOrAttachComponent<engine::MeshHolder>();
        mMeshFilter->OwnMesh();
    }
    if (!mMeshRenderer) {
        mMeshRenderer = Owner()->FindOrAttachComponent<engine::MeshRenderer>();
        mMeshRenderer->SetPropertyBlock(MatPropertyBlock());
    }
    // Done on every call, so a material that was set before the renderer existed reaches it here.
    mMeshRenderer->SharedMaterial(MainMaterial());
}

void CSSpriteBase::UploadQuad() {
    misUVChange = true;
    engine::Mesh& mesh = *mMeshFilter->OwnMesh();
    mesh.Clear();
    mesh.Positions(mSprVertices);
    mesh.Uvs(mSprUVs);
    // The corners come as bottom left, top left, bottom right, top right; the triangles 0 1 2 and
    // 1 3 2 share the diagonal from 1 to 2. Both quad builders must keep that order.
    mesh.Indices(mSprTriangles);
}

void CSSpriteBase::ApplyBlock() {
    if (mMeshRenderer) mMeshRenderer->SetPropertyBlock(MatPropertyBlock());
}

void CSSprite::Atlas(const Ref<widgets::UIAtlas>& atlas) {
    if (atlas == mAtlas) return;
    mAtlas = atlas;
    if (atlas) atlas->InitShaderMiss();
    ResetMesh();
    if (atlas) return UpdateSpriteData();
    // This drops the texture and colours from the block, but the colours stay in the fields, and
    // RefrshShader writes them back after a later name.
    MatPropertyBlock()->Clear();
    ApplyBlock();
    // A part that lost its atlas shows nothing, not a blank quad, until a new atlas comes.
    mTexture = nullptr;
    ShowRenderer(false);
}

void CSSprite::Picture(const Ref<engine::Texture>& picture) {
    mPicture = picture;
    UpdateSpriteData();
}

void CSSprite::getShadowSprite(const Ref<CSSpriteBase>& shadow) {
    mShadow = As<CSSprite>(shadow);
}

void CSSprite::SpriteName(const std::string& name) {
    mSpriteName = name;
    // Shadows that lead back to this sprite (a script may link them so) take the name once round, not for ever.
    if (mShadow && !mPassingName) {
        mPassingName = true;
        const ScopeExit passed([this] { mPassingName = false; });
        // A shadow that has started redraws now; one that has not keeps the name for its own
        // OnStarted. With two sprites linked to each other, A passes the name to B, B passes it
        // back, and A, with its flag still set, only updates itself.
        if (mShadow->IsInit()) {
            mShadow->SpriteName(name);
        } else {
            mShadow->InitSetSpriteName(name);
        }
    }
    UpdateSprite(name);
    // Comes after UpdateSprite, which may have just created the renderer that the colours need.
    RefrshShader();
}

void CSSprite::MainMaterial(const Ref<engine::Material>& material) {
    mMaterial = material;
    if (mMeshRenderer && material && mMeshRenderer->SharedMaterial() != material) {
        mMeshRenderer->SharedMaterial(material);
    }
}

void CSSprite::SetShader(const Ref<engine::Material>& mat, const engine::Color& color, const engine::Color& greyColor) {
    if (mat == mMaterial && color == mLastShaderColor && greyColor == mLastShaderGrey) return;
    mLastShaderColor = color;
    mLastShaderGrey = greyColor;
    if (!mat) return;
    MainMaterial(mat);
    RefrshShader();
}

void CSSprite::RefrshShader() {
    if (!mMaterial || !mMeshRenderer) return;
    if (mMaterial->HasProperty(MainTexRGBAID())) MatPropertyBlock()->SetColor(MainTexRGBAID(), mLastShaderColor);
    if (mMaterial->HasProperty(MainTexGreyID())) MatPropertyBlock()->SetColor(MainTexGreyID(), mLastShaderGrey);
    // Applied even when the material has neither colour property, so that a texture change in the
    // block is handed over too.
    ApplyBlock();
}

void CSSprite::UpdateSpriteData() {
    if (mAtlas && mAtlas->Records()->Count() > 0) {
        const Ref<engine::Material>& material = mAtlas->SpriteMaterial();
        if (!material) return;
        MainMaterial(material);
        Texture(material->MainTexture());
    }
    // Handled after the atlas, so when both are set the picture's texture is the one that stays.
    if (mPicture) {
        // A material that is already set is kept; only a sprite without one takes the shared
        // normal material.
        if (!MainMaterial()) MainMaterial(CSShareMaterial::Instance()->GetNewMaterial(EShareMatType::Normal, {}));
        Texture(mPicture);
        SpriteName(mPicture->Name());
    }
}

void CSSprite::UpdateSprite(const std::string& name) {
    if (!mTexture) return;
    if (!mAtlas) return AssignSpriteUV();

    const Ref<List<Ref<widgets::SpriteRecord>>>& records = mAtlas->Records();
    if (name.empty() && records->Count() == 0) return;
    // An empty name means the first record. A name the atlas does not know hides the renderer and
    // leaves the old mesh, and a pending scale, in place.
    const Ref<widgets::SpriteRecord> frame = name.empty() ? (*records)[0] : mAtlas->FindRecord(name);
    if (!frame) return ShowRenderer(false);

    AssignSpriteUV(frame);
    if (mIsScalTrans) {
        mIsScalTrans = false;
        if (mScaleTrans) mScaleTrans->LocalScale(mScaleTransVec);
    }
}

void CSSprite::AssignSpriteUV() {
    PrepareComponents();
    if (mMeshFilter) {
        UV = mSize;
        const engine::Vector2 half = UV / 2.0f;
        // The whole texture centred on the object: a 100 by 60 picture spans -50 to 50 across and
        // -30 to 30 up.
        mSprVertices = {{{-half.x, -half.y, 0}, {-half.x, half.y, 0}, {half.x, -half.y, 0}, {half.x, half.y, 0}}};
        mSprUVs = {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};
        UploadQuad();
    }
    ShowRenderer(!mSpriteName.empty());
}

void CSSprite::AssignSpriteUV(const Ref<widgets::SpriteRecord>& spriteData) {
    if (!spriteData) return;
    const widgets::SpriteRecord& frame = *spriteData;
    PrepareComponents();
    if (mMeshFilter) {
        const auto width = static_cast<float>(frame.width);
        const auto height = static_cast<float>(frame.height);
        const auto padLeft = static_cast<float>(frame.paddingLeft);
        const auto padRight = static_cast<float>(frame.paddingRight);
        const auto padTop = static_cast<float>(frame.paddingTop);
        const auto padBottom = static_cast<float>(frame.paddingBottom);
        UV = {width, height};
        mCentre = {(padLeft - padRight) / 2, (padBottom - padTop) / 2};

        // The untrimmed frame is centred on the object; the quad covers its trimmed part.
        const float fullWidth = width + padLeft + padRight;
        const float fullHeight = height + padTop + padBottom;
        // Take a 40 by 20 frame with padding left 6, right 2, top 4, bottom 8. The full frame is
        // 48 by 32, so left is -18, right 22, bottom -8 and top 12. The middle of that quad is (2,
        // 2), the same as mCentre.
        const float left = padLeft - fullWidth / 2;
        const float right = fullWidth / 2 - padRight;
        float bottom = padBottom - fullHeight / 2;
        float top = fullHeight / 2 - padTop;
        float topShift = 0;
        float bottomShift = 0;
        if (isSlant) {
            // Each edge is moved according to its height above the bottom of the untrimmed frame.
            // With height 100 and bottom padding 20 these heights are 120 and 20: the top edge
            // moves about 150.1 sideways and 130.5 up, the bottom edge about 206.7 sideways and
            // 183.1 up. The quad is thus flattened to about 47.4 high and leans by 56.6.
            const float topHeight = height + padBottom;
            const float bottomHeight = padBottom;
            topShift = topHeight * kSin * kSin - kShadowShift;
            bottomShift = bottomHeight * kSin * kSin - kShadowShift;
            top -= topHeight * kSin * kCos - kShadowTopRise;
            bottom -= bottomHeight * kSin * kCos - kShadowBottomRise;
            // The shifts above suit the negative side; flipping both signs mirrors the lean and
            // leaves the heights alone.
            if (!isNegative) {
                topShift = -topShift;
                bottomShift = -bottomShift;
            }
        }
        // Both corners of an edge take the same shift, so the edges stay level and the quad
        // becomes a parallelogram.
        mSprVertices = {{{left + bottomShift, bottom, 0},
                         {left + topShift, top, 0},
                         {right + bottomShift, bottom, 0},
                         {right + topShift, top, 0}}};

        const float textureWidth = mSize.x;
        const float textureHeight = mSize.y;
        const float uLeft = static_cast<float>(frame.x) / textureWidth;
        const float uRight = static_cast<float>(frame.x + frame.width) / textureWidth;
        // Records count y down from the top, texture coordinates count up from the bottom. In a
        // texture 128 high, a frame at y 32 with height 64 gets vTop 0.75 and vBottom 0.25.
        const float vBottom = (textureHeight - static_cast<float>(frame.y + frame.height)) / textureHeight;
        const float vTop = (textureHeight - static_cast<float>(frame.y)) / textureHeight;
        mSprUVs = {{{uLeft, vBottom}, {uLeft, vTop}, {uRight, vBottom}, {uRight, vTop}}};
        UploadQuad();
    }
    // Brings back a renderer that an unknown name or a lost atlas had hidden.
    ShowRenderer(true);
}

void CSSprite::RecalculateBounds() {
    // Bounds follow the vertices by themselves; this only makes sure that they are computed now.
    if (mMeshFilter && mMeshFilter->SharedMesh()) static_cast<void>(mMeshFilter->SharedMesh()->LocalBounds());
}

void CSSprite::OnStarted() {
    if (mAtlas && mAtlas->Records()->Count() > 0) {
        Texture(mAtlas->MainTexture());
        // The held name replaces any name set before the start; if it is empty, the first record
        // is chosen.
        SpriteName(mInitSetSpriteName);
    }
    if (mPicture) {
        Texture(mPicture);
        SpriteName(mPicture->Name());
    }
    // From here on InitSetSpriteName acts at once, and a sprite that has this one as its shadow
    // passes names directly.
    mIsInit = true;
}

void CSSprite::ShowRenderer(bool show) {
    if (mMeshRenderer) mMeshRenderer->Enabled(show);
}

}  // namespace qv
