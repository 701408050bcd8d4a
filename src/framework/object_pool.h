#pragma once
// Plain pools of ordinary objects. Elements are shared handles, so "the same element" means the same
// object, as a caller that keeps a handle after releasing it would expect.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/log.h"

template <typename T>
class ObjectPool {
public:
    using Element = std::shared_ptr<T>;
    using Callback = std::function<void(T&)>;
    using CreateFunction = std::function<Element()>;

    ObjectPool(Callback onGetCallback, Callback onReleaseCallback)
        : m_cOnGetCallback(std::move(onGetCallback)), m_cOnReleaseCallback(std::move(onReleaseCallback)) {}

    int CountAll() const { return m_iCountAll; }
    int CountInactive() const { return static_cast<int>(m_vStack.size()); }
    int CountActive() const { return CountAll() - CountInactive(); }

    // The most recently released element, else a new one.
    Element Get() {
        Element element;
        if (m_vStack.empty()) {
            element = m_cOnCreateCallBack ? m_cOnCreateCallBack() : std::make_shared<T>();
            ++m_iCountAll;
        } else {
            element = std::move(m_vStack.back());
            m_vStack.pop_back();
        }
        if (m_cOnGetCallback && element) m_cOnGetCallback(*element);
        return element;
    }

    // An element that is idle already is refused (logged): pushed twice it would be handed out twice.
    void Release(Element element) {
        if (!element) return;
        if (std::find(m_vStack.begin(), m_vStack.end(), element) != m_vStack.end()) {
            eng::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_cOnReleaseCallback) m_cOnReleaseCallback(*element);
        m_vStack.push_back(std::move(element));
    }

protected:
    std::vector<Element> m_vStack;  // idle elements, top at the back
    Callback m_cOnGetCallback;
    Callback m_cOnReleaseCallback;
    CreateFunction m_cOnCreateCallBack;
    int m_iCountAll = 0;
};

// Pooled lists, emptied when handed back.
template <typename T>
class ListPool {
public:
    static std::shared_ptr<std::vector<T>> Get() { return Pool().Get(); }
    static void Release(std::shared_ptr<std::vector<T>> toRelease) { Pool().Release(std::move(toRelease)); }

private:
    static ObjectPool<std::vector<T>>& Pool() { return m_lstPool; }
    static inline ObjectPool<std::vector<T>> m_lstPool{nullptr, [](std::vector<T>& list) { list.clear(); }};
};
