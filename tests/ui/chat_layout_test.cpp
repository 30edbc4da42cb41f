#include <gmock/gmock.h>

#include "base/unicode.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "support/render_fixture.h"
#include "ui/chat/ui_chat_constent.h"
#include "ui/chat/ui_chat_spring_panel.h"
#include "widgets/label.h"
#include "widgets/panel.h"
#include "widgets/sprite.h"
#include "widgets/text_printer.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr std::string_view kFiller = "\u00a0";

/// Two labels 200 pixels wide at the top left of a panel on a 240 by 160 screen, with an emoticon atlas of one
/// yellow record and a grey bubble.
class ChatLayoutTest : public test::RenderFixture {
protected:
    ChatLayoutTest() : RenderFixture({240, 160}) {
        const auto panel = MakeObject("panel")->AttachComponent<widgets::Panel>();
        const auto bubble = MakeObject("bubbles", panel->Owner());
        bubble->GetTransform()->LocalPosition({20, 140, 0});
        chat = bubble->AttachComponent<UIChatConstent>();
        chat->lb_constent = MakeLabel(bubble, engine::Color::White(), 2);
        chat->lb_constent2 = MakeLabel(bubble, engine::Color::White(), 3);
        chat->face = MakeSprite(Atlas({255, 220, 0}, "[emoticon01]"), "[emoticon01]", 24, 24, 4);
        chat->bubbleSpr = MakeSprite(Atlas({70, 70, 90}, "bubble"), "bubble", 10, 10, 0);
    }

    static Ref<widgets::UIAtlas> Atlas(engine::Color32 colour, std::string_view name) {
        auto atlas = MakeObject("atlas")->AttachComponent<widgets::UIAtlas>();
        const auto material = New<engine::Material>(engine::Shader::Find("Unlit/Transparent Colored"));
        material->MainTexture(New<engine::Texture2D>(engine::Image(8, 8, colour)));
        atlas->SpriteMaterial(material);
        atlas->Records()->Add(New<widgets::SpriteRecord>(name, 0, 0, 8, 8));
        return atlas;
    }

    static Ref<widgets::Label> MakeLabel(const Ref<SceneObject>& parent, engine::Color colour, int depth) {
        auto label = MakeObject("label", parent)->AttachComponent<widgets::Label>();
        label->Pivot(widgets::Pivot::TopLeft);
        label->GetTransform()->LocalPosition({0, 0, 0});
        label->Overflow(widgets::Overflow::ResizeHeight);
        label->FontSize(20);
        label->SetDimensions(200, 20);
        label->Color(colour);
        label->Depth(depth);
        return label;
    }

    static Ref<widgets::Sprite> MakeSprite(const Ref<widgets::UIAtlas>& atlas, std::string_view name, int width,
                                           int height, int depth) {
        auto sprite = MakeObject("template")->AttachComponent<widgets::Sprite>();
        sprite->Atlas(atlas);
        sprite->SpriteName(name);
        sprite->Pivot(widgets::Pivot::BottomLeft);
        sprite->SetDimensions(width, height);
        sprite->Depth(depth);
        sprite->Owner()->SetActive(false);
        return sprite;
    }

    /// Where the printer puts the character at a UTF-16 index of the label's text: its left edge and its line's
    /// top.
    static engine::Vector2 PlaceOf(const widgets::Label& label, int index) {
        label.ApplyPrinterSettings();
        std::vector<Vector3> points;
        std::vector<int> indices;
        widgets::TextPrinter::PrintExactCharacterPositions(label.Text(), points, indices);
        widgets::TextPrinter::maxWidth = 0;
        for (std::size_t k = 0; k < indices.size(); ++k) {
            if (indices[k] == index) return {points[2 * k].x, points[2 * k].y};
        }
        ADD_FAILURE() << "no character at " << index;
        return {0, 0};
    }

    static int IndexOf(const std::string& text, std::string_view part) {
        return static_cast<int>(ToUtf16(text.substr(0, text.find(part))).size());
    }

    Ref<engine::Camera> camera = test::MakePixelCamera();
    Ref<UIChatConstent> chat;
};

