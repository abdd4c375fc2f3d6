#pragma once
// A stack of bounded capacity in a ring buffer that forgets its oldest items when it is full.
// One slot always stays free, so a full ring and an empty one can be told apart.
#include <optional>
#include <vector>

#include "engine/core/Log.h"

template <class T>
class RoundStack {
public:
    // A capacity below 1 is logged ("Capacity need to be at least 1") and taken as 1.
    explicit RoundStack(int capacity) {
        if (capacity < 1) {
            eng::Log::error("Capacity need to be at least 1");
            capacity = 1;
        }
        items.resize(static_cast<size_t>(capacity) + 1);
    }

    int Count() const {
        int c = top - bottom - 1;
        return c < 0 ? c + static_cast<int>(items.size()) : c;
    }
    int Capacity() const { return static_cast<int>(items.size()) - 1; }
    bool IsFull() const { return top == bottom; }

    void Push(T item) {
        if (IsFull()) bottom = Next(bottom);
        top = Next(top);
        items[top] = std::move(item);
    }
    // Nothing (logged as "Cannot pop from emtpy stack") when the stack is empty.
    std::optional<T> Pop() {
        if (Count() <= 0) {
            eng::Log::error("Cannot pop from emtpy stack");
            return std::nullopt;
        }
        std::optional<T> item = std::move(items[top]);
        items[top] = T{};
        top = Previous(top);
        return item;
    }
    // The newest item; a default item when nothing was pushed.
    const T& Peek() const { return items[top]; }
    void Clear() {
        if (Count() <= 0) return;
        for (auto& i : items) i = T{};
        top = 1;
        bottom = 0;
    }

private:
    int Next(int i) const { return (i + 1) % static_cast<int>(items.size()); }
    int Previous(int i) const {
        return (i - 1 + static_cast<int>(items.size())) % static_cast<int>(items.size());
    }

    std::vector<T> items;
    int top = 1;
    int bottom = 0;
};
