#pragma once
// A list that owns its items: the model's collections are all of this shape.
#include <concepts>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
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
    OwnedList(OwnedList&& other) noexcept : items_(std::move(other.items_)), count_(std::exchange(other.count_, 0)) {}
    OwnedList& operator=(OwnedList&& other) noexcept {
        if (&other != this) {
            items_ = std::move(other.items_);
            count_ = std::exchange(other.count_, 0);
        }
        return *this;
    }

    // Creates, appends and returns a new item. A spare left by Clear is made
    // anew in its own place, so that a list filled again and again allocates
    // only for items it never had: destroyed and constructed as a new item
    // is, it keeps nothing of what it held.
    T& New() {
        if constexpr (kReusesItems) {
            if (count_ < items_.size()) return Renew();
        }
        return Add(std::make_unique<T>());
    }

    // The same as New: the name the document models give it.
    T& Add() { return New(); }

    // Takes ownership of an item and returns it.
    T& Add(std::unique_ptr<T> item) {
        items_.push_back(std::move(item));
        // The spares stay behind the live items.
        std::swap(items_[count_], items_.back());
        return *items_[count_++];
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
    void Delete(int index) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Checked(index)));
        --count_;
    }

    // Hands the item at index to the caller, removing it from the list.
    std::unique_ptr<T> Extract(int index) {
        const auto i = Checked(index);
        auto item = std::move(items_[i]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        --count_;
        return item;
    }

    // Same count and equal items in the same order.
    bool operator==(const OwnedList& other) const
        requires std::equality_comparable<T>
    {
        if (Count() != other.Count()) return false;
        for (std::size_t i = 0; i < count_; ++i)
            if (!(*items_[i] == *other.items_[i])) return false;
        return true;
    }

    int Count() const { return static_cast<int>(count_); }
    bool Empty() const { return count_ == 0; }
    // Empties the list. Items that New can make anew in their place stay as
    // spares for it to hand back, and go with the list; others are freed.
    void Clear() noexcept {
        if constexpr (!kReusesItems) items_.clear();
        count_ = 0;
    }

    // Deep copy of the items, never of the spares; copying a list onto itself
    // keeps it as it is.
    void Assign(const OwnedList& other) {
        if (&other == this) return;
        Store copy;
        copy.reserve(other.count_);
        for (const T& item : other) copy.push_back(std::make_unique<T>(item));
        items_ = std::move(copy);
        count_ = other.count_;
    }

    auto begin() { return Iterator<T, typename Store::iterator>{items_.begin()}; }
    auto end() { return Iterator<T, typename Store::iterator>{LiveEnd(items_)}; }
    auto begin() const { return Iterator<const T, typename Store::const_iterator>{items_.begin()}; }
    auto end() const { return Iterator<const T, typename Store::const_iterator>{LiveEnd(items_)}; }

private:
    using Store = std::vector<std::unique_ptr<T>>;

    // A spare is made anew only when it is sure to be a T (an item of a class
    // with virtual members may have come in through Add as one of a derived
    // class) and its storage is the global allocator's, which Renew may have
    // to give back by hand.
    static constexpr bool kReusesItems =
        std::is_nothrow_destructible_v<T> && !std::is_polymorphic_v<T> && !requires(std::size_t size) {
        T::operator new(size);
    };

    // The first spare, destroyed and constructed again where it is: a batch
    // filled again reuses memory still warm, where freeing every item at once
    // and allocating them anew walked cold memory twice. A constructor that
    // throws leaves only storage behind, which goes back as the new-expression
    // that made the spare took it.
    T& Renew() {
        T* item = items_[count_].get();
        std::destroy_at(item);
        try {
            std::construct_at(item);
        } catch (...) {
            (void)items_[count_].release();
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(count_));
            if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
                ::operator delete(static_cast<void*>(item), std::align_val_t(alignof(T)));
            else ::operator delete(static_cast<void*>(item));
            throw;
        }
        ++count_;
        return *item;
    }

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

    template <typename S>
    auto LiveEnd(S& store) const {
        return store.begin() + static_cast<std::ptrdiff_t>(count_);
    }

    std::size_t Checked(int index) const {
        if (index < 0 || index >= Count()) throw ERangeError();
        return static_cast<std::size_t>(index);
    }

    Store items_;
    // The live items lead the store; the rest are spares.
    std::size_t count_ = 0;
};

}  // namespace quorlen::platform
