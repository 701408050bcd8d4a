/*
 * Builds a world-space board of six overlapping or stacked views and hands the office their
 * objects, its eleven texts and two load bars. Construction only: the values set here are starting
 * texts, and just the waiting view is left visible. Each text goes into a local array under its
 * index, and the array is copied to the office at the end.
 */
#include "scenes/older_order_display.h"

#include <array>
#include <string>

#include "engine/core/core.h"
#include "engine/math/color.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "head_factory/orders/dingdan.h"
#include "scenes/screen_widgets.h"
#include "scenes/ui_build.h"

namespace scenes {

namespace {

constexpr int kTexts = 11;
const eng::Color kBoard(0.12f, 0.1f, 0.09f, 0.85f);

eng::GameObject* View(const char* name, eng::Transform* parent, eng::Vector2 position, eng::Vector2 size) {
    eng::GameObject* view = Box(name, parent, position, size);
    Sliced(view, "Img_ToastBg", kBoard);
    return view;
}

}  // namespace

void BuildOlderOrderDisplay(dingdan& office, eng::Transform* parent) {
    eng::GameObject* canvas = WorldCanvas("OrderBoard", parent, {420.0f, 420.0f});
    canvas->transform()->SetLocalPosition({0.0f, 6.0f, -3.5f});
    eng::Transform* board = canvas->transform();

    std::array<eng::Text*, kTexts> texts{};
    // Files each label under its index, whatever view it sits in. The array access is unchecked,
    // so an index must stay below kTexts, and a skipped one would leave a null entry.
    auto text = [&texts](int index, eng::Transform* view, eng::Vector2 at, const char* initial, int size) {
        const std::string name = "shijianui" + std::to_string(index);
        texts[static_cast<std::size_t>(index)] =
            Label(name.c_str(), view, at, {120.0f, 40.0f}, initial, size);
    };

    // Waiting: the time to the next read, the need and the value.
    eng::GameObject* waiting = View("Waiting", board, {0.0f, 100.0f}, {400.0f, 200.0f});
    text(0, waiting->transform(), {0.0f, 50.0f}, "05:00", 36);
    text(1, waiting->transform(), {-90.0f, -30.0f}, "0", 28);
    text(2, waiting->transform(), {90.0f, -30.0f}, "0", 28);

    // Loading, on the board: the loading time, need, load, value and the bar.
    eng::GameObject* loading = Hidden(View("Loading", board, {0.0f, 100.0f}, {400.0f, 200.0f}));
    // The two loading views interleave their indices: time is 3 and 5, need 4 and 7, load 6 and 9,
    // value 8 and 10. Renumbering one view by position would put figures in the wrong place.
    text(3, loading->transform(), {0.0f, 60.0f}, "05:00", 36);
    text(4, loading->transform(), {-130.0f, 10.0f}, "0", 28);
    text(6, loading->transform(), {0.0f, 10.0f}, "0/0", 28);
    text(8, loading->transform(), {130.0f, 10.0f}, "0", 28);
    office.huowu = BarSlider("huowu", loading->transform(), {0.0f, -55.0f}, {320.0f, 24.0f});

    // Loading, by the bay: the same order once more.
    eng::GameObject* bay = Hidden(View("LoadingBay", board, {0.0f, -110.0f}, {400.0f, 180.0f}));
    text(5, bay->transform(), {0.0f, 50.0f}, "05:00", 32);
    text(7, bay->transform(), {-130.0f, 0.0f}, "0", 28);
    text(9, bay->transform(), {0.0f, 0.0f}, "0", 28);
    text(10, bay->transform(), {130.0f, 0.0f}, "0", 28);
    office.huowu2 = BarSlider("huowu2", bay->transform(), {0.0f, -50.0f}, {320.0f, 24.0f});

    // The panels the scene's buttons open (dakai, jiemian), closed at first.
    eng::GameObject* details = Hidden(View("Details", board, {0.0f, 0.0f}, {400.0f, 400.0f}));
    eng::GameObject* more = Hidden(View("More", board, {0.0f, 0.0f}, {400.0f, 400.0f}));
    eng::GameObject* less = Hidden(View("Less", board, {0.0f, 0.0f}, {400.0f, 400.0f}));

    // Details comes first here although it is built after the three order views; the list order,
    // not the build order, fixes each view's index.
    office.UI = {details, waiting, loading, bay, more, less};
    office.shijianui.assign(texts.begin(), texts.end());
}

}  // namespace scenes
