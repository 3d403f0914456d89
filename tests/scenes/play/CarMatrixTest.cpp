// Every car of the garage on every shipped level: the autopilot wins each of them, so no car is a
// trap for the player who bought it. One case per car and level, so they run side by side. Each
// case prints one "matrix" line (tools/cars/car_matrix.py gathers them into a table).
//
// Under the sanitizers (.ci/run sets VELKARO_CAR_MATRIX=diagonal there) only one level a car
// runs, level number car index modulo the level count: every car's build and drive is still
// checked, at a twentieth of the cost of the whole matrix, which runs five times slower there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "game/menu/CarCatalog.h"
#include "game/profile/CarInfoData.h"
#include "game/session/AutopilotDriver.h"
#include "game/session/LevelLoader.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

struct MatrixCase {
    int car;
    std::string carName;
    std::string level;  // file stem
    int levelIndex;     // in the sorted list of levels
    int levelCount;
};

std::vector<MatrixCase> Cases() {
    std::vector<std::string> levels;
    for (const auto& e :
         std::filesystem::directory_iterator(engine::Application::ContentFile("levels")))
        if (e.path().extension() == ".json") levels.push_back(e.path().stem().string());
    std::sort(levels.begin(), levels.end());
    CarCatalog cat = CarCatalog::Load(engine::Application::ContentFile("cars.json"));
    std::vector<MatrixCase> out;
    for (int c = 0; c < int(cat.cars.size()); ++c)
        for (size_t l = 0; l < levels.size(); ++l)
            out.push_back(
                {c, cat.cars[size_t(c)].displayName, levels[l], int(l), int(levels.size())});
    return out;
}

void PrintTo(const MatrixCase& c, std::ostream* os) {
    *os << c.carName << " on " << c.level;
}

std::string CaseName(const ::testing::TestParamInfo<MatrixCase>& info) {
    char index[8];
    std::snprintf(index, sizeof index, "%02d_", info.param.car);
    std::string name = index;
    for (char ch : info.param.carName)
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name + "_" + info.param.level;
}

class CarMatrix : public PlaySessionTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(CarMatrix, AutopilotWins) {
    const MatrixCase& c = GetParam();
    const char* only = std::getenv("VELKARO_CAR_MATRIX");
    if (only && std::string(only) == "diagonal" && c.levelIndex != c.car % c.levelCount)
        GTEST_SKIP() << "VELKARO_CAR_MATRIX=diagonal: one level a car";
    LevelLoadResult r =
        LevelLoader::LoadFile(engine::Application::ContentFile("levels") + "/" + c.level + ".json");
    ASSERT_TRUE(r.ok()) << r.Report();
    engine::Application::autopilot = true;
    Start(r.level->mode, r.level->index, c.car);
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(Car(), nullptr);
    auto* info = Car()->GetComponent<CarInfoData>();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->name, CarCatalog::Game().cars[size_t(c.car)].id);
    auto* pilot = engine::FindFirstObjectByType<AutopilotDriver>(true);
    ASSERT_NE(pilot, nullptr);

    // What went wrong, when it does: the worst slide on the wheels, time on the roof, and how far
    // along the route the car got.
    float worstSlide = 0, upsideDown = 0, furthest = 0, airtime = 0, takeoff = 0;
    struct {
        float airtime = 0, takeoff = 0;
    } longest;
    double controlAt = -1, wonAt = -1;
    const double limit = 90;
    for (double t = 0; t < limit && !gm->isShowWin && !ui->IsLost(); t += 0.02) {
        h.Frame(0.02);
        engine::CarController* car = Car();
        if (!car) continue;
        if (controlAt < 0 && car->canControl) controlAt = engine::Time::time();
        if (wonAt < 0 && gm->isGameEnd) wonAt = engine::Time::time();
        engine::Vec3 v = car->body().velocity();
        engine::Vec3 fwd = car->transform().forward();
        float flat = glm::length(engine::Vec3(v.x, 0, v.z));
        if (car->GroundedWheelCount() >= 3 && flat > 8) {
            float cosA = glm::dot(glm::normalize(engine::Vec3(v.x, 0, v.z)),
                                  glm::normalize(engine::Vec3(fwd.x, 0, fwd.z) + 1e-6f));
            worstSlide =
                std::max(worstSlide, glm::degrees(std::acos(std::clamp(cosA, -1.0f, 1.0f))));
        }
        if (car->IsOverturned()) upsideDown += 0.02f;
        // The longest flight: how fast the car left the ground for it.
        if (car->AnyWheelGrounded() || controlAt < 0 || wonAt >= 0) {
            if (airtime > longest.airtime) longest = {airtime, takeoff};
            airtime = 0;
        } else {
            if (airtime == 0) takeoff = glm::length(v);
            airtime += 0.02f;
        }
        furthest = std::max(furthest, pilot->Progress(car->transform().position()));
        // Pose and commands five times a second, for tools/cars/car_matrix.py --trace.
        if (std::getenv("VELKARO_MATRIX_TRACE") && int(std::lround(t * 50)) % 10 == 0) {
            engine::Vec3 p = car->transform().position(), e = car->transform().eulerAngles();
            std::printf(
                "trace t=%.1f s=%.0f pos=(%.1f %.1f %.1f) rot=(%.0f %.0f %.0f) v=%.1f "
                "wheels=%d throttle=%.2f brake=%.2f steer=%.2f\n",
                t, pilot->Progress(p), p.x, p.y, p.z, e.x, e.y, e.z, car->speed(),
                car->GroundedWheelCount(), car->input.throttle, car->input.brake, car->input.steer);
        }
    }
    bool won = gm->isShowWin && !ui->IsLost();
    engine::Vec3 at = Car()->transform().position();
    char line[320];
    if (airtime > longest.airtime) longest = {airtime, takeoff};
    char jump[64] = "";
    if (longest.airtime > 1)
        std::snprintf(jump, sizeof jump, ", longest jump %.1f s from %.1f m/s", longest.airtime,
                      longest.takeoff);
    if (won)
        std::snprintf(line, sizeof line, "matrix %s %s: won in %.1f s%s", c.carName.c_str(),
                      c.level.c_str(), wonAt - std::max(0.0, controlAt), jump);
    else
        std::snprintf(line, sizeof line,
                      "matrix %s %s: %s at %.0f m of the route, car at (%.0f, %.0f, %.0f), "
                      "worst slide %.0f deg, %.1f s overturned%s",
                      c.carName.c_str(), c.level.c_str(),
                      ui->IsLost() ? "fell" : "not finished in 90 s", furthest, at.x, at.y, at.z,
                      worstSlide, upsideDown, jump);
    std::printf("%s\n", line);
    EXPECT_TRUE(won) << "the autopilot did not win";
}

INSTANTIATE_TEST_SUITE_P(Garage, CarMatrix, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace game::testing
