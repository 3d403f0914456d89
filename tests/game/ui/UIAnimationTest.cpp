/*
 * Tests the animations for an anchored position, an image colour and the alpha of a canvas group.
 * PlayTween puts the target at its start straight away and returns the tween that later frames
 * carry to the end. The fade can also switch off the group's interactable flag while it runs, and
 * most of its tests check that the flag comes back as it was, whether the fade finishes, overlaps
 * another or is killed. Frames of 1/8 s make a 0.5 s tween end exactly on a frame.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/ui/UIAnimationAnchoredPos.h"
#include "game/ui/UIAnimationCanvasGroup.h"
#include "game/ui/UIAnimationImage.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

using engine::Vec2;
using UIAnimations = UiFixture;

TEST_F(UIAnimations, AnchoredSlideStartsAndEndsPerFlags) {
    struct Case {
        bool inverse, resetOnStart;
        Vec2 atStart, atEnd;
    } cases[] = {
        {true, true, {110, 20}, {10, 20}},    // jump out by the offset, slide back in
        {false, true, {10, 20}, {110, 20}},   // jump to the authored place, slide out
        {true, false, {-50, -50}, {10, 20}},  // from wherever the element is now
    };
    for (const Case& c : cases) {
        // Gives 3, 1 and 2 for the three cases, so a failure names its flags.
        SCOPED_TRACE(c.inverse * 2 + c.resetOnStart);
        auto* rt = Element("panel", {100, 100});
        rt->anchoredPosition = {10, 20};
        auto* anim = rt->gameObject().AddComponent<UIAnimationAnchoredPos>();
        anim->rectTransform = rt;
        anim->offset = {100, 0};
        anim->inverse = c.inverse;
        anim->resetOnStart = c.resetOnStart;
        anim->duration = 0.5f;
        // Records the authored place (10, 20) before the element is moved to (-50, -50). Played
        // the other way round, the two could not be told apart.
        anim->Initialize();
        rt->anchoredPosition = {-50, -50};
        engine::Tween t = anim->PlayTween();
        EXPECT_EQ(rt->anchoredPosition, c.atStart);
        // The returned handle and the stored one are the same tween, so either can be used to stop
        // it.
        EXPECT_TRUE(t == anim->tween);
        Run(0.125);
        EXPECT_NE(rt->anchoredPosition, c.atStart);
        EXPECT_NE(rt->anchoredPosition, c.atEnd);
        EXPECT_NE(rt->anchoredPosition, glm::round(rt->anchoredPosition));  // not snapped
        Run(0.375);
        EXPECT_EQ(rt->anchoredPosition, c.atEnd);
    }
}

TEST_F(UIAnimations, CurveDelayAndTimeScale) {
    auto* img = Element("img", {10, 10})->gameObject().AddComponent<engine::Image>();
    auto* anim = img->gameObject().AddComponent<UIAnimationImage>();
    anim->image = img;
    anim->startValue = engine::Color::Black();
    anim->endValue = engine::Color::White();
    anim->delay = 0.5f;
    anim->PlayTween();
    // The start colour is written at once, without waiting for the delay.
    EXPECT_EQ(img->color, engine::Color::Black());
    Run(0.75);  // a quarter in: the default ease-in-out curve is still behind linear
    EXPECT_GT(img->color.r, 0);
    EXPECT_LT(img->color.r, 0.2f);
    SetTimeScale(0);
    // With the clock stopped, two more seconds must not carry the tween on from its first quarter.
    Run(2);
    EXPECT_LT(img->color.r, 0.2f);
    SetTimeScale(1);
    // Makes 1.5 s of scaled time in all: the 0.5 s delay and a tween of 1 s.
    Run(0.75);
    EXPECT_EQ(img->color, engine::Color::White());
}

struct FadeTest : UiFixture {
    engine::CanvasGroup* group = nullptr;
    UIAnimationCanvasGroup* fade = nullptr;
    FadeTest() {
        auto* rt = Element("group", {10, 10});
        group = rt->gameObject().AddComponent<engine::CanvasGroup>();
        fade = rt->gameObject().AddComponent<UIAnimationCanvasGroup>();
        fade->canvasGroup = group;
        fade->duration = 0.5f;
    }
};

TEST_F(FadeTest, TouchIsOffWhileFadingAndRestoredAfter) {
    // Neither end of the fade, so the 0 after PlayTween shows that it does not start from the
    // current alpha.
    group->alpha = 0.7f;
    fade->PlayTween();
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    Run(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
}

TEST_F(FadeTest, AGroupThatWasNotInteractableStaysSo) {
    // Turned off before the fade, so the end of the fade has to restore what it found and not just
    // switch touch on.
    group->interactable = false;
    fade->PlayTween();
    Run(0.5);
    EXPECT_FALSE(group->interactable);
}

TEST_F(FadeTest, OverlappingFadesGiveBackTheOriginalTouch) {
    fade->PlayTween();
    Run(0.25);
    // If this fade kept the off state it finds as the original one, the group would stay dead to
    // touch after both had ended.
    fade->PlayTween();  // the first keeps running; touch is off because of it
    Run(0.25);
    EXPECT_FALSE(group->interactable);  // the older fade ended; the newer still runs
    Run(0.25);
    EXPECT_TRUE(group->interactable);
}

TEST_F(FadeTest, AFadeKilledPartWayGivesTouchBack) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        group->interactable = true;
        engine::Tween t = fade->PlayTween();
        Run(0.2);
        EXPECT_FALSE(group->interactable);
        // Three ways to end the tween: through the component, through its handle and through the
        // object it works on. The last two do not go through the component, so giving touch back
        // cannot depend on StopTween alone.
        if (way == 0) fade->StopTween();
        if (way == 1) t.Kill();
        if (way == 2) engine::Tweens::Kill(group);
        // Checked before another frame runs: the kill itself gives touch back.
        EXPECT_TRUE(group->interactable);
        // Runs past the time the fade would have ended, to show that nothing changes the flag
        // afterwards.
        Run(1);
        EXPECT_TRUE(group->interactable);
    }
    // A group that was not interactable before the fade is not made so by the kill.
    group->interactable = false;
    fade->PlayTween();
    Run(0.2);
    fade->StopTween();
    EXPECT_FALSE(group->interactable);
}

TEST_F(FadeTest, StopKillsWhereItStands) {
    // Leaves the touch handling out, so this test is about the alpha only.
    fade->disableTouch = false;
    fade->PlayTween();
    Run(0.25);
    float mid = group->alpha;
    fade->StopTween();
    EXPECT_FALSE(fade->tween.IsActive());
    // Longer than the rest of the fade, so a tween still running would have moved the alpha.
    Run(1);
    EXPECT_FLOAT_EQ(group->alpha, mid);
    fade->StopTween();  // nothing to stop
}

TEST_F(FadeTest, MissingTargetsPlayNothing) {
    fade->canvasGroup = nullptr;
    // Without a group the caller still gets a tween handle back, just not an active one.
    EXPECT_FALSE(fade->PlayTween().IsActive());
    auto* slide = canvas->AddComponent<UIAnimationAnchoredPos>();
    // One animation without its target, one null entry and the fade without its group: both list
    // calls must get through all three.
    UIAnimationList list{slide, nullptr, fade};
    InitializeAll(list);
    PlayAll(list);
    EXPECT_FALSE(slide->tween.IsActive());
    EXPECT_FALSE(fade->tween.IsActive());
}

}  // namespace
}  // namespace game
