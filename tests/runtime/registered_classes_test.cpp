/*
 * Checks that toolkit components are known to the type registry, and that cloning an object
 * carries their properties over. It needs no script assembly: the test looks up one class, then
 * builds a card with a sprite on the root and a label on a child, clones it and compares the copy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/type_registry.h"
#include "engine/assets/template.h"
#include "support/world_fixture.h"
#include "ui/toolkit/qv_label.h"
#include "ui/toolkit/qv_sprite.h"

namespace qv::test {
namespace {

using engine::Color;
using engine::SceneObject;

using RegisteredClasses = WorldFixture;

TEST_F(RegisteredClasses, AToolkitSpriteAndLabelAreNamedAndKeptByAClone) {
    const ClassInfo* sprite = TypeRegistry::Find("QVSprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->scripted) << "Scripts have no class of that name.";
    EXPECT_EQ(*sprite->native, typeid(QVSprite));
    EXPECT_NE(sprite->FindField("spriteName"), nullptr);
    EXPECT_NE(sprite->FindField("width"), nullptr) << "A base's stored property is listed too.";

    const auto original = MakeObject("Card");
    const auto icon = original->AttachComponent<QVSprite>();
    icon->spriteName("gem");
    icon->width(40);
    icon->height(24);
    const auto caption = MakeObject("Caption", original)->AttachComponent<QVLabel>();
    caption->text("宝石");
    caption->fontSize(18);
    caption->color(Color(1, 0.5f, 0, 1));

    const Ref<SceneObject> copy = engine::Template::Clone(*original);
    // The sprite sits on the root of the copy, while the label is on a child and has to be
    // searched for below it.
    const auto copiedIcon = copy->FindComponent<QVSprite>();
    ASSERT_TRUE(copiedIcon);
    // Without this, the comparisons that follow would also hold if the copy merely shared the
    // original's component.
    EXPECT_NE(copiedIcon, icon);
    EXPECT_EQ(copiedIcon->spriteName(), "gem");
    EXPECT_EQ(copiedIcon->width(), 40);
    EXPECT_EQ(copiedIcon->height(), 24);
    const auto copiedCaption = copy->FindComponentInChildren<QVLabel>();
    ASSERT_TRUE(copiedCaption);
    EXPECT_EQ(copiedCaption->text(), "宝石");
    EXPECT_EQ(copiedCaption->fontSize(), 18);
    EXPECT_EQ(copiedCaption->color(), Color(1, 0.5f, 0, 1));
    // Only three properties of each component are compared above, so the log is asked as well
    // whether anything was reported as left out.
    EXPECT_FALSE(log.Contains("left out of the clone"));
}

}  // namespace
}  // namespace qv::test
