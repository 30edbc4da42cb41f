/*
 * Checks single fields of bound components: how templates set them, how clones copy them, and
 * which values the registry's Get and Set convert or refuse. The fixture tests build a scene
 * object from component JSON with Read and look at the typed component. The plain tests need no
 * world and work on a bare object through its FieldInfo. A template reports a bad value as
 * InvalidDataError, while a direct Set throws an error that tells the cause: overflow, wrong type
 * or wrong argument.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/list.h"
#include "base/type_registry.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/assets/template_reader.h"
#include "engine/world/scene_object.h"
#include "platform/login_records.h"
#include "resources/dispose_component.h"
#include "support/world_fixture.h"
#include "ui/dragdrop/ui_data.h"
#include "ui/effects/render_queue.h"
#include "widgets/button.h"
#include "widgets/slider.h"

namespace qv::test {
namespace {

class FieldTableTest : public WorldFixture {
protected:
    // The text lands inside the components array, so it may be one component or several parted by
    // commas.
    Ref<engine::SceneObject> Read(std::string_view component) {
        const Ref<Json> json = Json::Parse(fmt::format(R"({{"components": [{}]}})", component));
        return engine::ReadTemplate(*json, "read", *store);
    }

    // The function returns no bytes for any number, as the templates here name no asset.
    const Ref<engine::AssetStore> store =
        New<engine::AssetStore>("tests", std::vector<std::string>(), [](int) { return std::vector<std::uint8_t>(); });
};

TEST_F(FieldTableTest, ATemplateSetsTheStoredFieldsAndPropertiesOfABoundComponent) {
    const Ref<engine::SceneObject> root =
        Read(R"({"type": "RenderQueue", "renderQueue": 3000, "relyOnRenderQ": true, "Enabled": false})");
    const Ref<RenderQueue> queue = root->FindComponent<RenderQueue>();
    // Stops the test here when the component is missing, since the next lines dereference it.
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->renderQueue, 3000);
    EXPECT_TRUE(queue->relyOnRenderQ);
    EXPECT_EQ(queue->sortingStage, 300) << "What the template leaves out keeps its default.";
    EXPECT_FALSE(queue->Enabled()) << "A stored property of its base.";
}

TEST_F(FieldTableTest, AListFieldIsSetByATemplateAndCopiedByAClone) {
    const Ref<engine::SceneObject> root = Read(R"({"type": "UIData", "list": [3, 1, 2]})");
    const Ref<UIData> data = root->FindComponent<UIData>();
    ASSERT_TRUE(data && data->list);
    EXPECT_THAT(data->list->Span(), testing::ElementsAre(3, 1, 2));

    const Ref<UIData> copied = engine::Template::Clone(*root)->FindComponent<UIData>();
    ASSERT_TRUE(copied && copied->list);
    // Compares the references, not the items: a shared list would let a change to the clone reach
    // the original.
    EXPECT_NE(copied->list, data->list) << "A clone's list is its own.";
    EXPECT_THAT(copied->list->Span(), testing::ElementsAre(3, 1, 2));

    // One item of the wrong type refuses the whole template, although the first item fits.
    EXPECT_THROW(Read(R"({"type": "UIData", "list": [1, "two"]})"), InvalidDataError);
}

TEST_F(FieldTableTest, ATemplateRefusesWhatTheFieldCannotHold) {
    // The largest int is 2147483647, so 5000000000 must be refused, not cut down. The others are a
    // text for a number, an unknown name and a field that is not stored.
    const char* const refused[] = {
        R"({"type": "RenderQueue", "renderQueue": 5000000000})",  // Does not fit an int.
        R"({"type": "RenderQueue", "renderQueue": "high"})", R"({"type": "RenderQueue", "noSuchField": 1})",
        R"({"type": "DisposeComponent", "res": null})",  // Transient.
    };
    for (const char* component : refused) {
        EXPECT_THROW(Read(component), InvalidDataError) << component;
    }
}

TEST_F(FieldTableTest, RecordFieldsAreSetByTemplatesAndCopiedByClones) {
    const Ref<engine::SceneObject> root =
        Read(R"({"type": "Widgets.ButtonColor", "hover": "#FF000080", "pressed": {"g": 0.5}},
                {"type": "Widgets.ButtonScale", "hover": [2, 3], "pressed": {"z": 4}})");
    const Ref<widgets::ButtonColor> colors = root->FindComponent<widgets::ButtonColor>();
    const Ref<widgets::ButtonScale> scales = root->FindComponent<widgets::ButtonScale>();
    ASSERT_TRUE(colors && scales);
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255.
    EXPECT_EQ(colors->hover, engine::Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(colors->pressed, engine::Color(0.72f, 0.5f, 0.72f, 1)) << "Only the named channel.";
    // The list gave only x and y, so z keeps its default of 1.1.
    EXPECT_EQ(scales->hover, engine::Vector3(2, 3, 1.1f));
    EXPECT_EQ(scales->pressed.z, 4);

    const Ref<engine::SceneObject> clone = engine::Template::Clone(*root);
    const Ref<widgets::ButtonColor> copied = clone->FindComponent<widgets::ButtonColor>();
    // The originals were checked against fixed numbers above, so comparing with them is enough
    // here.
    EXPECT_EQ(copied->hover, colors->hover);
    EXPECT_EQ(copied->pressed, colors->pressed);
    EXPECT_EQ(clone->FindComponent<widgets::ButtonScale>()->hover, scales->hover);

    const FieldInfo& hover = *TypeRegistry::Find("Widgets.ButtonScale")->FindField("hover");
    EXPECT_EQ(hover.shape->kind, Shape::Kind::Record);
    // Set is stricter than a template: a template may give two of three items, but a list passed
    // here must fill the whole record.
    EXPECT_THROW(hover.Set(*scales, Value(ListOf<Value>({1.0f}))), ArgumentError) << "One item for each field.";
    // The count is right this time, so the text in second place is what fails.
    EXPECT_THROW(hover.Set(*scales, Value(ListOf<Value>({1.0f, "x", 2.0f}))), InvalidCastError);
}

TEST(FieldTable, NumbersAreWrittenWhenTheyFitAndReadAsTheFieldsKind) {
    const ClassInfo* info = TypeRegistry::Find("RenderQueue");
    ASSERT_NE(info, nullptr);
    const FieldInfo* field = info->FindField("renderQueue");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->stored);
    EXPECT_EQ(field->shape->kind, Shape::Kind::Number);
    EXPECT_EQ(field->shape->number, Value::Kind::Int32);

    const Ref<RenderQueue> queue = New<RenderQueue>();
    // Widening is accepted, and the value reads back as an Int32, the kind of the field and not
    // the kind written.
    field->Set(*queue, Value(std::uint8_t{7}));
    EXPECT_EQ(field->Get(*queue), Value(7));
    // A floating-point number is taken when it is whole; 2.5 further down is refused.
    field->Set(*queue, Value(-12.0));
    EXPECT_EQ(queue->renderQueue, -12);
    // 2 to the power 40 is a whole number but beyond an int, so the error is about range, not
    // about type.
    EXPECT_THROW(field->Set(*queue, Value(std::uint64_t{1} << 40)), OverflowError);
    EXPECT_THROW(field->Set(*queue, Value(2.5)), InvalidCastError);
    // A bool is not taken as 0 or 1, nor is a text with digits parsed.
    EXPECT_THROW(field->Set(*queue, Value(true)), InvalidCastError);
    EXPECT_THROW(field->Set(*queue, Value("3")), InvalidCastError);
    // The last accepted write was -12, so the value must be converted and checked before the field
    // is touched.
    EXPECT_EQ(queue->renderQueue, -12) << "A refused value leaves the field as it was.";

    const FieldInfo* resource = TypeRegistry::Find("DisposeComponent")->FindField("res");
    ASSERT_NE(resource, nullptr);
    // Not being stored is why a template refuses this field, yet the registry still lists it.
    EXPECT_FALSE(resource->stored);
    EXPECT_EQ(resource->shape->kind, Shape::Kind::Reference);
    // The object's class is checked before the field is read; a RenderQueue has no such member.
    EXPECT_THROW(resource->Get(*queue), InvalidCastError) << "Another class's field.";
}

TEST(FieldTable, EnumsTravelByNameOrNumberAndOptionalTextMayBeNull) {
    const Ref<widgets::Slider> slider = New<widgets::Slider>();
    const FieldInfo& direction = *TypeRegistry::Find("Widgets.Slider")->FindField("direction");
    EXPECT_EQ(direction.shape->kind, Shape::Kind::Enum);
    // An enum reads as its name whenever the number has one.
    EXPECT_EQ(direction.Get(*slider), Value("Horizontal"));
    direction.Set(*slider, Value("Vertical"));
    EXPECT_EQ(slider->direction, widgets::SliderDirection::Vertical);
    direction.Set(*slider, Value(std::int64_t{0}));
    EXPECT_EQ(slider->direction, widgets::SliderDirection::Horizontal);
    // An unknown name is an ArgumentError, as the type is right and only the content is wrong.
    EXPECT_THROW(direction.Set(*slider, Value("Diagonal")), ArgumentError);
    // Numbers are not checked against the names, so 7 is stored and reads back as a 64-bit number.
    direction.Set(*slider, Value(7));
    EXPECT_EQ(direction.Get(*slider), Value(std::int64_t{7})) << "A number without a name reads as itself.";

    const Ref<LoginInfo> login = New<LoginInfo>();
    const FieldInfo& user = *TypeRegistry::Find("LoginInfo")->FindField("userId");
    // An optional text that was not set reads as null, not as an empty text.
    EXPECT_TRUE(user.Get(*login).IsNull());
    user.Set(*login, Value("7:1"));
    EXPECT_EQ(login->userId, "7:1");
    // Writing null clears the optional again, so null survives the way in and out.
    user.Set(*login, Value());
    EXPECT_EQ(login->userId, std::nullopt);
}

}  // namespace
}  // namespace qv::test
