/*
 * Checks how the car roster is read, first from the shipped cars.json and cars.stats.json, then
 * from small texts written into the tests. CarCatalog::Load takes paths and CarCatalog::FromText
 * takes the text itself; both return the cars together with a list of error lines, so a bad file
 * is judged by what was reported and by what was kept. After the failures tried here the list
 * still has a car and "Sedan" stands first, so cars[0] can be read.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Application.h"
#include "game/menu/CarCatalog.h"
#include "game/profile/UserData.h"

namespace game {
namespace {

// Searches the whole error list and accepts a partial match, so a test can name the place and
// reason without fixing the full wording.
bool Mentions(const CarCatalog& cat, const std::string& part) {
    for (const auto& e : cat.errors)
        if (e.find(part) != std::string::npos) return true;
    return false;
}

TEST(CarCatalogTest, TheShippedCatalogueHoldsTheFixedCarsInOrderWithoutErrors) {
    CarCatalog cat = CarCatalog::Load(engine::Application::ContentFile("cars.json"),
                                      engine::Application::ContentFile("cars.stats.json"));
    // The streamed message is evaluated only when the check fails, so front() is reached only with
    // at least one error in the list.
    EXPECT_TRUE(cat.errors.empty()) << cat.errors.front();
    ASSERT_GE(cat.size(), 14u);
    EXPECT_EQ(cat.cars[0].id, "Sedan");
    EXPECT_EQ(cat.cars[9].id, "Camacho");
    EXPECT_EQ(cat.cars[12].id, "Assyri");
    EXPECT_GE(cat.IndexOf("car_10"), 0);
    // Every id the profile's renaming table leads to is a car of the roster.
    CarData data;
    data.OnAfterDeserialize();
    // An empty table would let the loop below pass without checking a single id, so the test stops
    // here instead.
    ASSERT_FALSE(CarData::backupCarIds.empty());
    for (const auto& [old, id] : CarData::backupCarIds) EXPECT_GE(cat.IndexOf(id), 0) << old;
    // Distinct looks, and the bars come from measured figures.
    std::set<std::string> looks;
    for (const auto& car : cat.cars) {
        // The key joins body and paint, so two cars may share a body if their colours differ; a
        // repeated pair collapses in the set and leaves it smaller than the roster.
        looks.insert(car.look.body + "/" + std::to_string(car.look.paint.r) + "," +
                     std::to_string(car.look.paint.g) + "," + std::to_string(car.look.paint.b));
        EXPECT_TRUE(car.figures.measured) << car.id;
        for (int bar : {car.speed, car.power, car.brake, car.drift}) {
            EXPECT_GE(bar, 0);
            EXPECT_LE(bar, 100);
        }
    }
    EXPECT_EQ(looks.size(), cat.size());
}

TEST(CarCatalogTest, CashPricesRiseWithMeasuredPerformance) {
    const CarCatalog cat = CarCatalog::Load(engine::Application::ContentFile("cars.json"),
                                            engine::Application::ContentFile("cars.stats.json"));
    // Both start below what they are first compared with: a priced car costs at least 1, and its
    // score is not under 0 while the bars stay in [0, 100].
    int lastPrice = -1;
    float lastScore = -1;
    for (const auto& car : cat.cars) {
        if (car.priceCash <= 0) continue;  // ad and reward cars sit outside the price ladder
        float score = car.speed + car.power + car.brake + car.drift;
        EXPECT_GT(car.priceCash, lastPrice) << car.id;
        EXPECT_GT(score, lastScore) << car.id;
        lastPrice = car.priceCash;
        lastScore = score;
    }
}

// The garage's order is a ladder of measured top speed, but no car is simply the one before it
// made better: each gives something up against the car before it, a bar (pull, brakes, tail)
// or its character (weight, springs, grip, how fast it turns in the air).
TEST(CarCatalogTest, EachCarIsFasterThanTheOneBeforeItButTradesSomethingForIt) {
    const CarCatalog cat = CarCatalog::Load(engine::Application::ContentFile("cars.json"),
                                            engine::Application::ContentFile("cars.stats.json"));
    // An airTurn of 0 or less is compared as 7, so 0 followed by 6.5 counts as giving something
    // up, while 0 followed by 7 does not.
    auto air = [](const CarHandling& h) { return h.airTurn > 0 ? h.airTurn : 7.0f; };
    for (size_t i = 1; i < cat.cars.size(); ++i) {
        const CarEntry& a = cat.cars[i - 1];
        const CarEntry& b = cat.cars[i];
        const CarHandling &ha = a.handling, &hb = b.handling;
        bool gives = b.power < a.power || b.brake < a.brake || b.drift < a.drift ||
                     hb.mass > ha.mass || hb.suspensionTravel < ha.suspensionTravel ||
                     hb.grip < ha.grip || air(hb) < air(ha);
        EXPECT_GT(b.figures.topSpeedKmh, a.figures.topSpeedKmh) << b.id << " after " << a.id;
        EXPECT_TRUE(gives) << b.id << " is " << a.id << " bettered in every way";
    }
}

TEST(CarCatalogTest, BadFilesAreReportedWithFilePlaceAndReasonAndKeepTheDefaultCar) {
    // The car count is what survives the load: an entry with a missing or repeated id is dropped,
    // a bad field costs only that field, and a list without a Sedan gets the default one. With A
    // before Sedan both stay, giving 2, and Sedan is still expected at index 0.
    struct Case {
        const char* text;
        const char* error;  // part of the reported line
        size_t cars;
    } cases[] = {
        {"{\"cars\": [", "cars.json: /cars/0: the text ends where a value should be", 1},
        {"[1, 2]", "cars.json: /: expected an object with a \"cars\" list", 1},
        {"{\"cars\": []}", "cars.json: /cars: no \"Sedan\"", 1},
        {R"({"cars": [{"id": "Sedan"}, {"name": "x"}]})", "cars.json: /cars/1/id: missing", 1},
        {R"({"cars": [{"id": "Sedan"}, {"id": "Sedan"}]})", "/cars/1/id: \"Sedan\" is already used",
         1},
        {R"({"cars": [{"id": "A"}, {"id": "Sedan"}]})", "/cars/1: \"Sedan\" must come first", 2},
        {R"({"cars": [{"id": "Sedan", "priceCash": -5}]})",
         "/cars/0/priceCash: must lie in [0, 1000000000], is -5", 1},
        {R"({"cars": [{"id": "Sedan", "look": {"body": "boat"}}]})",
         "/cars/0/look/body: unknown value \"boat\"", 1},
        {R"({"cars": [{"id": "Sedan", "look": {"paint": "red"}}]})",
         "/cars/0/look/paint: expected a colour", 1},
        {R"({"cars": [{"id": "Sedan", "handling": {"speed": 101}}]})",
         "/cars/0/handling/speed: must lie in [0, 100], is 101", 1},
        {R"({"cars": [{"id": "Sedan", "handling": {"grip": 2}}]})",
         "/cars/0/handling/grip: must lie in [0.5, 1.5], is 2", 1},
        {R"({"cars": [{"id": "Sedan", "handling": 3}]})", "/cars/0/handling: expected an object",
         1},
        {R"({"cars": [{"id": "Sedan", "priceCash": 1e400}]})", "/cars/0/priceCash: must lie in", 1},
        {R"({"cars": [{"id": "Sedan"}]} x)", "cars.json: /: unexpected text after the value", 1},
    };
    for (const Case& c : cases) {
        CarCatalog cat = CarCatalog::FromText(c.text, "cars.json");
        // The empty fallback matters when nothing was reported, since errors[0] would then index
        // an empty list.
        EXPECT_TRUE(Mentions(cat, c.error)) << c.text << "\n"
                                            << (cat.errors.empty() ? "" : cat.errors[0]);
        EXPECT_EQ(cat.size(), c.cars) << c.text;
        EXPECT_EQ(cat.cars[0].id, "Sedan") << c.text;
    }
    // A bad field keeps its default and the rest of the car.
    CarCatalog cat = CarCatalog::FromText(
        R"({"cars": [{"id": "Sedan", "priceCash": "x", "priceAds": 3, "look": {"body": "van"}}]})",
        "cars.json");
    EXPECT_EQ(cat.cars[0].priceCash, 0);
    EXPECT_EQ(cat.cars[0].priceAds, 3);
    EXPECT_EQ(cat.cars[0].look.body, "van");
}

TEST(CarCatalogTest, AMissingOrEndlessFileLeavesTheDefaultCar) {
    CarCatalog cat = CarCatalog::Load("/nonexistent/cars.json");
    ASSERT_EQ(cat.size(), 1u);
    EXPECT_EQ(cat.cars[0].id, "Sedan");
    EXPECT_TRUE(Mentions(cat, "cars.json: /: cannot be read"));
    // A catalogue that is an endless device is read up to its cap and refused.
    CarCatalog endless = CarCatalog::Load("/dev/zero");
    ASSERT_EQ(endless.size(), 1u);
    EXPECT_TRUE(Mentions(endless, "zero: /: larger than 1048576 bytes"));
}

TEST(CarCatalogTest, BarsComeFromTheFiguresFileAndFallBackToEstimates) {
    const char* cars = R"({"cars": [{"id": "Sedan"}, {"id": "Fast"}]})";
    const char* stats =
        R"({"cars": {"Sedan": {"topSpeedKmh": 90, "zeroTo100": 6, "brake100": 40, "lateralG": 1.0},
                                     "Fast": {"topSpeedKmh": 210, "zeroTo100": 2.5, "brake100": 20, "lateralG": 1.6}}})";
    CarCatalog cat = CarCatalog::FromText(cars, "cars.json", stats, "cars.stats.json");
    EXPECT_TRUE(cat.errors.empty());
    // A top speed of 90 and a lateral grip of 1.0 both land at 8, while 210 and 1.6 reach 100. For
    // zeroTo100 and brake100 the smaller figure is the better one: 2.5 and 20 give full bars.
    EXPECT_EQ(cat.cars[0].speed, 8);
    EXPECT_EQ(cat.cars[0].drift, 8);
    EXPECT_EQ(cat.cars[1].speed, 100);
    EXPECT_EQ(cat.cars[1].power, 100);
    EXPECT_EQ(cat.cars[1].brake, 100);
    EXPECT_EQ(cat.cars[1].drift, 100);

    CarCatalog broken = CarCatalog::FromText(cars, "cars.json", "{", "cars.stats.json");
    EXPECT_TRUE(Mentions(broken, "cars.stats.json: /: expected a key"));
    // Without usable figures the car is marked as not measured, yet its speed bar must still come
    // out above 0, from the estimate.
    EXPECT_FALSE(broken.cars[1].figures.measured);
    EXPECT_GT(broken.cars[1].speed, 0);
}

}  // namespace
}  // namespace game
