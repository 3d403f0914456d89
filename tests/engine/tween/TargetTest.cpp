#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

using TweenTargets = TweenFixture;

TEST_F(TweenTargets, ShortcutsMoveTheirComponents) {
    GameObject* go = GameObject::Create("panel");
    auto* rt = go->AddComponent<RectTransform>();
    auto* group = go->AddComponent<CanvasGroup>();
    auto* image = go->AddComponent<Image>();
    Transform& t = go->transform();
    DOMove(t, {2, 0, 0}, 1).SetEase(Ease::Linear);
    DOLocalMoveY(t, 4, 1).SetEase(Ease::Linear);  // one axis only: x is left to DOMove
    DOScale(t, 3.0f, 1).SetEase(Ease::Linear);
    DOAnchorPos(*rt, {10.4f, -3.6f}, 1, true);
    DOFade(*group, 0, 1).SetEase(Ease::Linear);
    DOColor(*image, Color(1, 0, 0, 0.5f), 1).SetEase(Ease::Linear);
    DOFillAmount(*image, 0, 1).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(glm::distance(t.position(), Vec3(1, 2, 0)), 0, 1e-5f);
    EXPECT_FLOAT_EQ(t.localScale().y, 2);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(image->color.g, 0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
    EXPECT_EQ(rt->anchoredPosition, glm::round(rt->anchoredPosition));  // snapped to whole units
    Run(0.5);
    EXPECT_EQ(rt->anchoredPosition, Vec2(10, -4));
}

TEST_F(TweenTargets, PunchScaleSwingsAndSettlesAtRest) {
    Transform& t = GameObject::Create("punched")->transform();
    t.SetLocalScale(Vec3(2));
    DOPunchScale(t, Vec3(1), 1, 2);
    Run(0.25);  // the first swing's peak, damped by a quarter
    EXPECT_NEAR(t.localScale().x, 2.75f, 1e-4f);
    Run(0.5);  // the second swing goes below rest
    EXPECT_LT(t.localScale().x, 2);
    Run(0.25);
    EXPECT_NEAR(t.localScale().x, 2, 1e-5f);
}

TEST_F(TweenTargets, RotateTakesTheShortWayUnlessRelative) {
    Transform& a = GameObject::Create("a")->transform();
    Transform& b = GameObject::Create("b")->transform();
    a.SetLocalEulerAngles({0, 350, 0});
    DOLocalRotate(a, {0, 10, 0}, 1).SetEase(Ease::Linear);
    DOLocalRotate(b, {0, 270, 0}, 1).SetEase(Ease::Linear).SetRelative();
    Run(0.5);
    EXPECT_NEAR(math::DeltaAngle(a.localEulerAngles().y, 0), 0, 0.01f);
    EXPECT_NEAR(math::DeltaAngle(b.localEulerAngles().y, 135), 0, 0.01f);
}

TEST_F(TweenTargets, KillByTargetObjectAndId) {
    GameObject* go = GameObject::Create("x");
    auto* group = go->AddComponent<CanvasGroup>();
    Transform& other = GameObject::Create("y")->transform();
    Tween move = DOMoveX(go->transform(), 1, 1);
    Tween fade = DOFade(*group, 0, 1);
    Tween keep = DOMoveX(other, 1, 1).SetId("keep");
    EXPECT_TRUE(Tweens::IsTweening(&go->transform()));
    EXPECT_TRUE(Tweens::IsTweening(go));  // tweens of its components count for the object
    EXPECT_EQ(Tweens::Kill(&go->transform()), 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(fade.IsActive());
    EXPECT_EQ(Tweens::Kill(go), 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(go));
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
    EXPECT_EQ(Tweens::Kill("keep", true), 1);
    EXPECT_FLOAT_EQ(other.position().x, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTargets, DestroyedTargetEndsTheTweenSilently) {
    GameObject* go = GameObject::Create("doomed");
    auto* group = go->AddComponent<CanvasGroup>();
    Tween fade = DOFade(*group, 0, 1);
    Record(fade, "fade");
    Sequence s = Tweens::Sequence();
    float v = 0;
    s.Append(DOMoveX(go->transform(), 5, 0.5f)).Append(Value(v, 1, 0.5f));
    Run(0.25);
    Destroy(go);
    Run(1);  // the setters would write into freed components if they still ran
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(events, Events{"fade:start"});
    EXPECT_FLOAT_EQ(v, 1);  // the sequence goes on without its lost child
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTargets, CallbacksMayCreateAndKillTweens) {
    float a = 0, b = 0, c = 0;
    Tween ta = Value(a, 1, 0.25f);
    Tween tb = Value(b, 1, 1);
    ta.OnUpdate([&] {
        tb.Kill();          // a tween stepped later in the same pass
        Tweens::KillAll();  // including the running one itself
    });
    // Made while KillAll runs: only tweens that existed when it was called die.
    ta.OnKill([&] { Value(c, 1, 0.25f).OnComplete(Note("c")); });
    Run(0.125);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the tween made by the kill callback
    Run(0.25);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_EQ(events, Events{"c"});
}

}  // namespace
}  // namespace engine
