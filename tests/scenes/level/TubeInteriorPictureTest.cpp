// Inside the shipped tubes at every graphics level: lit from within, never blown out to white,
// so the white speed digits over it stay readable. Through SDL's offscreen driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/spline/Spline.h"
#include "game/session/LevelLoader.h"
#include "scenes/level/LevelBuilder.h"

namespace scenes::level {
namespace {

using namespace engine;

// Each tube piece gets its whole level built anew, an eye placed inside the tube and one frame
// drawn per quality level. The frame is read back and judged by two numbers: how many pixels are
// near white, and how bright the picture is on average.
TEST(TubeInteriorPicture, IsLitButNeverBlownOutAtAnyLevel) {
    // The last argument 0 keeps a driver already set in the environment. It has to be in place
    // before the platform starts, as SDL picks its video driver then.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    constexpr int W = 320, H = 180;
    int tubes = 0;
    for (game::LevelLoadResult& r :
         game::LevelLoader::LoadMode(game::LevelLoader::DefaultFolder(), game::GameMode::Track)) {
        ASSERT_TRUE(r.ok()) << r.Report();
        const game::LevelDefinition& level = *r.level;
        for (const game::LevelSpline& def : level.splines)
            for (const game::LevelPiece& piece : def.pieces) {
                if (piece.kind != game::LevelPieceKind::Tube) continue;
                ++tubes;
                Harness h;
                Platform platform;
                PlatformOptions o;
                o.width = W, o.height = H;
                // The skip returns from the whole test, so the tube count at the end isn't checked
                // on a machine without GL.
                if (!platform.Init(o)) GTEST_SKIP() << "no GL context through the offscreen driver";
                RenderSettings::Reset();
                // The remainder wraps the level's index into the range of looks, so an index past
                // the last look starts over.
                RenderSettings::skybox = CreateSkyMaterial(level.index % kSkyLooks);
                GameObject* root = GameObject::Create(level.id);
                BuildLevel(*root, level, {}, {});
                auto* spline = root->transform()
                                   .Find("Course")
                                   ->Find(def.name)
                                   ->gameObject()
                                   .GetComponent<Spline>();
                // Where the chase camera rides: above the floor, a third of the way in.
                SplineSample s = spline->Evaluate(piece.from + (piece.to - piece.from) / 3);
                GameObject* eye = GameObject::Create("eye");
                eye->AddComponent<Camera>()->fieldOfView = 60;
                // The offset follows the spline's own up, not the world's, so the eye stays over
                // the floor where the tube banks or climbs.
                eye->transform().SetPosition(s.position + s.up * 2.5f);
                // Looking down the floor ahead, where the car drives.
                eye->transform().SetRotation(
                    math::LookRotation(s.forward * 10.0f - s.up * 1.5f, s.up));
                for (int quality : {0, 1, 2}) {
                    SCOPED_TRACE(level.id + " at level " + std::to_string(quality));
                    QualitySettings::SetQualityLevel(quality);
                    h.Frame();
                    Texture shot(W, H);
                    RenderTexture::active = nullptr;
                    Graphics::ReadPixels(shot, Rect(0, 0, W, H), 0, 0);
                    int white = 0;
                    float sum = 0;
                    for (int y = 0; y < H; ++y)
                        for (int x = 0; x < W; ++x) {
                            Color c = shot.GetPixel(x, y);
                            // This is the Rec. 601 luma, and the comparison adds 0 or 1. Yellow
                            // (1, 1, 0) weighs 0.886 and counts as white; pure green weighs 0.587
                            // and doesn't.
                            white += 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.86f;
                            sum += (c.r + c.g + c.b) / 3;
                        }
                    // The limit is 320 * 180 / 100 = 576 pixels, one percent of the picture.
                    EXPECT_LT(white, W * H / 100) << "blown out to white";
                    EXPECT_GT(sum / float(W * H), 0.15f) << "left dark";
                }
                platform.Shutdown();
                QualitySettings::SetQualityLevel(2);
            }
    }
    // Without this the test would pass with nothing looked at if no level had a tube.
    EXPECT_GE(tubes, 1);
}

}  // namespace
}  // namespace scenes::level
