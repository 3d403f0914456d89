/*
 * Checks the geometry the interface hands to the renderer, at two levels. Build lays out the
 * canvases and fills the draw list with batched commands whose positions are in screen units, with
 * the root's centre at (500, 250). BuildMesh gives the mesh of one image in its own local space,
 * centred on 0 here, and needs only a Layout beforehand so that the rectangle is current. After a
 * change to fields or sizes, the tests run the matching call again before they read results. Quads
 * come as 4 vertices, starting lower-left and going clockwise, and 6 indices.
 */
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/MeshEffects.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using DrawListTest = UiTest;

// Adds up half the absolute cross product of two edges for each index triple. The absolute value
// makes winding irrelevant, but it also means that overlapping or folded triangles add area
// instead of cancelling, so a wrong mesh shows up as too large. An empty mesh gives 0.
float MeshArea(const UiMesh& m) {
    float area = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
             c = m.vertices[m.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesThroughNestedGroups) {
    RectTransform* outer = Element("outer", root(), {0, 0}, {400, 400});
    RectTransform* inner = Element("inner", outer->transform(), {0, 0}, {200, 200});
    outer->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* img = ImageAt("img", inner->transform(), {0, 0}, {10, 10});
    img->color = {1, 1, 1, 0.8f};

    ui().Build();
    ASSERT_EQ(ui().drawList().commands.size(), 1u);
    // Image alpha times both groups: 0.8 x 0.5 x 0.5 = 0.2. Once the inner group ignores its
    // parents, the outer factor drops out and 0.4 remains.
    EXPECT_NEAR(ui().drawList().commands[0].vertices[0].color.a, 0.2f, 1e-5f);

    innerGroup->ignoreParentGroups = true;
    ui().Build();
    EXPECT_NEAR(ui().drawList().commands[0].vertices[0].color.a, 0.4f, 1e-5f);

    innerGroup->alpha = 0;  // invisible branches are not drawn at all
    ui().Build();
    EXPECT_TRUE(ui().drawList().commands.empty());
}

TEST_F(DrawListTest, BatchesAcrossMaterialChangesOnlyWhereNothingOverlaps) {
    ImageAt("a", root(), {-200, 0}, {10, 10});
    Image* b = ImageAt("b", root(), {0, 0}, {10, 10});
    ImageAt("c", root(), {200, 0}, {10, 10});
    ui().Build();
    ASSERT_EQ(ui().drawList().commands.size(), 1u);
    // Used only until the next Build, which refills the command list.
    const UiDrawCommand& one = ui().drawList().commands[0];
    ASSERT_EQ(one.vertices.size(), 12u);
    EXPECT_EQ(one.indices.size(), 18u);
    EXPECT_EQ(one.indices[6], 4u);  // the second quad's indices point at its own vertices
    EXPECT_LT(one.vertices[0].position.x, one.vertices[4].position.x);  // hierarchy order
    EXPECT_EQ(ui().drawList().width, 1000);

    // Apart, the two default-material images still share a command.
    b->material = Graphic::GreyscaleMaterial();
    ui().Build();
    ASSERT_EQ(ui().drawList().commands.size(), 2u);
    EXPECT_EQ(ui().drawList().commands[0].material->shader, "UI/Default");
    // c is later than b in the hierarchy but does not touch it, so it can be drawn earlier and
    // join a: two quads, 8 vertices.
    EXPECT_EQ(ui().drawList().commands[0].vertices.size(), 8u);
    EXPECT_EQ(ui().drawList().commands[1].material->shader, "UI/Greyscale");

    // Stacked on each other, the order on screen wins: default, greyscale, default.
    for (const char* name : {"a", "c"})
        h.world().FindObject(name)->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
    ui().Build();
    // Now c covers b, and moving it into the first command would put it underneath, so it needs a
    // third one.
    ASSERT_EQ(ui().drawList().commands.size(), 3u);
    EXPECT_EQ(ui().drawList().commands[1].material->shader, "UI/Greyscale");
    EXPECT_EQ(ui().drawList().commands[2].material->shader, "UI/Default");
}

TEST_F(DrawListTest, ListRowsBatchBackgroundsAndLabelsSeparately) {
    // Ten rows of background and label, each label over its own row only.
    auto tex = std::make_shared<Texture>(4, 4, Color::White());
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = tex;
    for (int i = 0; i < 10; ++i) {
        // Rows are 36 high and 40 apart, so no row touches a neighbour's label. Each row can
        // therefore join the first command past the labels before it, and the ten labels, which
        // have no sprite, collect in the second: 10 x 4 = 40 vertices.
        Image* row = ImageAt("row", root(), {0, i * 40.0f - 200}, {300, 36});
        row->sprite = sprite;
        Image* label = ImageAt("label", row->transform(), {0, 0}, {200, 20});
        label->color = Color::Red();
    }
    ui().Build();
    ASSERT_EQ(ui().drawList().commands.size(), 2u);
    EXPECT_EQ(ui().drawList().commands[0].texture, tex);
    EXPECT_EQ(ui().drawList().commands[1].vertices.size(), 40u);
    EXPECT_EQ(ui().drawList().commands[1].vertices[0].color, Color::Red());
}

TEST_F(DrawListTest, CanvasesDrawBySortingOrderThenEnableOrder) {
    ImageAt("first", root(), {0, 0}, {10, 10})->color = Color::Red();
    GameObject* second = GameObject::Create("Canvas2");
    second->AddComponent<RectTransform>();
    auto* c2 = second->AddComponent<Canvas>();
    ImageAt("second", second->transform(), {0, 0}, {10, 10})->color = Color::Blue();
    // The last vertex of the last command belongs to whatever is drawn on top, whether or not the
    // two images share a command.
    auto lastColour = [&] { return ui().drawList().commands.back().vertices.back().color; };

    ui().Build();
    EXPECT_EQ(lastColour(), Color::Blue());
    c2->sortingOrder = -1;
    ui().Build();
    EXPECT_EQ(lastColour(), Color::Red());
    // Touches follow the drawing order: with Canvas2 now at the back, the root's image is hit
    // first.
    EXPECT_EQ(ui().Raycast({500, 250})->gameObject().name, "first");
}

TEST_F(DrawListTest, MaskClipsAndCullsTheContent) {
    RectTransform* view = Element("view", root(), {0, 0}, {100, 100});
    view->gameObject().AddComponent<RectMask2D>();
    ImageAt("inside", view->transform(), {0, 0}, {50, 50});
    ImageAt("outside", view->transform(), {300, 0}, {50, 50});
    ImageAt("free", root(), {300, 0}, {50, 50});
    ui().Build();
    // The view spans x 450 to 550 on screen and "outside" spans 775 to 825, so it is dropped
    // whole; "inside" and "free" remain, kept apart by their different clipping.
    EXPECT_EQ(ui().drawnGraphics(), 2);
    ASSERT_EQ(ui().drawList().commands.size(), 2u);
    EXPECT_TRUE(ui().drawList().commands[0].clip);
    // Lower-left corner, then size: (500 - 50, 250 - 50) and 100 x 100.
    EXPECT_EQ(ui().drawList().commands[0].clipRect, Vec4(450, 200, 100, 100));
    EXPECT_FALSE(ui().drawList().commands[1].clip);
    // Clipped-away parts do not take touches either.
    EXPECT_EQ(ui().Raycast({800, 250})->gameObject().name, "free");
    // "free" lies above "outside" anyway, so the hit before this proves little. With "free" out of
    // the way, a null result shows that the masked image is really skipped.
    ui().Raycast({800, 250})->raycastTarget = false;
    EXPECT_EQ(ui().Raycast({800, 250}), nullptr);
}

TEST_F(DrawListTest, FilledImagesCoverTheirFillAmountWithEveryMethodAndOrigin) {
    Image* img = ImageAt("fill", root(), {0, 0}, {200, 100});
    img->type = Image::Type::Filled;
    ui().Layout();
    UiMesh mesh;
    const Image::FillMethod methods[] = {Image::FillMethod::Horizontal, Image::FillMethod::Vertical,
                                         Image::FillMethod::Radial90, Image::FillMethod::Radial180,
                                         Image::FillMethod::Radial360};
    // Linear fills are checked at all six amounts, radial ones only where symmetry fixes the area.
    // A quarter of Radial360, for example, is one quadrant of the 200 x 100 rectangle: 100 x 50 =
    // 5000, or 20000 x 0.25.
    for (Image::FillMethod m : methods)
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false})
                for (float amount : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
                    // Radial fills go by angle: their area is exact at the symmetric stops.
                    bool linear =
                        m == Image::FillMethod::Horizontal || m == Image::FillMethod::Vertical;
                    bool symmetric = amount == 0 || amount == 0.5f || amount == 1 ||
                                     (amount == 0.25f && m == Image::FillMethod::Radial360);
                    if (!linear && !symmetric) continue;
                    img->fillMethod = m;
                    img->fillOrigin = origin;
                    img->fillClockwise = cw;
                    img->fillAmount = amount;
                    // The same mesh is passed in every round, so BuildMesh must replace its
                    // contents; appended triangles would inflate the area.
                    img->BuildMesh(mesh);
                    EXPECT_NEAR(MeshArea(mesh), 20000 * amount, 1.0f)
                        << "method " << static_cast<int>(m) << " origin " << origin << " cw " << cw
                        << " amount " << amount;
                }

    // Where the fill starts: right edge for horizontal origin 1; a radial 360 fill from the
    // bottom, clockwise, covers the lower-left quarter first.
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillOrigin = 1;
    img->fillAmount = 0.25f;
    img->BuildMesh(mesh);
    // The rectangle runs from x -100 to 100, and a quarter of its width taken from the right
    // starts at 50.
    for (const UiVertex& v : mesh.vertices) EXPECT_GE(v.position.x, 50 - 1e-3f);
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 0;
    img->fillClockwise = true;
    // fillAmount is still 0.25 from the horizontal case.
    img->BuildMesh(mesh);
    for (const UiVertex& v : mesh.vertices) {
        EXPECT_LE(v.position.x, 1e-3f);
        EXPECT_LE(v.position.y, 1e-3f);
    }
}

