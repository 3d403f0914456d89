// The interface keeps each graphic's triangles, and the whole list, while nothing that shapes
// them changes; any such change shows in the very next list.
#include <functional>
#include <string>

#include "engine/ui/MeshEffects.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using GeometryReuseTest = UiTest;

// Builds its own triangles from a counter, and cannot say what they depend on.
class CountingGraphic : public Graphic {
  public:
    // Raised once for each call of OnPopulateMesh, so it tells the test how often the triangles
    // were built.
    int builds = 0;

  protected:
    void OnPopulateMesh(UiMesh& mesh) override {
        ++builds;
        Graphic::OnPopulateMesh(mesh);
        // The shift grows with the count: the first build moves the vertices right by 1, the
        // second by 2. Triangles kept from an earlier frame would therefore show as an unmoved x.
        for (UiVertex& v : mesh.vertices) v.position.x += float(builds);
    }
};

// A list's vertices in order, for comparing two lists.
std::vector<UiVertex> Vertices(const UiDrawList& list) {
    // Joining the commands drops where one ends and the next begins, so a change in batching or
    // texture alone does not show in this comparison.
    std::vector<UiVertex> out;
    for (const UiDrawCommand& c : list.commands)
        out.insert(out.end(), c.vertices.begin(), c.vertices.end());
    return out;
}

bool Same(const std::vector<UiVertex>& a, const std::vector<UiVertex>& b) {
    // Comes before the loop because b is indexed by a's length.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].uv != b[i].uv || !(a[i].color == b[i].color))
            return false;
    return true;
}

TEST_F(GeometryReuseTest, AnUnchangedInterfaceKeepsItsListAndEveryChangeRebuildsIt) {
    Image* image = ImageAt("image", root(), {-200, 0}, {100, 50});
    image->type = Image::Type::Filled;
    RectTransform* label = Element("label", root(), {200, 0}, {300, 60});
    Text* text = label->gameObject().AddComponent<Text>();
    text->text = "轨道 1";
    auto* shadow = label->gameObject().AddComponent<Shadow>();
    h.Frame();
    uint64_t version = ui().drawList().version;
    h.Frame();
    h.Frame();
    EXPECT_EQ(ui().drawList().version, version) << "nothing changed";

    // The changes run in this order and pile up. Hiding the label has to come last, since its text
    // and shadow would no longer show a change afterwards.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"colour", [&] { image->color = Color(1, 0, 0, 1); }},
        {"fill", [&] { image->fillAmount = 0.5f; }},
        {"position",
         [&] {
             image->rectTransform()->anchoredPosition = {-150, 10};
         }},
        {"size",
         [&] {
             image->rectTransform()->sizeDelta = {80, 50};
         }},
        {"text", [&] { text->text = "轨道 2"; }},
        {"font size", [&] { text->fontSize = 20; }},
        {"effect",
         [&] {
             shadow->effectDistance = {3, -3};
         }},
        {"effect off", [&] { shadow->SetEnabled(false); }},
        {"hidden", [&] { label->gameObject().SetActive(false); }},
    };
    for (const auto& [name, change] : changes) {
        std::vector<UiVertex> before = Vertices(ui().drawList());
        change();
        h.Frame();
        const UiDrawList& after = ui().drawList();
        EXPECT_NE(after.version, version) << name;
        version = after.version;
        EXPECT_FALSE(Same(before, Vertices(after))) << name;
        // Rebuilt from scratch, the list is the same.
        std::vector<UiVertex> kept = Vertices(after);
        // The kept vertices were copied out first, so building again cannot alter what they are
        // compared with.
        ui().Build();
        EXPECT_TRUE(Same(kept, Vertices(ui().drawList()))) << name;
        // Read again because the extra Build may have moved the version on; with the older number,
        // the next change's version check could pass without the change doing anything.
        version = ui().drawList().version;
    }
}

TEST_F(GeometryReuseTest, AGraphicThatBuildsItsOwnTrianglesIsRebuiltEveryFrame) {
    Element("custom", root(), {0, 0}, {40, 40});
    auto* custom = root().GetChild(0)->gameObject().AddComponent<CountingGraphic>();
    h.Frame();
    float x = Vertices(ui().drawList()).at(0).position.x;
    h.Frame();
    // Holds only if exactly one build falls between the two reads.
    EXPECT_EQ(Vertices(ui().drawList()).at(0).position.x, x + 1);
    EXPECT_GE(custom->builds, 2);
}

}  // namespace
}  // namespace engine::testing
