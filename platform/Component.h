#pragma once
// The component base of the utility units: an object created with an optional
// owner. Parts are owned in C++ terms (members, std::unique_ptr); the owner
// recorded here says which component a part belongs to, not who frees it.
//
// Components that refer to components they do not own (a mail component, an
// integrator, a printer) keep those references through free notification:
// once two components are linked, whichever is destroyed first tells the
// other, so that no reference outlives its target. ComponentLink below is the
// reference that does it for one property:
//
//   class TRelatorio : public TDAZoComponent {
//       ComponentLink<TDAZoMail> FMail{*this};
//   protected:
//       void Notification(TDAZoComponent* AComponent) override { FMail.Release(AComponent); }
//   };
#include <type_traits>
#include <vector>

namespace quorlen::platform {

class TDAZoComponent {
public:
    explicit TDAZoComponent(TDAZoComponent* owner = nullptr) : owner_(owner) {}
    // Tells every linked component that this one is going.
    virtual ~TDAZoComponent();

    TDAZoComponent(const TDAZoComponent&) = delete;
    TDAZoComponent& operator=(const TDAZoComponent&) = delete;

    TDAZoComponent* Owner() const { return owner_; }

    // Links this component and AComponent both ways: whichever is destroyed
    // first calls the other's Notification. Each call adds one link, so two
    // references between the same pair are kept apart; nullptr and the
    // component itself are ignored.
    void FreeNotification(TDAZoComponent* AComponent);
    // Takes back one link made by FreeNotification, on both sides.
    void RemoveFreeNotification(TDAZoComponent* AComponent);

protected:
    // AComponent, linked to this one, is being destroyed: drop every reference
    // to it. Its destructor is running, so its address is all that may be used.
    virtual void Notification(TDAZoComponent* AComponent);

private:
    TDAZoComponent* owner_;
    // One entry per link; a component may stand more than once.
    std::vector<TDAZoComponent*> links_;
};

// A reference from one component (the holder) to another that it does not
// own. Setting it links the two; the holder's Notification hands the going
// component to Release, which empties the reference when it was the target.
template <class T>
class ComponentLink {
    static_assert(std::is_base_of_v<TDAZoComponent, T>, "a link refers to a component");

public:
    explicit ComponentLink(TDAZoComponent& holder) : holder_(holder) {}
    ~ComponentLink() { Set(nullptr); }
    ComponentLink(const ComponentLink&) = delete;
    ComponentLink& operator=(const ComponentLink&) = delete;

    T* Get() const { return target_; }

    void Set(T* value) {
        if (value == target_) return;
        if (base_) holder_.RemoveFreeNotification(base_);
        target_ = value;
        base_ = value;
        if (base_) holder_.FreeNotification(base_);
    }

    // Empties the reference when `going` is its target; true when it was.
    bool Release(const TDAZoComponent* going) {
        if (going == nullptr || going != base_) return false;
        holder_.RemoveFreeNotification(base_);
        target_ = nullptr;
        base_ = nullptr;
        return true;
    }

private:
    TDAZoComponent& holder_;
    T* target_ = nullptr;
    // The target seen as a component, taken while it was whole, so that it is
    // compared by address while its own destructor runs.
    TDAZoComponent* base_ = nullptr;
};

}  // namespace quorlen::platform
