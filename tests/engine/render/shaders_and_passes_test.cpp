/*
 * Compiles small shaders from text, draws or blits with them and checks the resulting pixels, and
 * also loads the shipped shaders to check their names and properties. A shader goes from text
 * through ShaderSource::Parse, which refuses bad directives, to a Material; faults in the code
 * itself show up only when it is used and end in the log. The later tests feed such materials to
 * render passes and image effects, which work on a camera's picture between or after its draws.
 */
#include "base/file.h"
#include "engine/render/graphics.h"
#include "support/render_fixture.h"

namespace qv::engine {
namespace {

using test::IsColor;
using test::MakeQuad;

constexpr Rect kWhole(0, 0, 64, 64);

/// Pass 0 multiplies by "_Gain", and pass 1 swaps red and blue.
constexpr std::string_view kTwoPasses = R"(
#pragma blend opaque
#pragma passes 2
#pragma float _Gain 1
vec4 Shade() {
#if PASS == 0
    return vec4(MainTex(uv).rgb * _Gain, 1);
#else
    return MainTex(uv).bgra;
#endif
})";

class Shading : public test::RenderFixture {
protected:
    Ref<Material> MaterialOf(std::string_view code) {
        // The name directive goes in front, so snippets leave it out. The home folder is where
        // their includes are looked up.
        return New<Material>(New<Shader>(ShaderSource::Parse("#pragma name Test\n" + std::string(code), home.Path())));
    }

    Ref<Camera> camera = test::MakePixelCamera();
};

struct RecordedPass final : RenderPass {
    void Execute(RenderContext& context) override {
        // Keeps the commands away from a camera that does not show layer 0, such as the interface
        // camera below.
        if (context.GetCamera().ShowsLayer(0)) context.Execute(*commands);
    }

    // Recorded once by the test and executed again in each frame.
    Ref<CommandBuffer> commands = New<CommandBuffer>();
};

struct SwapRedAndBlue final : ImageEffect {
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        // Pass 1 is the one that swaps red and blue in kTwoPasses.
        Graphics::Blit(source, destination, material, 1);
    }

    Ref<Material> material;
};

TEST_F(Shading, EveryShippedShaderLoadsAndCompiles) {
    // Makes sure that the loop below has something to check.
    ASSERT_THAT(Shader::Names(), testing::Contains(Shader::kPlain));
    for (const std::string& name : Shader::Names()) EXPECT_TRUE(Shader::Find(name)->IsSupported()) << name;
    EXPECT_THAT(log.Messages(), testing::IsEmpty());
}

TEST_F(Shading, TheShadersThatTheClientFindsByNameShipWithThePropertiesThatItSets) {
    // An empty list of properties still checks that the shader is found and supported.
    const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
        {"Unlit/Transparent Colored", {"_ClipRange", "_ClipSoftness"}},
        {"Unlit/Transparent Colored Gray", {"_ClipRange", "_ClipSoftness"}},
        {"Unlit/Text", {"_ClipRange", "_ClipSoftness"}},
        {"Custom/FontOutLine", {"_OutlineColor", "_OutLineSize", "_OutlineTex"}},
        {"DynamicAtlas/GraphicBlit", {"_SrcOffset", "_DrawRect"}},
        {"Custom/ScreenGray", {"_LuminosityAmount"}},
        {"Effect/GaussianBlur3", {"_BlurSize", "_MainTexelSize"}},
        {"Unlit/Unlit - Map Transparent Colored", {}},
        {"UI/Scroll Light", {"_WidthRate", "_HeightRate", "_XOffset", "_YOffset", "_UVSpeed", "_Time"}},
        {"Mobile/DVH/ColorSet", {"_MainTexRGBA", "_MainTexGrey"}},
        {"Mobile/DVH/Black", {"_MainTexRGBA", "_MainTexGrey"}},
        {"Mobile/DVH/ColorAdd", {"_MainTexRGBA", "_MainTexGrey"}},
        {"Mobile/DVH/ColorScreen", {"_MainTexRGBA", "_MainTexGrey"}},
        {"Mobile/DVH/Blend", {"_MainTexRGBA", "_MainTexGrey"}},
        {"Mobile/DVH/Alpha Blended", {"_MainTexRGBA", "_MainTexGrey"}},
        {"Unlit/water", {"_MainTexRGBA", "_MainTexGrey", "_Time"}},
    };
    for (const auto& [name, properties] : cases) {
        const Ref<Shader> shader = Shader::Find(name);
        // Stops the test here, as the next lines use the shader.
        ASSERT_TRUE(shader) << name;
        EXPECT_TRUE(shader->IsSupported()) << name;
        for (const std::string_view property : properties) {
            EXPECT_TRUE(shader->HasProperty(Shader::PropertyToId(property))) << name << " " << property;
        }
    }
    EXPECT_THAT(log.Messages(), testing::IsEmpty());
}

