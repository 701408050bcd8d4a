#pragma once
// The contracts of the logic root: per-frame leaves, events and their listeners.

#include <any>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// A leaf of the logic root: called in the steps it was attached for.
class ILogic {
public:
    virtual ~ILogic() = default;
    virtual void OnFixedUpdate() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnLateUpdate() = 0;
};

// The argument array of an event: values of any type, or no array at all (null, which an empty array is
// not). Copies share one array, so a queued event costs no copy of its arguments.
//
//   root->SendEvent(GameEventKey::ChangeWorld, {worldTag});
//   if (const int* tag = paramList.Get<int>(0)) ...
class EventParams {
public:
    EventParams() = default;
    EventParams(std::nullptr_t) {}
    EventParams(std::initializer_list<std::any> values)
        : values_(std::make_shared<const std::vector<std::any>>(values)) {}
    explicit EventParams(std::vector<std::any> values)
        : values_(std::make_shared<const std::vector<std::any>>(std::move(values))) {}

    bool IsNull() const { return !values_; }
    std::size_t size() const { return values_ ? values_->size() : 0; }
    bool empty() const { return size() == 0; }

    // An empty value past the end (or for a null array).
    const std::any& operator[](std::size_t index) const {
        static const std::any none;
        return index < size() ? (*values_)[index] : none;
    }
    // The value at `index` when it is a T; null past the end or for a value of another type.
    template <typename T>
    const T* Get(std::size_t index) const {
        return std::any_cast<T>(&(*this)[index]);
    }

private:
    std::shared_ptr<const std::vector<std::any>> values_;
};

class IEvent {
public:
    virtual ~IEvent() = default;
    virtual uint32_t GetKey() const = 0;
    virtual const std::any& GetParam1() const = 0;
    virtual const std::any& GetParam2() const = 0;
    virtual const EventParams& GetParamList() const = 0;
};

class IEventListener {
public:
    virtual ~IEventListener() = default;
    // True when handled; false reports an error in the log and dispatch goes on.
    virtual bool HandleEvent(uint32_t key, const EventParams& paramList) = 0;
    // Order among the listeners of one key, higher first.
    virtual int GetListenerPriority(uint32_t eventKey) {
        (void)eventKey;
        return 0;
    }
};

class _GameEventMsg : public IEvent {
public:
    _GameEventMsg(uint32_t key, std::any param1, std::any param2)
        : key(key), param1(std::move(param1)), param2(std::move(param2)) {}
    _GameEventMsg(uint32_t key, EventParams paramList) : key(key), paramList(std::move(paramList)) {}

    uint32_t GetKey() const override { return key; }
    const std::any& GetParam1() const override { return param1; }
    const std::any& GetParam2() const override { return param2; }
    const EventParams& GetParamList() const override { return paramList; }

    uint32_t key = 0;
    std::any param1;
    std::any param2;
    EventParams paramList;
};
