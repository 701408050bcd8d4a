#pragma once
// A listener list whose entries may be bound to the scene object that added them: a listener whose owner has
// been destroyed is dropped instead of called. Each Add returns an id for Remove (unique across all lists),
// so the same callable added twice runs twice and is removed one entry at a time. Main thread only.
//
//   ListenerId id = cell->pathEvent02.Add(this, [this](const std::any& v) { AddGoods(v); });
//   cell->pathEvent02.Remove(id);
//
// Listeners run in the order they were added. One added while the list runs first hears the next Invoke;
// one removed while it runs is skipped if it has not run yet.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

using ListenerId = std::uint64_t;

namespace owned_event_detail {
// One counter for every list, so that an id names one listener even where several lists share a remover.
inline ListenerId g_lastId = 0;
}  // namespace owned_event_detail

template <typename... Args>
class OwnedEvent {
public:
    using Callback = std::function<void(Args...)>;

    // A null owner binds the listener to nothing: it lasts as long as the list. 0 for an empty callback.
    ListenerId Add(const eng::Object* owner, Callback callback) {
        if (!callback) return 0;
        Entry entry;
        entry.id = ++owned_event_detail::g_lastId;
        entry.callback = std::move(callback);
        if (owner) {
            entry.owner = eng::Ref<eng::Object>(const_cast<eng::Object*>(owner));
            entry.bound = true;
        }
        entries_.push_back(std::move(entry));
        return entries_.back().id;
    }

    // An id that is not listed changes nothing.
    void Remove(ListenerId id) {
        for (Entry& entry : entries_)
            if (entry.id == id) entry.removed = true;
        Compact();
    }
    // Every listener the owner added.
    void RemoveOwner(const eng::Object* owner) {
        for (Entry& entry : entries_)
            if (entry.bound && entry.owner.get() == owner) entry.removed = true;
        Compact();
    }
    void Clear() {
        for (Entry& entry : entries_) entry.removed = true;
        Compact();
    }

    // Listeners that would run now.
    std::size_t Count() const {
        std::size_t count = 0;
        for (const Entry& entry : entries_)
            if (Callable(entry)) ++count;
        return count;
    }
    bool HasListeners() const { return Count() > 0; }
    // Entries the list still holds, those of gone owners included until the next Invoke drops them.
    std::size_t Held() const { return entries_.size(); }

    void Invoke(Args... args) {
        struct Depth {
            OwnedEvent& event;
            explicit Depth(OwnedEvent& e) : event(e) { ++event.depth_; }
            ~Depth() {
                --event.depth_;
                event.Compact();
            }
        } depth(*this);
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (!Callable(entries_[i])) {
                entries_[i].removed = true;
                continue;
            }
            // A copy: the listener may remove itself, which must not destroy the function while it runs.
            Callback callback = entries_[i].callback;
            callback(args...);
        }
    }

private:
    struct Entry {
        ListenerId id = 0;
        Callback callback;
        eng::Ref<eng::Object> owner;
        bool bound = false;
        bool removed = false;
    };

    static bool Callable(const Entry& entry) {
        if (entry.removed) return false;
        if (!entry.bound) return true;
        const eng::Object* owner = entry.owner.get();
        return owner && owner->alive();
    }

    void Compact() {
        if (depth_ == 0) std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
    }

    std::vector<Entry> entries_;
    int depth_ = 0;
};