TEST_F(ChatLayoutTest, AnEmoticonIsBlankOnTheFirstLabelAndPlacedAtItsFirstCharacter) {
    chat->FillData("hi [emoticon01]");
    EXPECT_EQ(chat->lbtext1(), "hi \u3000  ");
    EXPECT_EQ(chat->lbtext2(), "");
    ASSERT_EQ(chat->FaceInfoList->Count(), 1);
    const auto& info = chat->FaceInfoList->Span()[0];
    EXPECT_EQ(info->m_name, "[emoticon01]");
    const engine::Vector2 place = PlaceOf(*chat->lb_constent, 3);
    EXPECT_EQ(info->pos.x, place.x - 2);
    // The next vertex is the character's bottom right: one line below the top.
    EXPECT_LT(info->pos.y, place.y);

    // Twelve bracketed characters that are no token stay text.
    chat->FillData("[emoticonAB]");
    EXPECT_EQ(chat->lbtext1(), "[emoticonAB]");
    EXPECT_EQ(chat->FaceInfoList->Count(), 0);
}

TEST_F(ChatLayoutTest, ATokenNearTheRightEdgeMovesToTheNextLineAndANarrowLabelStillEnds) {
    // As many letters as put the token's bracket within 24 pixels of the right edge, on the first line.
    std::string letters;
    chat->lb_constent->ApplyPrinterSettings();
    widgets::TextPrinter::maxWidth = 0;
    while (widgets::TextPrinter::MeasureFrom(letters + "[", 0).x <= 200 - 24 + 6) letters += "a";
    widgets::TextPrinter::maxWidth = 0;
    ASSERT_LT(widgets::TextPrinter::MeasureFrom(letters, 0).x, 200);
    chat->FillData(letters + "[emoticon01]");
    const std::string first = chat->lbtext1();
    const int token = IndexOf(first, "\u3000");
    ASSERT_EQ(chat->FaceInfoList->Count(), 1);
    EXPECT_EQ(first.substr(0, first.find("\u3000")), letters + "\n");
    EXPECT_EQ(PlaceOf(*chat->lb_constent, token).x, 0);

    // An emoticon wider than the label is taken at the start of a line. The printer stops at its blank, which is
    // wider than the label too, so the second token is never printed and stays text.
    chat->lb_constent->Width(16);
    chat->FillData("a[emoticon01]b[emoticon02]");
    EXPECT_EQ(chat->lbtext1(), "a\n\u3000  b[emoticon02]");
    EXPECT_EQ(chat->FaceInfoList->Count(), 1);
}

TEST_F(ChatLayoutTest, WrappedChineseWithAColouredSegmentAndAnEmoticonLinesUp) {
    const std::string message = "今天的活动[ff3030]红色的奖励已经发放[-]，请大家及时领取[emoticon01]不要错过时间哦";
    chat->FillData(message);
    chat->CreateFace();
    const std::string first = chat->lbtext1();
    const std::string second = chat->lbtext2();
    EXPECT_EQ(first.find("[ff3030]"), std::string::npos);
    EXPECT_NE(first.find(kFiller), std::string::npos);
    const std::size_t opening = second.find("[ff3030]红色的奖励已经发放[-]");
    ASSERT_NE(opening, std::string::npos);
    ASSERT_GT(opening, 0u);
    for (std::size_t at = 0; at < opening; at += kFiller.size()) EXPECT_EQ(second.substr(at, kFiller.size()), kFiller);

    // The segment starts on the second label where its gap starts on the first, to within one filler.
    const engine::Vector2 gap = PlaceOf(*chat->lb_constent, IndexOf(first, kFiller));
    const engine::Vector2 segment = PlaceOf(*chat->lb_constent2, IndexOf(second, "红"));
    EXPECT_EQ(segment.y, gap.y);
    EXPECT_NEAR(segment.x, gap.x, 6);
    // The text after the segment goes on from where the segment ends.
    const engine::Vector2 after = PlaceOf(*chat->lb_constent, IndexOf(first, "，"));
    const std::u16string units = ToUtf16(second);
    const engine::Vector2 end = PlaceOf(*chat->lb_constent2, static_cast<int>(units.rfind(u'放')));
    EXPECT_NEAR(after.x, end.x + 20, 8);

    // One emoticon and one bubble a printed line, under the first label.
    int faces = 0;
    int bubbles = 0;
    for (const auto& child : chat->lb_constent->GetTransform()->Children()) {
        const auto sprite = child->Owner()->FindComponent<widgets::Sprite>();
        ++(sprite->SpriteName() == "bubble" ? bubbles : faces);
    }
    EXPECT_EQ(faces, 1);
    EXPECT_GE(bubbles, 3);

    const engine::Image frame = Render();
    test::SavePng(frame, "chat_bubble_layout");
    // The segment is drawn red on the second label's line.
    bool red = false;
    for (int x = 0; x < frame.Width(); ++x) {
        for (int y = 0; y < frame.Height(); ++y) {
            const engine::Color32 pixel = frame.At(x, y);
            red = red || (pixel.r > 200 && pixel.g < 90 && pixel.b < 90);
        }
    }
    EXPECT_TRUE(red);
}

