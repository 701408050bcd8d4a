#pragma once
// The tip on the task panel's open button: the mission to work on (status 1), a mission to claim (2), the
// batch reward to claim (3); status 4 (no batch left) hides it.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"

namespace eng {
class Image;
class Sprite;
class Text;
}  // namespace eng

class TaskTips : public BaseBehavior {
public:
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Image> tipsBg;
    eng::Ref<eng::Text> taskDes;
    // Indexed by status minus 1.
    std::vector<const eng::Sprite*> bgIcons;
    std::vector<const eng::Sprite*> bgSprites;
    // The last text key shown.
    std::string NowDesc;

    void UpdateStatus(int status, const std::string& des);
};
