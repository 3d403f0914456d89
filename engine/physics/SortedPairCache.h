#pragma once
// Bullet's hashed pair cache, taking its pairs in the fixed order Bullet's own deterministic
// pass does (by the two proxies' ids, highest first), but keeping that order from step to step:
// it is sorted again only after pairs came or went. Bullet sorts every pair of the world on
// every step, which a level full of resting props pays for each step although its pairs stay.
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

class SortedPairCache : public btHashedOverlappingPairCache {
  public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
        int before = getNumOverlappingPairs();
        btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
        if (getNumOverlappingPairs() != before) stale_ = true;
        return pair;
    }
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                btDispatcher* dispatcher) override {
        stale_ = true;
        return btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                               btDispatcher* dispatcher) override {
        stale_ = true;
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    }
    using btHashedOverlappingPairCache::processAllOverlappingPairs;
    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                    const btDispatcherInfo& info) override {
        if (!info.m_deterministicOverlappingPairs) {
            btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher, info);
            return;
        }
        btBroadphasePairArray& pairs = getOverlappingPairArray();
        if (stale_ || order_.size() != size_t(pairs.size())) Sort(pairs);
        // A pair that a callback asks to drop goes after the pass, so the order stands while it
        // runs (the collision pass never asks).
        drop_.clear();
        for (const Entry& e : order_) {
            btBroadphasePair& pair = pairs[e.index];
            if (callback->processOverlap(pair)) drop_.push_back({pair.m_pProxy0, pair.m_pProxy1});
        }
        for (const auto& [a, b] : drop_) removeOverlappingPair(a, b, dispatcher);
    }

  private:
    struct Entry {
        int first, second, index;
    };
    void Sort(const btBroadphasePairArray& pairs) {
        order_.resize(size_t(pairs.size()));
        for (int i = 0; i < pairs.size(); ++i) {
            const btBroadphasePair& p = pairs[i];
            order_[size_t(i)] = {p.m_pProxy0 ? p.m_pProxy0->m_uniqueId : -1,
                                 p.m_pProxy1 ? p.m_pProxy1->m_uniqueId : -1, i};
        }
        std::sort(order_.begin(), order_.end(), [](const Entry& x, const Entry& y) {
            return x.first > y.first || (x.first == y.first && x.second > y.second);
        });
        stale_ = false;
    }

    std::vector<Entry> order_;
    std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> drop_;
    bool stale_ = true;
};

}  // namespace engine
