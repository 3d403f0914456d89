#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// A 400 x 200 view in the middle of the screen (y 150..350) over a list 600 tall.
class ScrollRectTest : public UiTest {
  protected:
    ScrollRectTest() {
        view = Element("view", root(), {0, 0}, {400, 200});
        view->gameObject().AddComponent<Image>();
        content =
            Element("content", view->transform(), {0, 0}, {0, 600}, {0, 1}, {1, 1}, {0.5f, 1});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
    }
    float y() const { return content->anchoredPosition.y; }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ClampedContentStopsAtBothEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    Swipe({500, 200}, {500, 1100}, 6);  // far past the end
    EXPECT_FLOAT_EQ(y(), 400);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-5f);  // bottom of the list shown
    Swipe({500, 300}, {500, -600}, 6);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-5f);
    EXPECT_EQ(content->anchoredPosition.x, 0);  // vertical only

    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(y(), 200, 1e-3f);
}

TEST_F(ScrollRectTest, ReleasedWithSpeedGlidesOnAndComesToRest) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Swipe({500, 200}, {500, 300}, 4);  // 100 units in four frames
    float released = y();
    EXPECT_GT(scroll->velocity.y, 500);
    h.Frames(10);
    float glided = y();
    EXPECT_GT(glided, released + 20);
    h.Seconds(5);
    EXPECT_EQ(scroll->velocity, Vec2(0));
    EXPECT_LE(y(), 400);  // never past the end
    float rest = y();
    h.Frames(5);
    EXPECT_EQ(y(), rest);
}

TEST_F(ScrollRectTest, ElasticOvershootsUnderTheFingerAndSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Swipe({500, 300}, {500, 200}, 5, /*release=*/false);  // pulling down at the top
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), -100);  // resisted: less than the finger moved
    Touch({500, 200}, TouchPhase::Ended);
    h.Seconds(1.5);
    EXPECT_NEAR(y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ShortContentRestsAtTheTop) {
    content->sizeDelta = {0, 100};
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Swipe({500, 200}, {500, 300}, 4);
    h.Seconds(1);
    EXPECT_FLOAT_EQ(y(), 0);
}

}  // namespace
}  // namespace engine::testing
