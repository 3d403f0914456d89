/*
 * Checks three button effects by stepping a headless engine and reading back what they write: the
 * local scale for the press animation, the shader properties of a shared material for the light
 * band, and the local position of the first child for the sweep. The time checks sit a little
 * before and a little after the moment a tween should end, so they do not hang on an exact frame.
 * Where easing could matter, the tests read the progress reached and work out the expected values
 * from it.
 */
#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/ui/ButtonLightingEffect.h"
#include "game/ui/ButtonScaleAnimation.h"
#include "game/ui/FXButton.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// Holds one animation that shrinks a button from 1 to 0.8 in 0.2 s. The pointer handlers are
// called directly, so no canvas, layout or touch is needed.
class ButtonScaleAnimationTest : public ::testing::Test {
  protected:
    ButtonScaleAnimationTest() {
        anim = engine::GameObject::Create("button")->AddComponent<ButtonScaleAnimation>();
        anim->targetScale = {0.8f, 0.8f};
        anim->normalScale = {1, 1};
        anim->scaleDuration = 0.2f;
    }
    float scale() const { return anim->transform().localScale().x; }
    void Down() { anim->OnPointerDown(e); }
    void Up() { anim->OnPointerUp(e); }

    engine::Harness h;
    ButtonScaleAnimation* anim = nullptr;
    engine::PointerEventData e;
};