TEST_F(DrawListTest, SlicedImageKeepsBordersAtTheirPixelSize) {
    auto tex = std::make_shared<Texture>(30, 30, Color::White());
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = tex;
    sprite->border = Vec4(10);
    Image* img = ImageAt("panel", root(), {0, 0}, {100, 60});
    img->sprite = sprite;
    img->type = Image::Type::Sliced;
    ui().Layout();
    UiMesh mesh;
    img->BuildMesh(mesh);
    // Nine cells with 4 vertices of their own. Vertex 8 opens the third cell, where the right
    // border begins: x = 50 - 10 = 40, and 20 of 30 texels across.
    ASSERT_EQ(mesh.vertices.size(), 36u);
    EXPECT_EQ(mesh.vertices[8].position, Vec2(40, -30));  // third cell of the bottom row
    EXPECT_NEAR(mesh.vertices[8].uv.x, 20.0f / 30, 1e-5f);
    EXPECT_NEAR(MeshArea(mesh), 6000, 1e-2f);

    // Too small for both borders: they shrink together.
    img->rectTransform()->sizeDelta = {10, 10};
    ui().Layout();
    img->BuildMesh(mesh);
    // Two borders of 10 do not fit into 10 units. If they kept their size the cells would overlap
    // or turn inside out, and MeshArea would count more than 10 x 10.
    EXPECT_NEAR(MeshArea(mesh), 100, 1e-3f);
}

