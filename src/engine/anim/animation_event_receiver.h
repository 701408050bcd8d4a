#pragma once
// A component that answers animation events by name. The animator of the same object calls every handler
// registered under the event's function name, on every receiver of the object, in component order.
//
//   class diaoji2 : public eng::Behaviour, public eng::AnimationEventReceiver {
//       void Awake() override { OnAnimationEvent("TakeStep_1", [this] { crane->TakeStep_1(); }); }
//   };

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace eng {

class AnimationEventReceiver {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    virtual ~AnimationEventReceiver() = default;

    // A second handler under the same name runs after the first.
    void OnAnimationEvent(std::string functionName, Handler handler) {
        handlers_.push_back({std::move(functionName), std::move(handler)});
    }
    void OnAnimationEvent(std::string functionName, std::function<void()> handler) {
        OnAnimationEvent(std::move(functionName), [h = std::move(handler)](const AnimationEvent&) { h(); });
    }
    void RemoveAnimationEventHandlers(std::string_view functionName) {
        std::erase_if(handlers_, [functionName](const Entry& e) { return e.name == functionName; });
    }

    // Runs the handlers of the event's name; false when there is none.
    bool ReceiveAnimationEvent(const AnimationEvent& event) {
        bool handled = false;
        // By index: a handler may register another.
        for (size_t i = 0; i < handlers_.size(); ++i) {
            if (handlers_[i].name != event.functionName) continue;
            Handler run = handlers_[i].handler;
            run(event);
            handled = true;
        }
        return handled;
    }

private:
    struct Entry {
        std::string name;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

}  // namespace eng