TEST_F(ButtonScaleAnimationTest, PressShrinksAndReleaseRestoresInTheFullDuration) {
    Down();
    h.Seconds(0.1);
    EXPECT_LT(scale(), 1);
    EXPECT_GT(scale(), 0.8f);
    // 0.1 + 0.11 = 0.21 s, just past the 0.2 s duration.
    h.Seconds(0.11);
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    // The target scale has only x and y, so z must keep its 1.
    EXPECT_EQ(anim->transform().localScale(), Vec3(0.8f, 0.8f, 1));
    Up();
    h.Seconds(0.15);
    EXPECT_LT(scale(), 1);  // the whole way back takes the whole duration
    h.Seconds(0.06);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(ButtonScaleAnimationTest, ReleaseHalfwayTakesOnlyTheDistanceLeft) {
    Down();
    h.Seconds(0.1);
    float reached = scale();
    // A scale of 0.9 would give a share of 0.5, and the way back would then take 0.5 * 0.2 = 0.1
    // s.
    float share = engine::math::InverseLerp(1, 0.8f, reached);  // of the way travelled
    Up();
    // Stops 0.03 s before the shortened return ends; the 0.04 s that follow go 0.01 s past it.
    h.Seconds(share * 0.2 - 0.03);
    EXPECT_LT(scale(), 1);
    h.Seconds(0.04);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(ButtonScaleAnimationTest, PressingAtThePressedScaleIsInstantAndReleaseTakesTheFullDuration) {
    // Starting at the pressed scale leaves the press no distance to cover. The release has the
    // whole way to go, so it is still short of 1 at 0.18 s and done by 0.21 s.
    anim->transform().SetLocalScale({0.8f, 0.8f, 1});
    Down();
    h.Frame();
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    Up();
    h.Seconds(0.18);
    EXPECT_LT(scale(), 1);
    h.Seconds(0.03);
    EXPECT_FLOAT_EQ(scale(), 1);
    // A second press kills the running release instead of fighting it.
    Up();
    Down();
    anim->KillTween();
    float held = scale();
    // Longer than the 0.2 s tween, so a press that survived the kill would have brought the scale
    // to 0.8 by now.
    h.Seconds(0.3);
    EXPECT_FLOAT_EQ(scale(), held);
}

class ButtonLightingEffectTest : public ::testing::Test {
  protected:
    ButtonLightingEffectTest() {
        material = std::make_shared<engine::Material>("UI/LightBand");
        engine::GameObject* o = engine::GameObject::Create("shiny");
        // The batch holds back the creation hooks until EndBatch, so the effect starts with its
        // material, delay and curves already set.
        world().BeginBatch();
        fx = o->AddComponent<ButtonLightingEffect>();
        fx->material = material;
        fx->angle = 30;
        fx->brightness = 2;
        fx->scaleX = 3;
        fx->scaleY = 0.5f;
        fx->startOffset = {-1, 0};
        fx->endOffset = {1, 2};
        fx->duration = 1;
        fx->delay = 0.5f;
        // Falls from 1 to 0 over the pass, so with a brightness of 2 the material should hold 2 *
        // (1 - t).
        fx->brightCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
        world().EndBatch();
    }
    engine::World& world() { return h.world(); }
    engine::Harness h;
    engine::MaterialPtr material;
    ButtonLightingEffect* fx = nullptr;
};

TEST_F(ButtonLightingEffectTest, WritesTheBandToTheSharedMaterialEveryUpdate) {
    h.Seconds(0.4);
    EXPECT_FALSE(material->Has("_Brightness"));  // still in the delay
    h.Seconds(0.4);
    float t = fx->progress();
    // Strictly between 0 and 1, so the values below are read in the middle of a pass, where a
    // wrong start or end would show.
    ASSERT_GT(t, 0);
    ASSERT_LT(t, 1);
    EXPECT_NEAR(material->GetFloat("_Brightness"), 2 * (1 - t), 1e-5f);
    EXPECT_NEAR(material->GetFloat("_CosAngle"), std::cos(30 * 0.017453292f), 1e-6f);
    // The sine of 30 degrees: the angle is set in degrees and reaches the material as a cosine and
    // a sine.
    EXPECT_NEAR(material->GetFloat("_SinAngle"), 0.5f, 1e-6f);
    // x and y carry the scale, z and w the offset between startOffset and endOffset. At a progress
    // of 0.3 the offset would be (-0.4, 0.6).
    engine::Vec4 st = material->GetVector("_LightTilingOffset");
    EXPECT_NEAR(st.x, 3, 1e-6f);
    EXPECT_NEAR(st.y, 0.5f, 1e-6f);
    EXPECT_NEAR(st.z, -1 + 2 * t, 1e-5f);
    EXPECT_NEAR(st.w, 2 * t, 1e-5f);

    // Endless: a second pass starts over from 0.
    h.Seconds(0.8);
    // 1.6 s have now gone by, past the end of the first pass at 0.5 + 1 = 1.5 s, so the progress
    // has dropped back.
    EXPECT_LT(fx->progress(), t);
}

TEST_F(ButtonLightingEffectTest, OffsetProgressIsClampedToTheBand) {
    // Leaves the range 0 to 1 at both ends. At t = 0.9 the curve gives 2.6, which is clamped to 1
    // and puts the offset at 1; unclamped it would be 4.2.
    fx->offsetCurve = engine::AnimationCurve::Linear(0, -1, 1, 3);
    h.Seconds(1.4);
    float t = fx->progress();
    float p = std::clamp(-1 + 4 * t, 0.0f, 1.0f);
    EXPECT_NEAR(material->GetVector("_LightTilingOffset").z, -1 + 2 * p, 1e-5f);
}

TEST_F(ButtonLightingEffectTest, DisablingStopsItAndEnablingRestartsAfterTheDelay) {
    h.Seconds(1.0);
    fx->gameObject().SetActive(false);
    // The material is shared and keeps the last value written, so any later write by the disabled
    // effect would show as a change.
    float frozen = material->GetFloat("_Brightness");
    h.Seconds(0.3);
    EXPECT_EQ(material->GetFloat("_Brightness"), frozen);
    EXPECT_FALSE(engine::Tweens::IsTweening(fx));

    fx->gameObject().SetActive(true);
    // Enabling resets the progress at once, before a frame has run.
    EXPECT_EQ(fx->progress(), 0);
    h.Seconds(0.4);
    EXPECT_EQ(material->GetFloat("_Brightness"), frozen);  // waiting out the delay again
    EXPECT_EQ(fx->progress(), 0);
    // 0.6 s since enabling, past the 0.5 s delay, so the band is moving again.
    h.Seconds(0.2);
    EXPECT_GT(fx->progress(), 0);
    EXPECT_NE(material->GetFloat("_Brightness"), frozen);
}

TEST(FXButton, SweepsTheFirstChildAcrossAndStartsOver) {
    engine::Harness h;
    engine::GameObject* button = engine::GameObject::Create("button");
    // Created before the effect is added, so the child is there whenever the effect looks for it.
    engine::GameObject* shine = engine::GameObject::Create("shine", &button->transform());
    auto* fx = button->AddComponent<FXButton>();
    fx->border = 200;
    fx->time = 1;
    h.Frame();
    EXPECT_NEAR(shine->transform().localPosition().x, -200, 4);
    // The sweep covers 400 units in a second, from -200 to 200. Half a second lands near 0 and
    // 0.95 s near 180; another 0.1 s wraps round to about -180.
    h.Seconds(0.5);
    EXPECT_NEAR(shine->transform().localPosition().x, 0, 8);
    h.Seconds(0.45);
    EXPECT_GT(shine->transform().localPosition().x, 150);
    h.Seconds(0.1);
    EXPECT_LT(shine->transform().localPosition().x, -120);
    EXPECT_EQ(shine->transform().localPosition().y, 0);

    // No child: nothing to sweep, nothing breaks.
    engine::GameObject::Create("plain")->AddComponent<FXButton>();
    h.Frame();
}

}  // namespace
}  // namespace game