TEST_F(DrawListTest, VerticesKnowWhereTheyLieInTheirElementsRectangle) {
    // A nine-sliced button: its texture coordinates bend at the borders, the rectangle ones
    // run straight across, which is what a light band sweeping the button is laid out in.
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(30, 30, Color::White());
    sprite->border = Vec4(10);
    Image* img = ImageAt("button", root(), {0, 0}, {100, 60});
    img->sprite = sprite;
    img->type = Image::Type::Sliced;
    ui().Build();
    const UiDrawList& list = ui().drawList();
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& vs = list.commands[0].vertices;
    ASSERT_EQ(vs.size(), 36u);
    Vec2 lo(1e30f), hi(-1e30f);
    for (const UiVertex& v : vs) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bool bent = false;
    for (const UiVertex& v : vs) {
        // Positions are in screen units here, so the expected value is taken relative to the
        // bounds of the vertices themselves.
        Vec2 expected = (v.position - lo) / (hi - lo);
        EXPECT_NEAR(v.rectUv.x, expected.x, 1e-4f);
        EXPECT_NEAR(v.rectUv.y, expected.y, 1e-4f);
        // At the inner edge of the left border the rectangle coordinate is 10 / 100 = 0.1 while
        // the texture one is 10 / 30 = 0.33, well past the 0.05 limit.
        bent = bent || std::abs(v.uv.x - expected.x) > 0.05f;
    }
    EXPECT_TRUE(bent);  // the texture coordinates alone would kink the band
}

