/*
 * Assembles the cheese store from plain box meshes, sets up its component and hands it to the hub.
 * One box maker serves both the registered template and the first box standing in the scene, so
 * the two look alike. Without a hub the store is still built, but it gets no parent and no one is
 * told of it. Code that reads storageBox from the hub while building has to run after this.
 */
#include "scenes/packing_box_store_builders.h"

#include "economy/shuju.h"
#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "head_factory/packing/xiangzi.h"
#include "scenes/head_factory_layout.h"
#include "scenes/head_factory_scene.h"
#include "scenes/ui_build.h"

namespace scenes {

namespace {

const eng::Color kBoxColour(0.82f, 0.26f, 0.22f, 1.0f);
const eng::Color kShelfColour(0.45f, 0.3f, 0.18f, 1.0f);
const eng::Vector3 kBoxSize{0.56f, 0.5f, 0.6f};
// The shelf's top, where the first layer stands.
constexpr float kShelfTop = 0.4f;

eng::GameObject* CheeseBox() {
    eng::GameObject* box = eng::GameObject::Create("CheeseBox");
    auto* shape = box->AddComponent<eng::MeshRenderer>();
    shape->SetShape(eng::MeshRenderer::Shape::Box);
    shape->SetSize(kBoxSize);
    shape->SetColor(kBoxColour);
    return box;
}

}  // namespace

void BuildBoxStore(HeadFactoryParts& parts) {
    eng::Templates::Register(kCheeseBoxTemplate, [] { return CheeseBox(); });
    const HeadFactoryPlace& place = HeadFactoryLayoutPlace(HeadFactoryArea::BoxStore);
    shuju* hub = parts.hub.get();

    eng::GameObject* root = eng::GameObject::Create("xiangzi", hub ? hub->Scene.get() : nullptr);
    root->transform()->SetPosition(place.center);
    auto* store = root->AddComponent<xiangzi>();

    eng::GameObject* shelf = eng::GameObject::Create("Shelf", root->transform());
    shelf->transform()->SetLocalPosition({0.0f, kShelfTop * 0.5f, 0.0f});
    auto* board = shelf->AddComponent<eng::MeshRenderer>();
    board->SetShape(eng::MeshRenderer::Shape::Box);
    board->SetSize({5.6f, kShelfTop, 2.4f});
    board->SetColor(kShelfColour);

    // Box 0 at the near left corner; the rest follow in columns (x), rows (z) and layers (y).
    eng::GameObject* first = CheeseBox();
    first->transform()->SetParent(root->transform(), false);
    const float spanX = store->m_fColInterval * static_cast<float>(store->m_iCol - 1);
    const float spanZ = store->m_fRowInterval * static_cast<float>(store->m_iRow - 1);
    // Half of each span centres the grid on the root: 5 columns spaced 1.0 apart would give a
    // spanX of 4 and put box 0 at x = -2. Its centre is at y = 0.4 + 0.25 = 0.65, so its underside
    // rests on the shelf top.
    first->transform()->SetLocalPosition({-spanX * 0.5f, kShelfTop + kBoxSize.y * 0.5f, -spanZ * 0.5f});
    store->boxPrefab = first;
    // The lookup depends on the registration at the top of this function.
    store->boxTemplate = eng::Templates::Find(kCheeseBoxTemplate);

    // The count over the shelf, on a small world canvas turned to the camera.
    eng::GameObject* sign = eng::ui::CreateObject("Count", root->transform());
    sign->AddComponent<eng::Canvas>()->SetRenderMode(eng::RenderMode::WorldSpace);
    eng::RectTransform* area = Rect(sign);
    area->SetSizeDelta({260.0f, 70.0f});
    area->SetLocalPosition({0.0f, 3.2f, 0.0f});
    area->SetLocalRotation(eng::Quaternion::Euler(45.0f, 45.0f, 0.0f));
    // At this scale the 260 by 70 area measures 5.2 by 1.4 world units, slightly narrower than the
    // 5.6 wide shelf.
    area->SetLocalScale({0.02f, 0.02f, 0.02f});
    store->wenben = Label("wenben", sign->transform(), {}, {260.0f, 70.0f}, "", 48);

    if (hub) hub->storageBox = store;
}

}  // namespace scenes
