// The packing line's stores: their starting contents, lined-up taking with reservations, the packing box
// that is emptied whole and takes in the pieces that fall into it, and the capacity cut.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/testing/harness.h"
#include "head_factory/packing/cheese_contain.h"

namespace {

// A store of `places` place models under its boxesParent; started (Init) by the first frame.
template <typename Store>
struct Fixture {
    explicit Fixture(int places) {
        // The place models and boxesParent are set inside Build, before the first Step. The store
        // starts on that frame and has to find its places by then.
        h.Build([&] {
            store = h.Add<Store>("Store");
            eng::Transform* models = h.CreateObject("Boxes", store->transform())->transform();
            for (int i = 0; i < places; ++i) h.CreateObject("Place" + std::to_string(i), models);
            store->boxesParent = models;
        });
        h.Step();
    }
    // "x" for a shown model, "." for a hidden one.
    std::string Shown() const {
        // The position in the string is the index of the place, so the texts below show which
        // places are filled and not only how many.
        std::string shown;
        for (const BuildId& place : store->huojia)
            shown += place.build->gameObject()->activeSelf() ? 'x' : '.';
        return shown;
    }

    eng::testing::Harness h;
    Store* store = nullptr;
};

TEST(CheeseContain, EachStoreStartsTheSceneWithItsOwnContents) {
    Fixture<liushuixianHJ> shelf(18);
    EXPECT_EQ(shelf.store->CheeseStagingNumber(), 12);
    EXPECT_EQ(shelf.Shown(), "xxxxxxxxxxxx......");
    // The need is what is still free: 18 places less 12 filled gives 6.
    EXPECT_EQ(shelf.store->GetNeedCheese(), 6);
    Fixture<baozhuanghe> box(3);
    EXPECT_EQ(box.store->CheeseStagingNumber(), 0);
    // The capacity follows the number of place models, 3 for the box and 16 for the line of boxes.
    EXPECT_EQ(box.store->cheeseMax, 3);
    EXPECT_EQ(box.Shown(), "...");
    Fixture<PackageExcess> boxes(16);
    EXPECT_EQ(boxes.store->CheeseStagingNumber(), 0);
    EXPECT_EQ(boxes.store->cheeseMax, 16);
    EXPECT_TRUE(boxes.store->needLineUp);
}

TEST(CheeseContain, ALineHandsOutItsReservedPiecesFromTheEndOneByOne) {
    Fixture<PackageExcess> line(8);
    line.store->CheeseAdd(5);
    EXPECT_EQ(line.Shown(), "xxxxx...");
    ASSERT_TRUE(line.store->TakeOutPredetermine());
    // Reserving switches kaiguan off at the last filled place but leaves the model and the count
    // alone, so a reserved piece can still be seen until it is fetched.
    EXPECT_FALSE(line.store->huojia[4].kaiguan) << "place 4 is reserved";
    EXPECT_EQ(line.store->CheeseStagingNumber(), 5) << "the count drops only at the take";
    line.store->CheeseDelet();
    EXPECT_EQ(line.Shown(), "xxxx....");
    EXPECT_EQ(line.store->CheeseStagingNumber(), 4);

    // Two reservations, one take: both reserved pieces go, the count is what is shown.
    ASSERT_TRUE(line.store->TakeOutPredetermine());
    ASSERT_TRUE(line.store->TakeOutPredetermine());
    // One take removes every reserved piece, so the count goes from 4 to 2 and not to 3.
    line.store->CheeseDelet();
    EXPECT_EQ(line.Shown(), "xx......");
    EXPECT_EQ(line.store->CheeseStagingNumber(), 2);

    // Nothing left to reserve: no take is promised.
    ASSERT_TRUE(line.store->TakeOutPredetermine());
    ASSERT_TRUE(line.store->TakeOutPredetermine());
    EXPECT_FALSE(line.store->TakeOutPredetermine());
    line.store->CheeseDelet();
    EXPECT_FALSE(line.store->CheeseIsLeft());
    EXPECT_FALSE(line.store->TakeOutPredetermine());
}

TEST(CheeseContain, AddingBeyondTheCapacityIsCutAndTheFreePlacesFillFromTheFront) {
    Fixture<PackageExcess> line(16);
    // Twenty pieces meet 16 places: the four that do not fit are dropped, and the count stops at
    // 16.
    line.store->CheeseAdd(20);
    EXPECT_EQ(line.store->CheeseStagingNumber(), 16);
    EXPECT_TRUE(line.store->CheeseIsFull());
    EXPECT_FALSE(line.store->CheeseCanPutIn(1));
    ASSERT_TRUE(line.store->TakeOutPredetermine());
    line.store->CheeseDelet();
    EXPECT_TRUE(line.store->CheeseCanPutIn(1));
    // The take freed one place, leaving 15, and this piece fills it again.
    line.store->CheeseAdd(1);
    EXPECT_EQ(line.store->CheeseStagingNumber(), 16);
}

TEST(CheeseContain, APackingBoxTakesThreePiecesIsEmptiedWholeAndTakesAWaitingPieceWithinASecond) {
    Fixture<baozhuanghe> box(3);
    // The refs turn empty once their object is gone, so the test can ask later which pieces were
    // taken in.
    std::vector<eng::Ref<eng::BoxCollider>> pieces;
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* piece = box.h.CreateObject("Piece" + std::to_string(i));
        piece->SetTag(baozhuanghe::kPieceTag);
        pieces.emplace_back(piece->AddComponent<eng::BoxCollider>());
    }
    eng::GameObject* other = box.h.CreateObject("Hand");
    // The trigger is called directly, without moving anything through physics.
    box.store->OnTriggerEnter(other->AddComponent<eng::BoxCollider>());
    EXPECT_EQ(box.store->CheeseStagingNumber(), 0) << "only pieces go in";
    EXPECT_TRUE(box.store->colliderLst.empty()) << "and only pieces wait";
    for (const eng::Ref<eng::BoxCollider>& piece : pieces) box.store->OnTriggerEnter(piece.get());
    EXPECT_EQ(box.store->CheeseStagingNumber(), 3);
    // One frame passes before the refs are checked, so that the pieces taken in are really gone.
    box.h.Step();
    EXPECT_FALSE(pieces[0]) << "a piece taken in is gone";
    ASSERT_TRUE(pieces[3]) << "the fourth waits at the full box";

    box.store->CheeseDelet();
    EXPECT_EQ(box.store->CheeseStagingNumber(), 0);
    EXPECT_EQ(box.Shown(), "...");
    // No trigger is called again after the box was emptied. The waiting piece can get in only
    // through the box's own check of colliderLst.
    box.h.StepSeconds(1.0);
    EXPECT_EQ(box.store->CheeseStagingNumber(), 1) << "taken in by the once-a-second check";
    EXPECT_FALSE(pieces[3]);
}

}  // namespace
