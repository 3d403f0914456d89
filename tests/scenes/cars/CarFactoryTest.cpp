#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/CarController.h"
#include "game/profile/CarInfoData.h"
#include "scenes/cars/CarFactory.h"
#include "scenes/cars/CarMeasure.h"

namespace scenes {
namespace {

using namespace engine;

game::CarCatalog Shipped() {
    return game::CarCatalog::Load(Application::ContentFile("cars.json"),
                                  Application::ContentFile("cars.stats.json"));
}

TEST(CarFactory, EveryCarHasItsPartsAsSeparateRenderersAndWheelMountsInTheirLayout) {
    Harness h;
    game::CarCatalog cat = Shipped();
    for (const auto& entry : cat.cars) {
        SpawnOptions opts;
        opts.registerAsPlayer = false;
        CarController* car = SpawnCar(entry, Vec3(0, 1, 0), Quat(1, 0, 0, 0), opts);
        ASSERT_NE(car, nullptr) << entry.id;
        Transform& root = car->transform();
        auto* info = root.gameObject().GetComponent<game::CarInfoData>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->name, entry.id);
        EXPECT_EQ(info->speed, entry.speed);
        for (const char* part :
             {"Model/BodyShell", "Model/Windows", "Model/Trim", "Model/Lights"}) {
            Transform* t = root.Find(part);
            ASSERT_NE(t, nullptr) << entry.id << " " << part;
            auto* r = t->gameObject().GetComponent<MeshRenderer>();
            ASSERT_NE(r, nullptr);
            EXPECT_FALSE(r->materials.empty());
        }
        auto* paint = root.Find("Model/BodyShell")->gameObject().GetComponent<MeshRenderer>();
        EXPECT_EQ(paint->materials[0]->shader, "CarBody");
        EXPECT_EQ(paint->materials[0]->GetColor("_MainColor"), entry.look.paint);
        EXPECT_NE(paint->materials[0]->GetTexture("_MainTex"), nullptr);
        ASSERT_EQ(car->wheels.size(), 4u);
        for (const CarWheel& w : car->wheels) {
            Transform* mount = w.visual.Get();
            ASSERT_NE(mount, nullptr);
            ASSERT_GE(mount->childCount(), 2);
            EXPECT_EQ(mount->GetChild(0)->gameObject().name, "Rim");
            EXPECT_EQ(mount->GetChild(1)->gameObject().name, "Tire");
            ASSERT_EQ(mount->GetChild(0)->childCount(), 1);
            EXPECT_EQ(mount->GetChild(0)->GetChild(0)->gameObject().name, "Disc");
        }
        engine::Destroy(&root.gameObject());
        h.Frame();
    }
}

// Every car's side view is its own: the top of its model (body, glass, kit) along its length,
// differs from every other car's by eight centimetres on average, so no two are one shape in
// another paint.
TEST(CarFactory, EveryCarHasASilhouetteOfItsOwn) {
    Harness h;
    game::CarCatalog cat = Shipped();
    constexpr int kBins = 28;  // a quarter of a metre each, over seven metres
    std::vector<std::array<float, kBins>> tops;
    for (const auto& entry : cat.cars) {
        GameObject* root = GameObject::Create(entry.id);
        BuildCarModel(*root, entry);
        std::array<float, kBins> top{};
        for (MeshFilter* f : root->GetComponentsInChildren<MeshFilter>()) {
            if (!f->mesh) continue;
            for (const Vec3& v : f->mesh->vertices) {
                Vec3 p = root->transform().InverseTransformPoint(f->transform().TransformPoint(v));
                int bin = int(std::floor((p.z + 3.5f) / 0.25f));
                if (bin >= 0 && bin < kBins) top[size_t(bin)] = std::max(top[size_t(bin)], p.y);
            }
        }
        tops.push_back(top);
        engine::DestroyImmediate(root);
    }
    for (size_t a = 0; a < tops.size(); ++a)
        for (size_t b = a + 1; b < tops.size(); ++b) {
            float apart = 0;
            for (int i = 0; i < kBins; ++i) apart += std::abs(tops[a][i] - tops[b][i]) / kBins;
            EXPECT_GT(apart, 0.08f) << cat.cars[a].id << " and " << cat.cars[b].id;
        }
}

TEST(CarFactory, ACarRestsOnItsWheelsWithTheModelNearTheGround) {
    Harness h;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vec3(300, 1, 100);
    game::CarCatalog cat = Shipped();
    for (int index : {0, 5, 13}) {
        SpawnOptions opts;
        opts.registerAsPlayer = false;
        opts.controllable = false;
        CarController* car = SpawnCar(cat.cars[size_t(index)], Vec3(float(index) * 6, 0.1f, 0),
                                      Quat(1, 0, 0, 0), opts, false);
        h.Seconds(2, 0.02);
        EXPECT_EQ(car->GroundedWheelCount(), 4) << index;
        // The body's origin is the model's ground line, so the wheels stand on the ground.
        EXPECT_NEAR(car->transform().position().y, 0, 0.12) << index;
    }
}

// A car's tyres are its own: the same car on grippier ones holds more sideways in the measured
// turn, so the garage's grip bar shows them, and keeps its top speed.
TEST(CarFactory, GrippierTyresHoldMoreInATurn) {
    game::CarEntry soft = Shipped().cars[0], sticky = soft;
    soft.handling.grip = 0.85f;
    sticky.handling.grip = 1.15f;
    game::CarFigures a = MeasureCar(soft), b = MeasureCar(sticky);
    EXPECT_GT(b.lateralG, a.lateralG * 1.15f);
    EXPECT_NEAR(b.topSpeedKmh, a.topSpeedKmh, 1.0);
}

// The garage's bars are measured, not typed in: the shipped figures match a fresh run.
TEST(CarFactory, TheShippedFiguresMatchAFreshMeasurement) {
    game::CarCatalog cat = Shipped();
    for (const auto& car : cat.cars) {
        game::CarFigures f = MeasureCar(car);
        EXPECT_NEAR(f.topSpeedKmh, car.figures.topSpeedKmh, 1.0)
            << car.id << ": run velkaro_carstats";
        EXPECT_NEAR(f.zeroTo100, car.figures.zeroTo100, 0.05) << car.id;
        EXPECT_NEAR(f.brake100, car.figures.brake100, 0.5) << car.id;
        EXPECT_NEAR(f.lateralG, car.figures.lateralG, 0.02) << car.id;
    }
}

}  // namespace
}  // namespace scenes