TEST_F(Shading, BadShadersAreRefusedOrReportedOnce) {
    for (const char* text :
         {"#pragma blend sideways", "#pragma vec4 _A 1 2 3 4 5", "#pragma queue", "#pragma what x"}) {
        // Faulty directives are refused while the material is being made, before anything is
        // drawn.
        EXPECT_THROW(MaterialOf(text), FormatError) << text;
    }
    // The directives are in order here and only the code is wrong, so making the material
    // succeeds.
    const auto broken = MaterialOf("vec4 Shade() { return nonsense; }");
    MakeQuad(kWhole, Plain(Color::Red()));
    // Made after the red quad, it would cover it if it were drawn. Two frames are rendered, yet
    // the message may appear once.
    MakeQuad(kWhole, broken);
    Render();
    EXPECT_THAT(Render().At(1, 1), IsColor(Color::Red()));
    EXPECT_FALSE(broken->GetShader()->IsSupported());
    EXPECT_EQ(log.Count("nonsense"), 1);
}

TEST_F(Shading, BlendModesMixAsDeclaredAndKeepTheirOrder) {
    // The shader gives (.4, 0, 0, .5) over a grey of .4. For example, alpha gives red .4 * .5 + .4
    // * .5 = .4, or 102, and green .4 * .5 = .2, or 51; screen gives red .4 + .4 - .16 = .64, or
    // 163.
    const std::pair<std::string, Color32> cases[] = {
        {"opaque", {102, 0, 0}},  {"alpha", {102, 51, 51}},    {"premultiplied", {153, 51, 51}},
        {"add", {153, 102, 102}}, {"screen", {163, 102, 102}},
    };
    float x = 0;
    for (const auto& entry : cases) {
        // Each mode gets a grey quad of its own, made first so that it lies underneath. Collecting
        // quads by blend mode without regard to order would break this.
        MakeQuad({x, 0, 8, 8}, Plain({0.4f, 0.4f, 0.4f}));
        MakeQuad({x, 0, 8, 8},
                 MaterialOf("#pragma blend " + entry.first + "\nvec4 Shade() { return vec4(.4, 0, 0, .5); }"));
        x += 8;
    }
    const Image frame = Render();
    for (int i = 0; i < 5; ++i) EXPECT_THAT(frame.At(i * 8, 0), IsColor(cases[i].second)) << cases[i].first;
}

TEST_F(Shading, KeywordsIncludesAndOtherTexturesReachTheCode) {
    // Has to exist before the material is made, since parsing the shader reads the include.
    ReplaceFile(home / "mask.inc", "#pragma texture _Mask\nvec4 Mask() { return texture(_Mask, uv); }");
    const auto plain = MaterialOf(R"(
#pragma keywords UNUSED MASKED
#pragma include mask.inc
#pragma vec4 _MainTexelSize
vec4 Shade() {
#ifdef MASKED
    return Mask();
#else
    return vec4(_MainTexelSize.xy, position.x / 8.0, 1);
#endif
})");
    // A texture of 2 by 4 has texels of 1/2 and 1/4, which gives 128 and 64 in the frame. The
    // first pixel's centre is at 0.5 of the quad's 8 units, which gives 0.0625, or 16.
    plain->MainTexture(New<Texture2D>(2, 4));
    const auto masked = plain->Copy();
    // Set on the copy alone: the plain material must keep to the other branch.
    masked->EnableKeyword("MASKED");
    masked->SetTexture("_Mask", New<Texture2D>(Image(1, 1, Color::Green())));
    MakeQuad({8, 0, 8, 8}, plain);
    MakeQuad({16, 0, 8, 8}, masked);

    const Image frame = Render();
    EXPECT_THAT(frame.At(8, 0), IsColor({128, 64, 16}));
    EXPECT_THAT(frame.At(16, 0), IsColor(Color::Green()));
    // A property from an include exists even where the keyword that uses it is off.
    EXPECT_TRUE(plain->HasProperty("_Mask"));
    EXPECT_FALSE(plain->HasProperty("_Color"));
}

