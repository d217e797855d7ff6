#pragma once
// The shapes every class of the NF-e document model shares. Groups are plain
// values that own their sub-groups and lists by value, so a copy is always a
// deep copy and no two documents ever share an object.
#include <memory>
#include <utility>

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/OwnedList.h"

namespace quorlen::nfe {

// Money, rates and most quantities; dates as days since 30/12/1899.
using platform::Currency;
using platform::TDateTime;

// Gives a group its Assign: copy every field of the source, sub-groups and
// lists included. Copying a group onto itself leaves it as it is.
template <typename T>
class Assignable {
public:
    void Assign(const T& source) { static_cast<T&>(*this) = source; }
    bool operator==(const Assignable&) const = default;
};

// An owning list of model items with the operations the document layers use.
// Items are reached by zero-based index; an index outside [0, Count) raises
// platform::ERangeError and changes nothing.
template <typename T>
class ModelList : public platform::OwnedList<T> {
    using Base = platform::OwnedList<T>;

public:
    using Base::Add;
    // Same as New: creates, appends and returns an item with the item's defaults.
    T& Add() { return this->New(); }

    T& GetItem(int index) { return this->Items(index); }
    const T& GetItem(int index) const { return this->Items(index); }

    // Puts value (an item, never empty) at index; the list frees the item it
    // replaces and owns value from then on. Putting back the item already at
    // index changes nothing.
    void SetItem(int index, std::unique_ptr<T> value) {
        T* current = &this->Items(index);
        if (value.get() == current) {
            // The list already owns it: dropping the second owner avoids a double free.
            static_cast<void>(value.release());
            return;
        }
        Base::SetItem(index, std::move(value));
    }

    bool operator==(const ModelList& other) const {
        if (this->Count() != other.Count()) return false;
        for (int i = 0; i < this->Count(); ++i)
            if (!(this->Items(i) == other.Items(i))) return false;
        return true;
    }
};

// A list whose owner lets callers install another list object in its place.
// Installing hands the new list to the owner and frees the one it replaces;
// installing the list already there, or no list, keeps a valid list in place.
// Copying the owner copies the contents into the owner's own list object.
//
// The list object is made when it is first reached through a non-const
// owner: most items of a document carry none of these lists, and an item
// that was never given one costs no allocation. Through a const owner a list
// never made reads as an empty one.
template <typename L>
class ReplaceableList {
public:
    ReplaceableList() = default;
    ReplaceableList(const ReplaceableList& other) : list_(other.Blank() ? nullptr : std::make_unique<L>(*other)) {}
    ReplaceableList& operator=(const ReplaceableList& other) {
        if (list_) list_->Assign(*other);
        else if (!other.Blank()) list_ = std::make_unique<L>(*other);
        return *this;
    }

    L& operator*() { return Own(); }
    const L& operator*() const { return list_ ? *list_ : None(); }
    L* operator->() { return &Own(); }
    const L* operator->() const { return &**this; }

    void Install(std::unique_ptr<L> list) {
        if (list.get() == list_.get()) {
            static_cast<void>(list.release());
            return;
        }
        list_ = std::move(list);
    }

    bool operator==(const ReplaceableList& other) const { return **this == *other; }

private:
    L& Own() {
        if (!list_) list_ = std::make_unique<L>();
        return *list_;
    }
    bool Blank() const { return (**this).Count() == 0; }
    static const L& None() {
        static const L none;
        return none;
    }

    std::unique_ptr<L> list_;
};

}  // namespace quorlen::nfe
