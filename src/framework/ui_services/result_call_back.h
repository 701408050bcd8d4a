#pragma once
// A combinable callback that returns a value: every combined part runs, in the order it was added, and the
// result is that of the part added last. An empty one holds no part.

#include <functional>
#include <utility>
#include <vector>

template <typename T>
class ResultCallBack {
public:
    using Part = std::function<T()>;

    ResultCallBack() = default;
    ResultCallBack(Part part) { Add(std::move(part)); }

    // An empty part is ignored.
    void Add(Part part) {
        if (part) parts_.push_back(std::move(part));
    }
    void Add(const ResultCallBack& other) {
        parts_.insert(parts_.end(), other.parts_.begin(), other.parts_.end());
    }
    ResultCallBack& operator+=(Part part) {
        Add(std::move(part));
        return *this;
    }
    ResultCallBack& operator+=(const ResultCallBack& other) {
        Add(other);
        return *this;
    }

    explicit operator bool() const { return !parts_.empty(); }
    std::size_t size() const { return parts_.size(); }
    void Clear() { parts_.clear(); }

    // Runs every part; a value-initialised T when there is none. Parts added while it runs wait for the
    // next call.
    T Invoke() const {
        T result{};
        const std::vector<Part> parts = parts_;
        for (const Part& part : parts) result = part();
        return result;
    }
    T operator()() const { return Invoke(); }

private:
    std::vector<Part> parts_;
};
