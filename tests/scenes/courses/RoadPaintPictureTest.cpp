// The lines painted on the shipped asphalt roads, seen from straight above through SDL's
// offscreen driver at the low and the high level: a solid line inside each edge and a dashed
// centre line, on plain asphalt in between.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkyLooks.h"
#include "engine/spline/Spline.h"
#include "game/session/LevelLoader.h"
#include "scenes/level/LevelBuilder.h"

namespace scenes::courses {
namespace {

using namespace engine;

TEST(RoadPaintPicture, EdgeLinesAndACentreDashOnBothAsphaltRoads) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    constexpr int W = 200, H = 200;
    // One road of each kind: walled, then open-edged.
    for (const char* id : {"track_01", "track_03"}) {
        SCOPED_TRACE(id);
        game::LevelLoadResult r = game::LevelLoader::LoadFile(game::LevelLoader::DefaultFolder() +
                                                              "/" + std::string(id) + ".json");
        ASSERT_TRUE(r.ok()) << r.Report();
        const game::LevelDefinition& level = *r.level;
        const game::LevelSpline& def = level.splines[0];
        const game::LevelPiece& piece = def.pieces[0];
        ASSERT_TRUE(piece.kind == game::LevelPieceKind::AsphaltWall ||
                    piece.kind == game::LevelPieceKind::AsphaltSurface);
        Harness h;
        Platform platform;
        PlatformOptions o;
        o.width = W, o.height = H;
        if (!platform.Init(o)) GTEST_SKIP() << "no GL context through the offscreen driver";
        RenderSettings::Reset();
        RenderSettings::skybox = CreateSkyMaterial(level.index % kSkyLooks);
        GameObject* root = GameObject::Create(level.id);
        level::BuildLevel(*root, level, {}, {});
        root->transform().Find("Sun")->gameObject().GetComponent<Light>()->intensity = 0;
        auto* spline =
            root->transform().Find("Course")->Find(def.name)->gameObject().GetComponent<Spline>();
        const double middle = piece.from + (piece.to - piece.from) * 0.05;
        SplineSample s = spline->Evaluate(middle);
        GameObject* eye = GameObject::Create("eye");
        auto* camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 60;
        eye->transform().SetPosition(s.position + s.up * 16.0f);
        eye->transform().SetRotation(math::LookRotation(-s.up, s.forward));
        for (int quality : {0, 2}) {
            SCOPED_TRACE("level " + std::to_string(quality));
            QualitySettings::SetQualityLevel(quality);
            h.Frame();
            Texture shot(W, H);
            RenderTexture::active = nullptr;
            Graphics::ReadPixels(shot, Rect(0, 0, W, H), 0, 0);
            // Brightness on the road `across` metres right of its middle, `along` metres on
            // from the middle of the view (following the road's bends).
            auto at = [&](float across, float along) {
                SplineSample on = spline->Evaluate(middle + along / spline->length());
                Vec3 p = camera->WorldToViewportPoint(on.position + on.right * across);
                Color c = shot.GetPixel(int(p.x * W), int(p.y * H));
                return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            };
            // Lit by the sky alone (no sun glare to whiten the asphalt), paint is clearly the
            // brighter.
            auto painted = [](float paint, float plain) {
                return paint > plain * 1.25f && paint - plain > 0.03f;
            };
            int lit = 0, samples = 0;
            for (float along = -6; along <= 6; along += 0.5f) {
                // Each compared with plain asphalt close by.
                for (float side : {-1.0f, 1.0f}) {
                    float plain = at(side * 5, along);
                    EXPECT_PRED2(painted, at(side * 6.32f, along), plain) << "edge line " << along;
                    EXPECT_NEAR(at(side * 5.7f, along), plain, 0.08f) << "beside the line";
                    EXPECT_NEAR(at(side * 0.8f, along), at(side * 1.6f, along), 0.08f)
                        << "beside the dash";
                }
                lit += painted(at(0, along), at(1.2f, along));
                ++samples;
            }
            // The dash covers 40 % of its 12 m repeat.
            EXPECT_NEAR(float(lit) / float(samples), 0.4f, 0.15f);
        }
        platform.Shutdown();
        QualitySettings::SetQualityLevel(2);
    }
}

}  // namespace
}  // namespace scenes::courses