// A segment is found by counting nested ones from its opening; one that never ends is text. A line of such openings
// once read the rest of the line from each of them.
TEST_F(ChatLayoutTest, ColouredSegmentsNestAndAMillionOpeningsThatNeverEndStayText) {
    chat->FillData("[aaaaaa][bbbbbb]x[-]y");
    EXPECT_TRUE(chat->lbtext1().starts_with("[aaaaaa]")) << chat->lbtext1();
    EXPECT_EQ(chat->lbtext1().find("x[-]"), std::string::npos);
    EXPECT_NE(chat->lbtext2().find("[bbbbbb]x[-]"), std::string::npos) << chat->lbtext2();

    chat->FillData("[aaaaaa]p[bbbbbb]x[-]q[-]");
    EXPECT_NE(chat->lbtext2().find("[aaaaaa]p[bbbbbb]x[-]q[-]"), std::string::npos) << chat->lbtext2();

    std::string openings;
    for (int i = 0; i < 125'000; ++i) openings += "[ffffff]";
    chat->FillData(openings + "ab[-");
    EXPECT_EQ(chat->lbtext1(), openings + "ab[-");
    EXPECT_EQ(chat->lbtext2(), "");
}

TEST_F(ChatLayoutTest, AMessageLaysOutSixtyFourMarksAtMostAndALongOneNoneKeepingTheRestAsText) {
    const auto repeated = [](std::string_view mark, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += mark;
        return text;
    };
    const std::string segments = repeated("[ff0000]x[-]", 300);
    chat->FillData(segments);
    EXPECT_EQ(chat->lbtext2().find(repeated("[ff0000]x[-]", 64)), 0U);
    EXPECT_EQ(chat->lbtext2().find(repeated("[ff0000]x[-]", 65)), std::string::npos);
    EXPECT_TRUE(chat->lbtext1().ends_with(segments.substr(64 * 12))) << chat->lbtext1().substr(0, 200);

    const std::string tokens = repeated("[emoticon01]", 300);
    chat->FillData(tokens);
    EXPECT_EQ(chat->FaceInfoList->Count(), 64);
    EXPECT_TRUE(chat->lbtext1().ends_with(tokens.substr(64 * 12)));

    for (const std::string& line : {repeated("[ff0000]x[-]", 100'000), repeated("[emoticon01]", 100'000)}) {
        chat->FillData(line);
        EXPECT_EQ(chat->lbtext1(), line);
        EXPECT_EQ(chat->lbtext2(), "");
        EXPECT_EQ(chat->FaceInfoList->Count(), 0);
    }
}

TEST_F(ChatLayoutTest, TheNewMessageMarkerFadesWithTheSpringAndAScrollableListSaysSo) {
    const auto view = MakeObject("view");
    const auto panel = view->AttachComponent<widgets::Panel>();
    panel->Clipping(widgets::Clipping::SoftClip);
    panel->BaseClipRegion({0, 0, 100, 50});
    const auto content = MakeObject("content", view);
    content->AttachComponent<widgets::Widget>()->SetDimensions(100, 200);
    const auto scroll = view->AttachComponent<UIScrollViewChat>();
    int told = 0;
    scroll->callBackShouldMove = [&] { ++told; };
    scroll->UpdateScrollbars(false);
    EXPECT_EQ(told, 0);
    scroll->UpdateScrollbars(true);
    EXPECT_EQ(told, 1);
    // Content laid out again within the view asks afresh.
    widgets::ScrollView::ConstrainWithinPanel(*content->GetTransform());
    EXPECT_EQ(told, 2);

    const auto spring = view->AttachComponent<UIChatSpringPanel>();
    spring->bottomMesssage = MakeSprite(Atlas({255, 255, 255}, "new"), "new", 10, 10, 1);
    spring->bottomMesssage->Owner()->SetActive(true);
    spring->strength = 1;
    spring->target = {0, 100, 0};
    const float before = view->GetTransform()->LocalPosition().y;
    RunFrames();
    const float moved = view->GetTransform()->LocalPosition().y - before;
    ASSERT_GT(moved, 0);
    EXPECT_FLOAT_EQ(spring->bottomMesssage->Alpha(), moved / 5);
}

}  // namespace
}  // namespace qv