TEST_F(DrawListTest, TiledAndAspectKeepingImagesFitTheSpriteInTheRectangle) {
    auto tex = std::make_shared<Texture>(40, 20, Color::White());
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = tex;
    Image* img = ImageAt("tiles", root(), {0, 0}, {100, 50});
    img->sprite = sprite;
    img->type = Image::Type::Tiled;
    ui().Layout();
    UiMesh mesh;
    img->BuildMesh(mesh);
    // 100 / 40 and 50 / 20 are both 2.5, hence three tiles each way with the last one halved.
    ASSERT_EQ(mesh.vertices.size(), 9u * 4);  // 3 x 3 tiles, the last row and column cut
    EXPECT_NEAR(MeshArea(mesh), 5000, 1e-2f);
    const UiVertex& corner = mesh.vertices.back();  // lower-right corner of the last tile
    // Rows start at y -25, -5 and 15, so the lower edge of the top row is 15.
    EXPECT_EQ(corner.position, Vec2(50, 15));
    EXPECT_NEAR(corner.uv.x, 0.5f, 1e-5f);  // 20 of 40 pixels shown

    img->type = Image::Type::Simple;
    img->preserveAspect = true;
    img->BuildMesh(mesh);
    Vec2 size = mesh.vertices[2].position - mesh.vertices[0].position;
    EXPECT_EQ(size, Vec2(100, 50));  // 2:1 fits a 2:1 box exactly
    img->rectTransform()->sizeDelta = {100, 100};
    ui().Layout();
    img->BuildMesh(mesh);
    // The width limits the size: 100 wide means 50 high for a 2:1 sprite, centred in the square
    // box, so y runs from -25 to 25.
    EXPECT_EQ(mesh.vertices[0].position, Vec2(-50, -25));
    EXPECT_EQ(mesh.vertices[2].position, Vec2(50, 25));
}

TEST_F(DrawListTest, MeshEffectsRecolourAndOutlineTheVertices) {
    Image* img = ImageAt("bar", root(), {0, 0}, {100, 100});
    auto* gradient = img->gameObject().AddComponent<Gradient>();
    gradient->colorFrom = Color::Red();
    gradient->colorTo = Color::Blue();
    img->color = {1, 1, 1, 0.5f};
    ui().Layout();
    UiMesh mesh;
    img->BuildMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].color, Color(1, 0, 0, 0.5f));  // lower-left
    EXPECT_EQ(mesh.vertices[1].color, Color(0, 0, 1, 0.5f));  // upper-left

    gradient->SetEnabled(false);
    auto* outline = img->gameObject().AddComponent<Outline>();
    outline->effectColor = Color::Black();
    outline->effectDistance = {2, 3};
    img->BuildMesh(mesh);
    // Four shifted copies and the original make 5 quads: 20 vertices, 30 indices. The copies take
    // the effect's colour but keep the image's alpha of 0.5.
    ASSERT_EQ(mesh.vertices.size(), 20u);
    ASSERT_EQ(mesh.indices.size(), 30u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(mesh.vertices[i].color, Color(0, 0, 0, 0.5f));
    // The first copy is moved by (+2, +3) from (-50, -50).
    EXPECT_EQ(mesh.vertices[0].position, Vec2(-48, -47));
    EXPECT_EQ(mesh.vertices[16].color, Color(1, 1, 1, 0.5f));  // the original, drawn last
    EXPECT_EQ(mesh.vertices[16].position, Vec2(-50, -50));
    EXPECT_EQ(mesh.indices[24], 16u);
}

TEST_F(DrawListTest, AnEffectAddedInADestroyedEffectsPlaceStillApplies) {
    // Off every canvas, so only these calls build the mesh.
    GameObject* o = GameObject::Create("loose");
    o->AddComponent<RectTransform>()->sizeDelta = {10, 10};
    auto* image = o->AddComponent<Image>();
    Shadow* first = o->AddComponent<Shadow>();
    UiMesh mesh;
    image->BuildMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    h.world().Destroy(first);
    // Destroy takes effect with the frame. No mesh is built between here and the new Shadow, so
    // the image never sees itself without an effect; it has to notice the replacement although the
    // address is the same as in its last build.
    h.Frame();
    void* freed = first;
    auto* second = o->AddComponent<Shadow>();
    // Only the addresses are compared. At a different address the case under test does not arise,
    // so the test is skipped rather than passed.
    if (static_cast<void*>(second) != freed) GTEST_SKIP() << "the allocator chose another place";
    image->BuildMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 8u);
}

}  // namespace
}  // namespace engine::testing
