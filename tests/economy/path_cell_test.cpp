/*
 * Checks the listeners of a path point: the order in which they run, how they are removed and what
 * happens when their owner is destroyed. Listeners register in three channels, without a value,
 * with a std::any value, or with the parent transform, and InvokeEvent runs the channels in that
 * order. Within a channel the order of registration holds.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "economy/path_cell.h"
#include "engine/core/core.h"
#include "engine/testing/harness.h"

namespace {

TEST(PathCell, AHandOverRunsThePlainThenTheValueThenTheParentListeners) {
    eng::testing::Harness h;
    eng::GameObject* shelf = h.CreateObject("Shelf");
    auto* point = h.Add<PathCell>("PutDown", shelf->transform());
    auto* owner = h.Add<PathCell>("Owner");
    std::vector<std::string> heard;
    // Added out of channel order, and the value listener twice: it runs twice.
    point->AddPathEventInParent(
        owner, [&](eng::Transform* parent) { heard.push_back("parent " + parent->gameObject()->name()); });
    point->AddPathEvent(owner, [&](const std::any& value) {
        heard.push_back("value " + std::to_string(std::any_cast<int>(value)));
    });
    point->AddPathEvent(owner, [&] { heard.push_back("plain"); });
    point->AddPathEvent(owner, [&](const std::any& value) {
        heard.push_back("again " + std::to_string(std::any_cast<int>(value)));
    });
    point->isUsed = true;
    // The value travels as std::any holding an int; a listener that casts it to another type would
    // throw.
    point->InvokeEvent(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"plain", "value 4", "again 4", "parent Shelf"}));
    EXPECT_TRUE(point->isUsed) << "firing leaves the reservation alone";
}

TEST(PathCell, ListenersCanBeRemovedAndGoWithTheirOwner) {
    eng::testing::Harness h;
    auto* point = h.Add<PathCell>("Point");
    eng::GameObject* carrier = h.CreateObject("Carrier");
    int plain = 0;
    int value = 0;
    int owned = 0;
    // A null owner ties the listener to no object, so it stays until it is removed by its id.
    const ListenerId plainId = point->AddPathEvent(nullptr, [&] { ++plain; });
    point->AddPathEvent(nullptr, [&](const std::any&) { ++value; });
    point->AddPathEvent(carrier, [&] { ++owned; });
    point->RemovePathEvent(plainId);
    point->RemovePathEvent(12345);  // not there: nothing changes
    // Fired without a value, yet the value listener still runs, so such a listener must not assume
    // that there is one to cast.
    point->InvokeEvent();
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(owned, 1);

    eng::Destroy(carrier);
    h.Step();
    point->InvokeEvent();
    EXPECT_EQ(owned, 1) << "the owner is gone";
    EXPECT_EQ(value, 2);

    // An inactive point and a point without listeners still fire (and do nothing).
    point->gameObject()->SetActive(false);
    EXPECT_FALSE(point->isActivated());
    point->InvokeEvent(1);
    EXPECT_EQ(value, 3);
}

// The first listener removes the second during the firing, so the list changes while it is being
// walked. The second firing removes the same id again, which must do no harm.
TEST(PathCell, AListenerRemovedByAnEarlierOneDoesNotRun) {
    eng::testing::Harness h;
    auto* point = h.Add<PathCell>("Point");
    int second = 0;
    ListenerId later = 0;
    // Captures the id by reference, because it is known only after the second listener is added.
    point->AddPathEvent(nullptr, [&] { point->RemovePathEvent(later); });
    later = point->AddPathEvent(nullptr, [&] { ++second; });
    point->InvokeEvent();
    point->InvokeEvent();
    EXPECT_EQ(second, 0);
}

}  // namespace
