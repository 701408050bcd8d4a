#pragma once
// Small scene and collection helpers that screens and stations share.

#include <optional>
#include <stack>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/platform/json_binding.h"
#include "engine/platform/log.h"

class Utility {
public:
    // The object's T, added when it has none. Null (logged) for a missing object.
    template <typename T>
    static T* GetOrAddCompoment(eng::GameObject* go) {
        if (!go) {
            eng::Log::Error("Utility.GetOrAddCompoment: no object");
            return nullptr;
        }
        return go->GetOrAddComponent<T>();
    }
    template <typename T>
    static T* GetOrAddCompoment(eng::Transform* transform) {
        return GetOrAddCompoment<T>(transform ? transform->gameObject() : nullptr);
    }

    // Makes child a child of parent at `index` among its siblings, the index kept within 0 and the parent's
    // child count before the move (so a large index puts it last).
    static void SetChild(eng::Transform* parent, eng::Transform* child, int index);
    static void SetChild(eng::GameObject* parent, eng::GameObject* child, int index);
    static void SetChild(eng::Transform* parent, eng::GameObject* child, int index);
    static void SetChild(eng::GameObject* parent, eng::Transform* child, int index);

    // Depth-first search for a descendant by name: the parent's own children first, then into each child in
    // turn (first to last when frontToback, else last to first), the same way at every level.
    static eng::Transform* FindTarget(eng::Transform* parent, std::string_view name, bool frontToback);

    // The vector turned about the axis by degrees.
    static eng::Vector3 Rotate(eng::Vector3 v, eng::Vector3 axis, float degrees);

    // Removes the topmost element equal to target; the ones above it go back in their order. Nothing
    // (logged, stack unchanged) when the target is not there.
    template <typename T>
    static std::optional<T> PopStack(std::stack<T>& stack, const T& target) {
        std::vector<T> above;
        while (!stack.empty() && !(stack.top() == target)) {
            above.push_back(std::move(stack.top()));
            stack.pop();
        }
        std::optional<T> found;
        if (stack.empty()) {
            eng::Log::Error("Utility.PopStack: target not in the stack");
        } else {
            found = std::move(stack.top());
            stack.pop();
        }
        for (auto it = above.rbegin(); it != above.rend(); ++it) stack.push(std::move(*it));
        return found;
    }

    // Removes the element with exactly index + 1 elements below it (-1 is the bottom one); the ones above go
    // back in their order. Nothing (logged, stack unchanged) for an index outside the stack.
    template <typename T>
    static std::optional<T> PopStackAt(std::stack<T>& stack, int index) {
        long long below = static_cast<long long>(index) + 1;
        if (below < 0 || below >= static_cast<long long>(stack.size())) {
            eng::Log::Error("Utility.PopStackAt: index outside the stack");
            return std::nullopt;
        }
        std::vector<T> above;
        while (static_cast<long long>(stack.size()) > below + 1) {
            above.push_back(std::move(stack.top()));
            stack.pop();
        }
        std::optional<T> found = std::move(stack.top());
        stack.pop();
        for (auto it = above.rbegin(); it != above.rend(); ++it) stack.push(std::move(*it));
        return found;
    }

    // Position of the topmost element equal to target, counted from the top (0); -1 when absent.
    template <typename T>
    static int StackIndexOf(std::stack<T> stack, const T& target) {
        if (stack.empty()) eng::Log::Info("stack is exit target!!");
        for (int i = 0; !stack.empty(); ++i, stack.pop())
            if (stack.top() == target) return i;
        return -1;
    }

    // A new TOut whose fields take the values of the input's fields of the same name; the others keep their
    // initial values. Both types are JSON records, so the copy goes through the JSON form; a same-named field
    // of another type keeps its initial value (logged). The unit that calls it includes
    // engine/platform/json.h.
    template <typename TIn, typename TOut>
    static TOut TransReflection(const TIn& input) {
        std::optional<TOut> output = eng::JsonIo<TOut>::ReadFrom(input, "Utility.TransReflection");
        return output ? std::move(*output) : TOut{};
    }

    // The first key, in the map's order, whose value equals `value`.
    template <typename Map>
    static bool TryGetKey(const Map& dict, const typename Map::mapped_type& value,
                          typename Map::key_type& key) {
        for (const auto& [k, v] : dict) {
            if (v == value) {
                key = k;
                return true;
            }
        }
        return false;
    }

    // Every key whose value equals `value`, in the map's order.
    template <typename Map>
    static bool TryGetKeys(const Map& dict, const typename Map::mapped_type& value,
                           std::vector<typename Map::key_type>& keys) {
        keys.clear();
        for (const auto& [k, v] : dict)
            if (v == value) keys.push_back(k);
        return !keys.empty();
    }
};
