#pragma once
// eng::Ref<T>: a weak handle to a scene object or component. It reads as absent (null) once its object has
// been destroyed, wherever it is kept. A dereference is one table read and a generation compare.
//
//   eng::Ref<MilkTruck> truck = go->GetComponent<MilkTruck>();
//   if (truck) truck->SpeedFast();        // false once the truck's object is gone
//
// Two handles are equal when they were made from the same object (so a handle stays a stable map key after
// its object dies); every absent handle equals nullptr.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/object.h"

namespace eng {

template <typename T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    // From a live object (T may also be an interface that a component implements).
    Ref(T* object) { Bind(object); }

    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : pointer_(other.pointer_), slot_(other.slot_), generation_(other.generation_) {}

    T* get() const {
        const detail::HandleSlot& entry = detail::g_handleSlots[slot_];
        return entry.generation == generation_ ? pointer_ : nullptr;
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    void reset() { *this = Ref(); }

    // A handle to the same object seen as U (dynamic_cast), absent when it is not a U.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    template <typename U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.slot_ == b.handleSlot() && a.generation_ == b.handleGeneration();
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, T* b) { return a.get() == b; }

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }

private:
    template <typename U>
    friend class Ref;

    void Bind(T* object) {
        if (!object) return;
        const Object* base;
        if constexpr (std::is_base_of_v<Object, T>) {
            base = object;
        } else {
            base = dynamic_cast<const Object*>(object);
            if (!base) return;
        }
        pointer_ = object;
        slot_ = base->handleSlot();
        generation_ = base->handleGeneration();
    }

    T* pointer_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace eng

template <typename T>
struct std::hash<eng::Ref<T>> {
    std::size_t operator()(const eng::Ref<T>& ref) const noexcept {
        return std::hash<std::uint64_t>()((std::uint64_t{ref.handleSlot()} << 32) | ref.handleGeneration());
    }
};
