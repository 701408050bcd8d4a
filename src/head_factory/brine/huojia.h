#pragma once
// Older rack props of the brine and drying areas; no code calls them and they run only where a scene
// carries them. `huojia` is a moving rack that shows the hub's shelf fill and soaks and dries by standing in
// the brine and drying volumes; `huojia1` holds the same fields without behaviour; `huojiaNPC` is an older
// rack porter on two paths.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "head_factory/gather.h"

namespace eng {
class Collider;
class PathCurve;
class PathMover;
class Slider;
}  // namespace eng

class shuju;

class huojia : public BaseBehavior {
public:
    static constexpr float kSoakSeconds = 3.0f;
    static constexpr float kDrySeconds = 5.0f;

    std::vector<BuildId> huojiaA;
    eng::Ref<::shuju> sj;
    eng::Ref<eng::GameObject> zhishi;
    eng::Ref<eng::GameObject> zsaaa;
    // Shows the soak or drying timer.
    eng::Ref<eng::Slider> yanshui;
    float time = 0.0f;
    bool kaiguan = true;

    // The places below the hub's shelf fill show, the rest hide.
    void Update() override;
    void OnTriggerStay(eng::Collider* other) override;

    void banyun();
    void banyun2();
    void qidong();
    void aa() {}

private:
    void SetState(int value);
};

class huojia1 : public BaseBehavior {
public:
    std::vector<BuildId> huojiaA;
    eng::Ref<::shuju> sj;
    float time = 0.0f;
    bool kaiguan = true;
};

class huojiaNPC : public BaseBehavior {
public:
    static inline const char* const kPieceTag = "zhishijia";
    static inline const char* const kHolderTag = "zhishiHJ";

    eng::Ref<eng::GameObject> HJ;
    eng::Ref<eng::PathCurve> mubiao1;
    eng::Ref<eng::PathCurve> mubiao2;
    eng::Ref<eng::PathMover> NPC;
    int zhuangtai = 0;

    // A rack is taken on: the porter shows it and leaves along the first path; at a rack holder that shows
    // no rack it sets the rack down and leaves along the second.
    void OnTriggerStay(eng::Collider* other) override;
};
