// The pair cache's kept order must be the very order Bullet's own sorted pass takes, however
// pairs come and go, or a recorded run would play out differently.
#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/SortedPairCache.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

struct Recorder : btOverlapCallback {
    std::vector<std::pair<int, int>> seen;
    bool processOverlap(btBroadphasePair& p) override {
        seen.emplace_back(p.m_pProxy0->m_uniqueId, p.m_pProxy1->m_uniqueId);
        return false;
    }
};

class SortedPairCacheTest : public PhysicsFixture {
  protected:
    // The kept order and the one Bullet sorts afresh, for the pairs of the world as it is.
    void ExpectBulletsOrder(const char* when) {
        btDiscreteDynamicsWorld& bt = world.bulletWorld();
        auto* cache = dynamic_cast<SortedPairCache*>(bt.getBroadphase()->getOverlappingPairCache());
        ASSERT_NE(cache, nullptr);
        btDispatcherInfo info = bt.getDispatchInfo();
        ASSERT_TRUE(info.m_deterministicOverlappingPairs);
        Recorder kept, fresh;
        cache->processAllOverlappingPairs(&kept, bt.getDispatcher(), info);
        cache->btHashedOverlappingPairCache::processAllOverlappingPairs(&fresh, bt.getDispatcher(),
                                                                        info);
        EXPECT_GT(fresh.seen.size(), 3u) << when;
        EXPECT_EQ(kept.seen, fresh.seen) << when;
    }
};

TEST_F(SortedPairCacheTest, KeepsBulletsOrderWhilePairsComeAndGo) {
    Ground();
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 12; ++i)
        balls.push_back(Ball(Vec3(float(i % 4) * 0.9f, 0.6f + float(i / 4), 0)));
    Steps(5);
    ExpectBulletsOrder("a heap settling");
    Steps(100);
    ExpectBulletsOrder("at rest");
    for (int i = 0; i < 12; i += 3) Destroy(&balls[size_t(i)]->gameObject());
    Steps(2);
    ExpectBulletsOrder("some taken away");
    for (int i = 0; i < 5; ++i) Ball(Vec3(float(i) * 0.7f, 4, 0.2f));
    Steps(20);
    ExpectBulletsOrder("more dropped on");
}

}  // namespace
}  // namespace engine::testing
