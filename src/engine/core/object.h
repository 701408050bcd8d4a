#pragma once
// The base of everything that lives in a scene: a stable instance id, a name, and a handle slot that lets
// eng::Ref<T> tell "destroyed" from "there" with one array read.

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace eng {

class Object;

namespace detail {

// One entry of the handle table. A slot's generation moves on when its object dies, so every handle made
// earlier stops matching. The table is process-wide on purpose: a handle kept in a static field outlives the
// engine (and the test) that made its object, and must still read as absent rather than dangle.
struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
    std::uint32_t nextFree = 0;
};

// Slot 0 is never handed out; a default handle (slot 0, generation 0) never matches it.
inline HandleSlot g_reservedSlot{nullptr, 1, 0};
inline HandleSlot* g_handleSlots = &g_reservedSlot;

void AcquireHandle(Object* object, std::uint32_t& slot, std::uint32_t& generation);
void ReleaseHandle(std::uint32_t slot);

}  // namespace detail

// Readable C++ type name ("MainMgr", "eng::Transform") for logs and object names.
std::string TypeName(const std::type_info& type);
template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}
// Without namespaces ("eng::Transform" -> "Transform").
std::string ShortTypeName(const std::type_info& type);

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique among the objects of one engine; never reused while the engine runs.
    int GetInstanceID() const { return instanceId_; }

    // A component's name is its object's name.
    virtual const std::string& name() const = 0;
    virtual void SetName(std::string name) = 0;

    // False from the moment its destruction begins (end of frame, scene unload); the memory goes right after.
    bool alive() const { return !destroying_; }
    // Destroy() was called and the object waits for the end of the frame (or its delay).
    bool destroyRequested() const { return destroyRequested_; }

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }

protected:
    Object();

private:
    friend class Engine;
    friend class World;

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    int instanceId_ = 0;
    bool destroying_ = false;
    bool destroyRequested_ = false;
};

}  // namespace eng
