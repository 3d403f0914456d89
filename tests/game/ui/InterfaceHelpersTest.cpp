/*
 * Tests four separate interface helpers: a button that swaps sprites, a spinner, a player of
 * interface sounds and a component that sets how canvas scalers match the screen. They share no
 * fixture; each test makes its own engine and objects, and the scaler test makes a new engine for
 * each screen size. Objects whose creation hooks need wired fields are put together inside a
 * batch, so the hooks run at EndBatch with the fields in place.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/ui/AutoRound.h"
#include "game/ui/CanvasScalerMatch.h"
#include "game/ui/OneShotUIAudioHandler.h"
#include "game/ui/ToggleButton.h"

namespace game {
namespace {

using engine::Vec3;

TEST(ToggleButton, SwapsTheSpriteOnlyWhenTheSelectionChanges) {
    engine::Harness h;
    engine::GameObject* o = engine::GameObject::Create("tab");
    auto* image = o->AddComponent<engine::Image>();
    auto* toggle = o->AddComponent<ToggleButton>();
    toggle->normalSprite = std::make_shared<engine::Sprite>();
    toggle->selectedSprite = std::make_shared<engine::Sprite>();
    toggle->image = image;
    // Differs from both of the toggle's sprites, so any write to the image can be seen.
    auto authored = std::make_shared<engine::Sprite>();
    image->sprite = authored;

    toggle->SetSelected(false);  // already not selected: the authored sprite stays
    EXPECT_EQ(image->sprite, authored);
    toggle->SetSelected(true);
    EXPECT_EQ(image->sprite, toggle->selectedSprite);
    // Put back by hand, because a needless second write of the selected sprite would otherwise go
    // unnoticed.
    image->sprite = authored;
    toggle->SetSelected(true);  // no change, no write
    EXPECT_EQ(image->sprite, authored);
    toggle->SetSelected(false);
    EXPECT_EQ(image->sprite, toggle->normalSprite);
    EXPECT_FALSE(toggle->selected());
}

TEST(AutoRound, TurnsAboutItsOwnAxesAndInWorldEulerAngles) {
    engine::Harness h;
    auto* round = engine::GameObject::Create("spinner")->AddComponent<AutoRound>();
    round->speed = 90;  // velocity (0, -1, 0): -90 degrees a second about y
    round->isRound = true;
    h.Seconds(1.0, 0.02);
    // A turn of -90 degrees about y takes forward from (0, 0, 1) to (-1, 0, 0).
    Vec3 f = round->transform().forward();
    EXPECT_NEAR(f.x, -1, 1e-3f);
    EXPECT_NEAR(f.z, 0, 1e-3f);

    // The two turns add up to -180 degrees a second, so after this second the total is -270, the
    // same as +90, and forward is (1, 0, 0).
    round->isRotate = true;  // both: twice as fast
    h.Seconds(1.0, 0.02);
    f = round->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-3f);
    EXPECT_NEAR(f.z, 0, 1e-3f);

    engine::Time::SetTimeScale(0);  // frame time is scaled: a paused game stops spinners
    h.Seconds(0.5, 0.02);
    EXPECT_NEAR(round->transform().forward().x, 1, 1e-3f);
    // The scale is set through a static call, so it is put back rather than left at 0 for whatever
    // runs next.
    engine::Time::SetTimeScale(1);
}

TEST(OneShotUIAudioHandler, RegistersItselfAndOverlapsItsSounds) {
    engine::Harness h;
    auto& audio = h.engine().System<engine::AudioSystem>();
    engine::GameObject* o = engine::GameObject::Create("sound");
    h.world().BeginBatch();
    auto* source = o->AddComponent<engine::AudioSource>();
    auto* player = o->AddComponent<OneShotUIAudioHandler>();
    player->audioSource = source;
    player->audioClipButtonClick = engine::AudioClip::Click();
    player->audioClipPopupShop = engine::AudioClip::Chime();
    h.world().EndBatch();
    EXPECT_EQ(OneShotUIAudioHandler::current, player);

    // No frame passes between the three calls, so three active voices mean that no sound cut off
    // an earlier one, even with the same clip twice.
    player->PlayButtonClick();
    player->PlayButtonClick();
    player->PlayPopupShow();
    EXPECT_EQ(audio.activeVoices(), 3);

    player->audioClipPopupShop = nullptr;  // an unset clip is silence, not a crash
    player->PlayPopupShow();
    EXPECT_EQ(audio.activeVoices(), 3);

    // Destroyed at once, so the static pointer has to be cleared during the destruction or it
    // would be left dangling.
    engine::DestroyImmediate(o);
    EXPECT_EQ(OneShotUIAudioHandler::current, nullptr);
}

TEST(CanvasScalerMatch, TabletProportionsMatchHeightPhonesMatchWidth) {
    struct Case {
        int width, height;
        float match;
        const char* line;
    };
    // The first two rows sit on either side of the limit: 0.6499 gives 0 and 0.65 gives 1. The log
    // texts are Vietnamese for phone screen and tablet screen. They are checked apart from the
    // match because the two do not go together in the last row, where 800 x 600 logs the tablet
    // text but gets 0.
    const Case cases[] = {
        {6499, 10000, 0, "man dien thoai"},   {6500, 10000, 1, "man may tinh bang"},
        {1080, 1920, 0, "man dien thoai"},    {1536, 2048, 1, "man may tinh bang"},
        {2340, 1080, 1, "man may tinh bang"}, {800, 600, 0, "man may tinh bang"}};
    for (const Case& c : cases) {
        engine::Harness h;
        engine::LogCapture log;
        // The screen size and the main camera are set up before the component exists, since its
        // work is done by the time the batch ends.
        engine::Screen::width = c.width;
        engine::Screen::height = c.height;
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        auto* a = engine::GameObject::Create("a")->AddComponent<engine::CanvasScaler>();
        auto* b = engine::GameObject::Create("b")->AddComponent<engine::CanvasScaler>();
        // Neither of the expected results, so a scaler that was passed over would fail the check.
        a->matchWidthOrHeight = b->matchWidthOrHeight = 0.5f;

        engine::GameObject* o = engine::GameObject::Create("match");
        h.world().BeginBatch();
        auto* m = o->AddComponent<CanvasScalerMatch>();
        // The null entry must be skipped without upsetting the scalers in front of it.
        m->arAanvasScaler = {a, b, nullptr};
        h.world().EndBatch();
        EXPECT_EQ(a->matchWidthOrHeight, c.match) << c.width;
        EXPECT_EQ(b->matchWidthOrHeight, c.match);
        EXPECT_TRUE(log.Contains(c.line)) << c.width;
    }
}

}  // namespace
}  // namespace game
