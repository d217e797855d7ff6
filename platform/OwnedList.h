#pragma once
// A list that owns its items: the model's collections are all of this shape.
#include <concepts>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Exception.h"

namespace quorlen::platform {

template <typename T>
class OwnedList {
public:
    OwnedList() = default;
    OwnedList(const OwnedList& other) { Assign(other); }
    OwnedList& operator=(const OwnedList& other) {
        Assign(other);
        return *this;
    }
    OwnedList(OwnedList&&) noexcept = default;
    OwnedList& operator=(OwnedList&&) noexcept = default;

    // Creates, appends and returns a new item.
    T& New() {
        items_.push_back(std::make_unique<T>());
        return *items_.back();
    }

    // The same as New: the name the document models give it.
    T& Add() { return New(); }

    // Takes ownership of an item and returns it.
    T& Add(std::unique_ptr<T> item) {
        items_.push_back(std::move(item));
        return *items_.back();
    }

    T& Items(int index) { return *items_[Checked(index)]; }
    const T& Items(int index) const { return *items_[Checked(index)]; }
    T& operator[](int index) { return Items(index); }
    const T& operator[](int index) const { return Items(index); }

    // Replaces the item at index, freeing the old one; installing the item
    // already there is a no-op (the list keeps its single owner).
    void SetItem(int index, std::unique_ptr<T> item) {
        auto& slot = items_[Checked(index)];
        if (slot == item) {
            (void)item.release();
            return;
        }
        slot = std::move(item);
    }

    // Removes and frees the item at index.
    void Delete(int index) { items_.erase(items_.begin() + Checked(index)); }

    // Hands the item at index to the caller, removing it from the list.
    std::unique_ptr<T> Extract(int index) {
        const auto i = Checked(index);
        auto item = std::move(items_[i]);
        items_.erase(items_.begin() + i);
        return item;
    }

    // Same count and equal items in the same order.
    bool operator==(const OwnedList& other) const
        requires std::equality_comparable<T>
    {
        if (Count() != other.Count()) return false;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (!(*items_[i] == *other.items_[i])) return false;
        return true;
    }

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    void Clear() { items_.clear(); }

    // Deep copy; copying a list onto itself keeps it as it is.
    void Assign(const OwnedList& other) {
        if (&other == this) return;
        std::vector<std::unique_ptr<T>> copy;
        copy.reserve(other.items_.size());
        for (const auto& item : other.items_) copy.push_back(std::make_unique<T>(*item));
        items_ = std::move(copy);
    }

    auto begin() { return Iterator<T, typename Store::iterator>{items_.begin()}; }
    auto end() { return Iterator<T, typename Store::iterator>{items_.end()}; }
    auto begin() const { return Iterator<const T, typename Store::const_iterator>{items_.begin()}; }
    auto end() const { return Iterator<const T, typename Store::const_iterator>{items_.end()}; }

private:
    using Store = std::vector<std::unique_ptr<T>>;

    template <typename V, typename It>
    struct Iterator {
        It it;
        V& operator*() const { return **it; }
        V* operator->() const { return it->get(); }
        Iterator& operator++() {
            ++it;
            return *this;
        }
        bool operator==(const Iterator& other) const { return it == other.it; }
    };

    std::size_t Checked(int index) const {
        if (index < 0 || index >= Count()) throw ERangeError();
        return static_cast<std::size_t>(index);
    }

    Store items_;
};

}  // namespace quorlen::platform
