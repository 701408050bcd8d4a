#pragma once
// A listener list for interface events (onClick, onValueChanged, ...).
//
//   button->onClick.AddListener([this] { ClosePanel(); });
//   auto id = slider->onValueChanged.AddListener([](float v) { ... });
//   slider->onValueChanged.RemoveListener(id);
//
// Listeners run in the order they were added. A listener may add or remove listeners while the event runs:
// removed ones that have not run yet are skipped, added ones run from the next Invoke on.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

using ListenerId = std::uint64_t;

template <typename... Args>
class UIEvent {
public:
    using Callback = std::function<void(Args...)>;

    ListenerId AddListener(Callback callback) {
        if (!callback) return 0;
        ListenerId id = ++nextId_;
        entries_.push_back({id, std::move(callback), false});
        return id;
    }

    void RemoveListener(ListenerId id) {
        for (Entry& e : entries_)
            if (e.id == id) e.removed = true;
        Compact();
    }

    void RemoveAllListeners() {
        for (Entry& e : entries_) e.removed = true;
        Compact();
    }

    int GetListenerCount() const {
        int n = 0;
        for (const Entry& e : entries_)
            if (!e.removed) ++n;
        return n;
    }

    void Invoke(Args... args) {
        // Unwinds on a throwing listener too, or removed entries would never be dropped again.
        struct Depth {
            UIEvent& event;
            explicit Depth(UIEvent& e) : event(e) { ++event.depth_; }
            ~Depth() {
                --event.depth_;
                event.Compact();
            }
        } depth(*this);
        std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (entries_[i].removed) continue;
            // A copy: the listener may remove itself, which must not destroy the function while it runs.
            Callback callback = entries_[i].callback;
            callback(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Callback callback;
        bool removed;
    };

    void Compact() {
        if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    ListenerId nextId_ = 0;
    int depth_ = 0;
};

}  // namespace eng
