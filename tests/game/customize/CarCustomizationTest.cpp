/*
 * Follows a car's customisation record from its defaults through the store onto a car.
 * CarCustomizeStore turns a record into text and back, filling gaps from the look passed in;
 * CarCustomizeApplier loads the entry and applies it, and the car's CarCustomizeKeeper puts the
 * colours into property blocks of the listed material slots. An entry that cannot be parsed is
 * moved to another key and the car keeps its look. The fixture supplies a car with wheel mounts,
 * while the last test builds a drivable one.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/vehicle/CarBuilder.h"
#include "game/customize/CarCustomizeApplier.h"
#include "game/customize/CarCustomizeStore.h"
#include "game/customize/DecalCatalog.h"
#include "game/customize/WheelCatalog.h"
#include "tests/game/customize/CustomizeFixture.h"

namespace game {
namespace {

using engine::Color;

TEST(CarCustomizeProperty, FreshRecordIsRedWithTheStockWheels) {
    CarCustomizeProperty p;
    EXPECT_EQ(p.mainColor, Color(1, 0, 0, 1));
    EXPECT_EQ(p.decorColor, Color(1, 1, 1, 1));
    EXPECT_EQ(p.suspension, 0);
    EXPECT_EQ(p.rimId, "Rim_010");
    EXPECT_EQ(p.tireId, "Tire_010");
    EXPECT_EQ(p.wheelId, "Wheel_01");
    // Suspension is a fraction from 0 to 1 of this distance.
    EXPECT_FLOAT_EQ(CarCustomizeProperty::maxSuspensionDistance, 0.1f);
}

TEST(CarCustomizeKeeper, PaintsOnlyTheListedSlotsAndKeepsOtherOverrides) {
    engine::Harness h;
    auto* o = engine::GameObject::Create("car");
    auto* a = o->AddComponent<engine::MeshRenderer>();
    auto* b =
        engine::GameObject::Create("b", &o->transform())->AddComponent<engine::MeshRenderer>();
    // One material fills all six slots, so a colour written to the material itself would show in
    // every one of them.
    auto shared = std::make_shared<engine::Material>("CarBody");
    a->materials = {shared, shared, shared};
    b->materials = {shared, shared, shared};
    engine::MaterialPropertyBlock gloss;
    gloss.SetFloat("_Glossiness", 0.8f);
    // A block already present on slot 0 shows whether painting adds to it or replaces it.
    a->SetPropertyBlock(gloss, 0);
    auto* keeper = o->AddComponent<CarCustomizeKeeper>();
    keeper->UpdateMaterialProperty();  // nothing listed: nothing happens
    EXPECT_FALSE(b->HasPropertyBlock(2));

    keeper->renderers = {a, b};
    // The two lists run in parallel: a is painted in slot 0 and b in slot 2. The crossed pairs, a
    // slot 2 and b slot 0, must stay without a block.
    keeper->materialIndices = {0, 2};
    keeper->property.mainColor = Color(0, 1, 0, 1);
    keeper->property.decorColor = Color(0, 0, 1, 1);
    keeper->UpdateMaterialProperty();
    EXPECT_EQ(a->ResolvedProperties(0).GetColor("_MainColor"), Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(a->ResolvedProperties(0).GetFloat("_Glossiness"), 0.8f);
    EXPECT_EQ(b->ResolvedProperties(2).GetColor("_DecalColor"), Color(0, 0, 1, 1));
    EXPECT_FALSE(a->HasPropertyBlock(2));
    EXPECT_FALSE(b->HasPropertyBlock(0));
    EXPECT_FALSE(shared->Has("_MainColor"));  // the shared material is left alone
}

// The profile's rules: what an entry lacks, or holds wrongly, comes from the car's own look.
TEST(CarCustomizeStore, EntriesFillTheirGapsFromTheCarsLook) {
    CarCustomizeProperty p;
    p.carId = "car_03";
    p.mainColor = Color(0.1f, 0.2f, 0.3f, 1);
    p.decalTextureId = "Decal_Flames";
    p.rimId = "Rim_040";
    p.suspension = 0.7f;
    // The colour, rim and suspension set above differ from the defaults, so losing one of them on
    // the way would show.
    EXPECT_EQ(CarCustomizeStore::FromText(CarCustomizeStore::ToText(p)), p);

    CarCustomizeProperty look;
    look.carId = "car_03";
    look.mainColor = Color(0.2f, 0.4f, 0.9f, 1);
    look.decalTextureId = "Decal_Stars";
    look.rimId.clear();  // the car's own wheels
    look.tireId.clear();
    // A bad value costs its own field and leaves a warning whose path names the spot, such as
    // /mainColor/2 for the third channel. Suspension 2 is not clamped to 1 but falls back to the
    // look's 0, and 1e400, too large for a double, counts as out of range.
    struct Case {
        const char* text;
        const char* warning;  // "" for none
    } cases[] = {
        {"{}", ""},
        {R"({"suspension":0.5})", ""},
        {R"({"mainColor":[1,0,0]})", "/mainColor: warning: expected [r, g, b, a]"},
        {R"({"mainColor":"red"})", "/mainColor: warning: expected [r, g, b, a]"},
        {R"({"mainColor":[1,0,1e400,1]})", "/mainColor/2: warning: must lie in [0, 1]"},
        {R"({"suspension":2})", "/suspension: warning: must lie in [0, 1], is 2"},
        {R"({"rimId":7})", "/rimId: warning: expected a text"},
        {R"({"rimId":"Rim_999","tireId":"Tire_999"})", "/rimId: warning: unknown id \"Rim_999\""},
        {R"({"decalTextureId":"Decal_Nope"})", "/decalTextureId: warning: unknown id"},
    };
    for (const Case& c : cases) {
        engine::data::Reader r("e", false);
        std::optional<CarCustomizeProperty> read = CarCustomizeStore::FromText(c.text, look, &r);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->mainColor, look.mainColor) << c.text;
        EXPECT_EQ(read->decalTextureId, look.decalTextureId) << c.text;
        EXPECT_EQ(read->rimId, "") << c.text;
        EXPECT_EQ(read->tireId, "") << c.text;
        // The 0.5 of the second case is the one valid value in the table; elsewhere the look's 0
        // must come through.
        EXPECT_EQ(read->suspension,
                  std::string(c.text).find("0.5") != std::string::npos ? 0.5f : 0.0f)
            << c.text;
        // An empty warning demands an empty report. Otherwise part of the text is enough, so the
        // decal case can leave out the id.
        if (*c.warning)
            EXPECT_NE(r.Report().find(std::string("e: ") + c.warning), std::string::npos)
                << c.text << "\n"
                << r.Report();
        else
            EXPECT_EQ(r.Report(), "") << c.text;
    }
    // Text that is not one JSON object yields no record, even with a look to fall back on. The
    // last string needs an explicit length because it contains a NUL: a parser stopping there
    // would see a valid {}.
    for (std::string bad : {std::string(""), std::string("not json"), std::string("[1,2]"),
                            std::string("{}\0{\"rimId\":\"Rim_040\"}", 21)})
        EXPECT_FALSE(CarCustomizeStore::FromText(bad, look)) << bad;
}

struct StoredCustomizationTest : CustomizeFixture {};

TEST_F(StoredCustomizationTest, UnreadableEntryIsKeptAsideAndTheCarKeepsItsLook) {
    engine::LogCapture log;
    const std::string key = CarCustomizeStore::Key("car_01");
    // The text breaks off after 19 characters, hence column 20 in the message below.
    engine::Prefs::SetString(key, "{\"mainColor\": [1, 0");
    EXPECT_FALSE(CarCustomizeApplier::LoadAndApply(*car, "car_01"));
    EXPECT_FALSE(engine::Prefs::HasKey(key));
    EXPECT_EQ(engine::Prefs::GetString(key + "_unreadable"), "{\"mainColor\": [1, 0");
    EXPECT_TRUE(
        log.Contains("car_customize_car_01: /mainColor: expected ',' or ']' at line 1, "
                     "column 20: unreadable customisation of car car_01 kept aside under "
                     "\"car_customize_car_01_unreadable\"; the car shows its catalogue look"));
    auto* keeper = car->GetComponent<CarCustomizeKeeper>();
    ASSERT_EQ(keeper->renderers.size(), 2u);  // found from the body's car paint
    // No block on slot 0 means that the failed load painted nothing over the car's look.
    EXPECT_FALSE(keeper->renderers[0]->HasPropertyBlock(0));

    // A second unreadable entry, and one stored as a number, are kept too, each as stored.
    engine::Prefs::SetString(key, "{\"rimId\"");
    EXPECT_FALSE(CarCustomizeApplier::LoadAndApply(*car, "car_01"));
    engine::Prefs::SetInt(key, 42);
    EXPECT_FALSE(CarCustomizeApplier::LoadAndApply(*car, "car_01"));
    // The first copy is not overwritten: when a name is taken, the next entry goes to _2 and then
    // to _3. The number keeps its type, so GetInt reads it back.
    EXPECT_EQ(engine::Prefs::GetString(key + "_unreadable"), "{\"mainColor\": [1, 0");
    EXPECT_EQ(engine::Prefs::GetString(key + "_unreadable_2"), "{\"rimId\"");
    EXPECT_EQ(engine::Prefs::GetInt(key + "_unreadable_3"), 42);
}

TEST_F(StoredCustomizationTest, APartialEntryKeepsTheCarsOwnPaintAndWheels) {
    const std::string key = CarCustomizeStore::Key("car_01");
    engine::Prefs::SetString(key, R"({"suspension":0.5,"rimId":"Rim_999"})");
    // Noted before loading, because Rim_999 is unknown and the mounted rim must be the same
    // afterwards.
    const std::string ownRim = WheelCatalog::InstalledId(Mount(0), 0);
    ASSERT_TRUE(CarCustomizeApplier::LoadAndApply(*car, "car_01"));
    auto* keeper = car->GetComponent<CarCustomizeKeeper>();
    EXPECT_EQ(keeper->property.mainColor, Color(0.2f, 0.4f, 0.9f, 1));
    EXPECT_EQ(keeper->property.suspension, 0.5f);
    EXPECT_EQ(WheelCatalog::InstalledId(Mount(0), 0), ownRim);
}

TEST_F(StoredCustomizationTest, StoredRecordIsShownOnTheCar) {
    CarCustomizeProperty p;
    p.carId = "car_01";
    p.mainColor = Color(1, 0.5f, 0, 1);
    p.decalTextureId = "Decal_Stars";
    p.rimId = "Rim_050";
    p.tireId = "Tire_030";
    ASSERT_TRUE(CarCustomizeStore::Save(p));
    ASSERT_TRUE(CarCustomizeApplier::LoadAndApply(*car, "car_01"));
    auto* keeper = car->GetComponent<CarCustomizeKeeper>();
    for (auto& r : keeper->renderers) {
        engine::PropertySet look = r->ResolvedProperties(0);
        EXPECT_EQ(look.GetColor("_MainColor"), p.mainColor);
        EXPECT_EQ(look.GetTexture("_MainTex"),
                  DecalCatalog::Texture(DecalCatalog::IndexOf("Decal_Stars")));
    }
    for (int i = 0; i < 4; ++i) {
        // Index 0 on a mount is the rim and 1 the tyre. A child count of 2 shows that nothing else
        // is left on the mount.
        EXPECT_EQ(WheelCatalog::InstalledId(Mount(i), 0), "Rim_050");
        EXPECT_EQ(WheelCatalog::InstalledId(Mount(i), 1), "Tire_030");
        EXPECT_EQ(Mount(i).childCount(), 2);
    }
}

TEST(StoredCustomization, DrivableCarTakesPaintWheelsAndRideHeight) {
    engine::Harness h;
    auto paint = std::make_shared<engine::Material>("CarBody");
    engine::CarBlueprint bp;
    bp.bodyMesh = engine::MakeBoxMesh(bp.chassisSize);
    bp.bodyMaterials = {paint};
    bp.wheelMesh = engine::MakeBoxMesh(engine::Vec3(0.3f));
    auto* root = engine::GameObject::Create("Player Car");
    engine::CarController& controller = engine::BuildCar(*root, bp);
    const float mountY = controller.wheels[0].mount.y;

    CarCustomizeProperty p;
    p.carId = "car_02";
    p.mainColor = Color(0, 0, 1, 1);
    p.suspension = 1;
    CarCustomizeStore::Save(p);
    ASSERT_TRUE(CarCustomizeApplier::LoadAndApply(*root, "car_02"));
    CarCustomizeApplier::Apply(*root, p);  // applying twice does not raise it twice
    auto* keeper = root->GetComponent<CarCustomizeKeeper>();
    ASSERT_FALSE(keeper->renderers.empty());
    EXPECT_EQ(keeper->renderers[0]->ResolvedProperties(0).GetColor("_MainColor"), p.mainColor);
    // Suspension 1 lowers the mount by 1 * 0.1 from its built height. Working from the current
    // height instead would make it 0.2 after the second call.
    EXPECT_NEAR(controller.wheels[0].mount.y, mountY - 0.1f, 1e-6);
    auto* visual = root->GetComponent<CarVisualKeeper>();
    ASSERT_EQ(visual->wheelPositions.size(), 4u);
    // p leaves rimId at its default, so the stock rim is mounted.
    EXPECT_EQ(WheelCatalog::InstalledId(visual->wheelPositions[2]->transform(), 0), "Rim_010");
}

}  // namespace
}  // namespace game
