/*
 * Tests scene loading, object searches and template instantiation against a running engine.
 * RegisterWorlds gives two small scenes builders that fill them with probes, and the tests read
 * the shared Journal to see what was created and destroyed, and in which order. A load asked for
 * between frames switches at once, while one asked for inside a frame or made asynchronously is
 * carried out by a later part of Harness::Step. The Journal is declared before the Harness so that
 * callbacks during teardown still have somewhere to write.
 */
#include <gtest/gtest.h>

#include "engine/core/probe.h"
#include "engine/testing/harness.h"

using eng::GameObject;
using eng::Ref;
namespace SceneManager = eng::SceneManager;
using eng::testing::Harness;
using probe::Journal;
using probe::Probe;
using Lines = std::vector<std::string>;

namespace {

struct Saver : eng::Behaviour {
    Journal* journal = nullptr;
    Ref<Probe> other;
    void Awake() override { other = eng::FindObjectOfType<Probe>(); }
    void OnDestroy() override {
        // While a scene unloads, its objects stay readable through handles until every OnDestroy has run,
        // but searches no longer find them.
        bool found = eng::FindObjectOfType<Probe>(true) != nullptr;
        // The good text needs both halves: the handle to the probe still resolves, and a search
        // that includes inactive objects finds nothing. If either fails, the journal shows the
        // other text.
        journal->lines.push_back(other && !found ? "saved with the scene still there" : "saved alone");
    }
};

void RegisterWorlds(Journal* j) {
    SceneManager::Register("One", [j](eng::Scene&) {
        // The probe is created before the saver, so the search in Saver::Awake has something to
        // find. The saver's journal is set after AddComponent, which is early enough because Awake
        // does not use it.
        GameObject::Create("one")->AddComponent<Probe>(j, "one");
        GameObject::Create("saver")->AddComponent<Saver>()->journal = j;
    });
    SceneManager::Register("Two",
                           [j](eng::Scene&) { GameObject::Create("two")->AddComponent<Probe>(j, "two"); });
}

}  // namespace

TEST(Scenes, LoadReplacesTheSceneWithOnDestroyFirst) {
    Journal j;
    Harness h;
    RegisterWorlds(&j);
    ASSERT_TRUE(SceneManager::LoadScene("One"));  // between frames: at once
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
    EXPECT_EQ(j.lines, (Lines{"one.Awake", "one.OnEnable"}));
    h.Step();
    j.lines.clear();

    ASSERT_TRUE(SceneManager::LoadScene("Two"));
    // The old scene is taken down completely before the new one is built. The probe's OnDestroy
    // has already run when the saver's does, yet the saver's handle to it still works.
    EXPECT_EQ(j.lines, (Lines{"one.OnDisable", "one.OnDestroy", "saved with the scene still there",
                              "two.Awake", "two.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    EXPECT_EQ(GameObject::Find("one"), nullptr);
}

TEST(Scenes, UnknownSceneIsReportedAndNothingChanges) {
    Harness h;
    GameObject* stay = h.CreateObject("stay");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // The async form reports an unknown name at once through an empty operation, so there is
    // nothing to poll.
    EXPECT_FALSE(SceneManager::LoadSceneAsync("Nowhere"));
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "Nowhere"));
    h.Step();
    EXPECT_EQ(GameObject::Find("stay"), stay);
}

TEST(Scenes, LoadAskedDuringAFrameHappensAtItsEnd) {
    Journal j;
    Harness h;
    RegisterWorlds(&j);
    struct Loader : eng::Behaviour {
        void Update() override {
            SceneManager::LoadScene("Two");
            ran = SceneManager::GetActiveScene()->name();
        }
        void LateUpdate() override { late = true; }
        std::string ran;
        bool late = false;
    };
    // A Ref tests false once its object is gone; a raw pointer would dangle after the switch at
    // the end of the step.
    Ref<Loader> loader = h.Add<Loader>();
    h.Step();
    EXPECT_FALSE(loader);  // its scene has gone
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    EXPECT_EQ(j.lines, (Lines{"two.Awake", "two.OnEnable"}));
    h.Step();
    // The scene was switched in after the frame's updates, so its Start comes in the following
    // step.
    EXPECT_EQ(j.Count("two.Start"), 1);
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Journal j;
    Harness h;
    RegisterWorlds(&j);
    eng::AsyncOperation op = SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    op.SetAllowSceneActivation(false);
    EXPECT_EQ(op.progress(), 0.0f);
    h.Step();
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    h.Step(10);
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Untitled");

    // A later load waits behind the held one.
    EXPECT_TRUE(SceneManager::LoadScene("One"));
    h.Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Untitled");

    op.SetAllowSceneActivation(true);
    h.Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");  // "Two", then the queued "One"
    // One step runs both switches. The single Awake proves that "Two" was really built before
    // "One" replaced it, not skipped.
    EXPECT_EQ(j.Count("two.Awake"), 1);
}

TEST(Scenes, AsyncLoadAllowedFromTheStartTakesTwoSwitchSteps) {
    Journal j;
    Harness h;
    RegisterWorlds(&j);
    eng::AsyncOperation op = SceneManager::LoadSceneAsync("Two");
    // The first step brings the load to the point where it could be held, and the second one
    // activates it.
    h.Step();
    EXPECT_FALSE(op.isDone());
    h.Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
}

TEST(Scenes, KeptObjectsSurviveLoadsWithTheirChildren) {
    Journal j;
    Harness h;
    RegisterWorlds(&j);
    SceneManager::LoadScene("One");
    GameObject* keep = h.CreateObject("keep");
    GameObject* keptChild = h.CreateObject("keptChild", keep->transform());
    keptChild->AddComponent<Probe>(&j, "kept");
    // Keeping works on whole trees, so the call on the child also saves "keep" above it. Otherwise
    // the child would lose its parent at the next load.
    eng::KeepAcrossLoads(keptChild);  // a child: its root is kept (logged)
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Warning, "root"));
    Ref<GameObject> child = keptChild;

    SceneManager::LoadScene("Two");
    SceneManager::LoadScene("One");
    EXPECT_TRUE(child);
    EXPECT_EQ(GameObject::Find("keep/keptChild"), keptChild);
    EXPECT_EQ(j.Count("kept.OnDestroy"), 0);
    // Three loads created probes "one", "two" and "one" again, but the first two went with their
    // scenes.
    EXPECT_EQ(eng::FindObjectsOfType<Probe>().size(), 2u);  // "one" and "kept"
}

