/*
 * Gives each Object a slot in a process-wide handle table for its lifetime, and makes compiler
 * type names readable. While the object exists, its slot holds its pointer and its generation; the
 * destructor empties the slot and moves the generation on. Freed slots are linked through nextFree
 * and reused last-freed first.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace eng {
namespace detail {
namespace {

struct HandleTable {
    std::vector<HandleSlot> slots;
    std::uint32_t freeHead = 0;  // 0: none free (slot 0 is reserved)

    HandleTable() {
        slots.reserve(1024);
        slots.push_back(g_reservedSlot);
        g_handleSlots = slots.data();
    }
};

// Built on first use, so it is ready even for an Object constructed during static initialization.
HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

void AcquireHandle(Object* object, std::uint32_t& slot, std::uint32_t& generation) {
    HandleTable& table = Table();
    if (table.freeHead != 0) {
        slot = table.freeHead;
        table.freeHead = table.slots[slot].nextFree;
    } else {
        slot = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back(HandleSlot{nullptr, 1, 0});
        // push_back may move the array, and handles read it through this pointer, so it must be
        // refreshed here.
        g_handleSlots = table.slots.data();
    }
    HandleSlot& entry = table.slots[slot];
    entry.object = object;
    entry.nextFree = 0;
    generation = entry.generation;
}

void ReleaseHandle(std::uint32_t slot) {
    if (slot == 0) return;
    HandleTable& table = Table();
    HandleSlot& entry = table.slots[slot];
    entry.object = nullptr;
    // Generation 0 belongs to the empty handle; skip it when the counter wraps.
    if (++entry.generation == 0) entry.generation = 1;
    entry.nextFree = table.freeHead;
    table.freeHead = slot;
}

}  // namespace detail

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, which is why the deleter is std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) return demangled.get();
    return type.name();
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = TypeName(type);
    // Cut namespaces but not the "::" inside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // For "a::B<c::D>" only the first "::" is at depth 0, so start becomes 3 and "B<c::D>"
        // remains.
        if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

Object::Object() {
    detail::AcquireHandle(this, slot_, generation_);
    instanceId_ = Engine::NextInstanceId();
}

Object::~Object() {
    detail::ReleaseHandle(slot_);
}

}  // namespace eng