TEST_F(Shading, ACopyIntoPartOfARenderTextureKeepsItsOtherPixels) {
    const auto page = New<RenderTexture>(4, 1);
    // Of the four pixel centres .125, .375, .625 and .875 only the first is kept.
    const auto leftmost =
        MaterialOf("#pragma blend opaque\nvec4 Shade() { if (uv.x > .25) discard; return MainTex(uv); }");
    // Opaque blending stores the alpha of 100 as it is instead of mixing with it.
    const Color32 translucent(255, 0, 0, 100);
    // Fills the third pixel alone, which the next copy must leave as it is.
    Graphics::BlitWithin({2, 0, 1, 1}, *New<Texture2D>(Image(1, 1, Color::Blue())), *page);
    Graphics::Blit(*New<Texture2D>(Image(1, 1, translucent)), *page, leftmost);

    EXPECT_THAT(page->GetPixels(), testing::ElementsAre(translucent, Color32(), Color32(0, 0, 255), Color32()));
    EXPECT_THROW(Graphics::Blit(*page, *page), ArgumentError);
    // The shader has a single pass, number 0.
    EXPECT_THROW(Graphics::Blit(*Texture2D::White(), *page, leftmost, 1), ArgumentOutOfRangeError);
}

TEST_F(Shading, APassReworksTheWorldBeforeTheNextCameraDraws) {
    const auto interface = test::MakePixelCamera();
    interface->isOverlay = true;
    interface->cullingMask = 1 << 5;
    camera->cullingMask = 1;
    camera->stack->Add(interface);
    MakeQuad({0, 0, 64, 32}, Plain(Color::Red()));
    // On the interface's layer, so it is drawn after the pass and stays red, while the world
    // beneath is altered.
    MakeQuad({0, 0, 8, 8}, Plain(Color::Red()))->Owner()->Layer(5);

    const auto material = MaterialOf(kTwoPasses);
    const auto pass = New<RecordedPass>();
    // 7 is the number under which the later commands refer to this temporary texture, which has
    // half the frame's width and height.
    pass->commands->GetTemporary(7, 32, 32);
    pass->commands->SetGlobalFloat("_Gain", 0.5f);
    pass->commands->Blit(CommandBuffer::kCameraTarget, 7, material, 0);
    // Takes effect from here on. If the last value counted for the whole buffer, the blit before
    // it would give black instead of half red.
    pass->commands->SetGlobalFloat("_Gain", 0);
    pass->commands->Blit(7, CommandBuffer::kCameraTarget, material, 1);
    renderer.AddPass(pass);

    const Image frame = Render();
    EXPECT_THAT(frame.At(4, 4), IsColor(Color::Red()));
    // Red is halved to 128 by pass 0 and moved to blue by pass 1.
    EXPECT_THAT(frame.At(20, 20), IsColor({0, 0, 128}));
    EXPECT_THAT(frame.At(20, 40), IsColor(Color::Black()));

    // Counted after the first frame has made its temporary textures; further frames must not add
    // to them.
    const auto textures = Census::OfKind(ObjectKind::Texture);
    RunFrames(3);
    EXPECT_EQ(Census::OfKind(ObjectKind::Texture), textures);
}

TEST_F(Shading, AnEarlyPassDrawsUnderTheRenderersAndItsErrorEndsOnlyItself) {
    // Farther away than the green mesh and yet on top, because the pass comes before the
    // renderers.
    MakeQuad({0, 0, 8, 8}, Plain(Color::Red()), 100);
    const auto mesh = New<Mesh>();
    mesh->Quad(kWhole);
    const auto pass = New<RecordedPass>();
    pass->passEvent = PassEvent::BeforeOpaque;
    pass->commands->DrawMesh(*mesh, Matrix(1), *Plain(Color::Green()));
    // This buffer never asked for a texture 7, so the command fails. The mesh before it and the
    // quads after the pass must still be drawn.
    pass->commands->Blit(7, CommandBuffer::kCameraTarget);
    renderer.AddPass(pass);

    const Image frame = Render();
    EXPECT_THAT(frame.At(4, 4), IsColor(Color::Red()));
    EXPECT_THAT(frame.At(20, 20), IsColor(Color::Green()));
    EXPECT_EQ(log.TakeExceptions().size(), 1u);
    renderer.RemovePass(pass);
    EXPECT_THAT(Render().At(20, 20), IsColor(Color::Black()));
}

TEST_F(Shading, AnImageEffectWorksWhileItIsEnabled) {
    MakeQuad({0, 0, 8, 8}, Plain(Color::Red()));
    const auto effect = camera->Owner()->AttachComponent<SwapRedAndBlue>();
    effect->material = MaterialOf(kTwoPasses);
    EXPECT_THAT(Render().At(4, 4), IsColor(Color::Blue()));
    // A second frame must start from the camera's new picture: swapping the last result again
    // would turn it back to red.
    EXPECT_THAT(Render().At(4, 4), IsColor(Color::Blue()));
    effect->Enabled(false);
    EXPECT_THAT(Render().At(4, 4), IsColor(Color::Red()));
}

}  // namespace
}  // namespace qv::engine