TEST(Scenes, FindSkipsInactiveUnlessAsked) {
    Journal j;
    Harness h;
    GameObject* shown = h.CreateObject("shown");
    GameObject* hidden = h.CreateObject("hidden");
    auto* a = shown->AddComponent<Probe>(&j, "a");
    auto* b = hidden->AddComponent<Probe>(&j, "b");
    hidden->SetActive(false);

    EXPECT_EQ(eng::FindObjectsOfType<Probe>(), (std::vector<Probe*>{a}));
    // Results come in creation order here, which also decides that the single search below returns
    // a when both objects are inactive.
    EXPECT_EQ(eng::FindObjectsOfType<Probe>(true), (std::vector<Probe*>{a, b}));
    shown->SetActive(false);
    EXPECT_EQ(eng::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(eng::FindObjectOfType<Probe>(true), a);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    hidden->SetActive(true);
    EXPECT_EQ(GameObject::Find("hidden"), hidden);
    EXPECT_EQ(GameObject::Find("/hidden"), hidden);
}

TEST(Templates, InstantiateRunsTheBuilderAndPlacesTheRoot) {
    Journal j;
    Harness h;
    int built = 0;
    eng::Templates::Register("UI/FlyMoney", [&j, &built] {
        ++built;
        GameObject* root = GameObject::Create("FlyMoney");
        root->transform()->SetLocalPosition({0, 1, 0});
        GameObject::Create("Icon", root->transform())->AddComponent<Probe>(&j, "icon");
        // Earlier instances have had their Awake by now, so the count is 0 during the first build
        // and 1 during the second.
        EXPECT_EQ(j.Count("icon.Awake"), built - 1) << "Awake waits for the placement";
        return root;
    });
    eng::Template tpl = eng::Templates::Find("UI/FlyMoney");
    ASSERT_TRUE(tpl);
    GameObject* parent = h.CreateObject("canvas");
    parent->transform()->SetPosition({10, 0, 0});

    GameObject* a = eng::Instantiate(tpl, parent->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    // The root keeps the local position set by the builder: (10, 0, 0) from the parent plus (0, 1,
    // 0).
    EXPECT_EQ(a->transform()->position(), eng::Vector3(10, 1, 0));
    EXPECT_EQ(j.lines, (Lines{"icon.Awake", "icon.OnEnable"}));

    GameObject* b = eng::Instantiate(tpl, eng::Vector3(0, 0, 5), eng::Quaternion::identity);
    // An explicit position replaces the builder's (0, 1, 0) instead of adding to it.
    EXPECT_EQ(b->transform()->position(), eng::Vector3(0, 0, 5));
    EXPECT_NE(a, b);
    EXPECT_EQ(built, 2);

    EXPECT_FALSE(eng::Templates::Find("UI/Missing"));
    EXPECT_EQ(eng::Instantiate(eng::Templates::Find("UI/Missing")), nullptr);
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "template is empty"));
}
