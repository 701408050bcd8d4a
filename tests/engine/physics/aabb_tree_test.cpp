#include "engine/physics/aabb_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace eng {
namespace {

Aabb RandomBox(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-100.0f, 100.0f);
    std::uniform_real_distribution<float> size(0.1f, 4.0f);
    Vector3 c{pos(rng), pos(rng) * 0.1f, pos(rng)};
    Vector3 h{size(rng), size(rng), size(rng)};
    return {c - h, c + h};
}

// Random inserts, moves and removals, checked against a plain list after every batch.
TEST(AabbTree, QueriesMatchABruteForceScanThroughChurn) {
    std::mt19937 rng(7);
    AabbTree tree;
    std::map<int, std::pair<int, Aabb>> live;  // payload -> (proxy, exact box)
    int nextPayload = 0;
    std::uniform_int_distribution<int> action(0, 9);

    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 100; ++i) {
            int a = action(rng);
            if (a < 5 || live.empty()) {
                Aabb box = RandomBox(rng);
                live[nextPayload] = {tree.Insert(box, nextPayload), box};
                ++nextPayload;
            } else {
                auto it = live.begin();
                std::advance(it,
                             std::uniform_int_distribution<int>(0, static_cast<int>(live.size()) - 1)(rng));
                if (a < 8) {
                    // Small drifts mostly stay within the margin; jumps re-insert.
                    Vector3 shift = a == 5 ? Vector3(0.03f, 0, 0) : Vector3(5, 0, -3);
                    it->second.second = {it->second.second.min + shift, it->second.second.max + shift};
                    tree.Move(it->second.first, it->second.second);
                } else {
                    tree.Remove(it->second.first);
                    live.erase(it);
                }
            }
        }
        ASSERT_EQ(tree.proxyCount(), static_cast<int>(live.size()));
        // A balanced tree stays within a small multiple of log2(n).
        EXPECT_LE(tree.Height(), 2.0f * std::log2(static_cast<float>(live.size()) + 1.0f) + 2.0f);

        for (int q = 0; q < 10; ++q) {
            Aabb query = RandomBox(rng);
            query.min -= Vector3(10, 10, 10);
            query.max += Vector3(10, 10, 10);
            std::vector<int> found;
            tree.Query(query, [&](int payload) { found.push_back(payload); });
            std::sort(found.begin(), found.end());
            // Every box that truly overlaps is reported; extra ones may only come from the margin.
            for (const auto& [payload, entry] : live) {
                bool overlaps = entry.second.Overlaps(query);
                bool reported = std::binary_search(found.begin(), found.end(), payload);
                if (overlaps) {
                    EXPECT_TRUE(reported) << payload;
                }
                if (reported) {
                    EXPECT_TRUE(tree.FatBox(entry.first).Overlaps(query)) << payload;
                }
            }
        }
    }
}

TEST(AabbTree, RaycastVisitsCrossedBoxesAndHonoursTheShrinkingLimit) {
    AabbTree tree;
    // A row of unit boxes along +z at z = 5, 10, ..., 50 and one off to the side.
    for (int i = 1; i <= 10; ++i) {
        Vector3 c{0, 0, 5.0f * i};
        tree.Insert({c - Vector3(0.5f, 0.5f, 0.5f), c + Vector3(0.5f, 0.5f, 0.5f)}, i);
    }
    tree.Insert({{9.5f, -0.5f, 9.5f}, {10.5f, 0.5f, 10.5f}}, 99);

    std::vector<int> all;
    tree.Raycast({0, 0, 0}, {0, 0, 1}, 1000.0f, [&](int payload, float limit) {
        all.push_back(payload);
        return limit;
    });
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    std::vector<int> short_;
    tree.Raycast({0, 0, 0}, {0, 0, 1}, 12.0f, [&](int payload, float limit) {
        short_.push_back(payload);
        return limit;
    });
    std::sort(short_.begin(), short_.end());
    EXPECT_EQ(short_, (std::vector<int>{1, 2}));

    // Lowering the limit to a hit prunes everything behind it.
    int visited = 0;
    tree.Raycast({0, 0, 0}, {0, 0, 1}, 1000.0f, [&](int payload, float limit) {
        ++visited;
        return std::min(limit, 5.0f * payload - 0.5f);
    });
    EXPECT_LE(visited, 3);
}

}  // namespace
}  // namespace eng
