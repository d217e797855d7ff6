#pragma once
// The component base of the utility units: an object created with an optional
// owner. Parts are owned in C++ terms (members, std::unique_ptr); the owner
// recorded here says which component a part belongs to, not who frees it.
namespace quorlen::platform {

class TDAZoComponent {
public:
    explicit TDAZoComponent(TDAZoComponent* owner = nullptr) : owner_(owner) {}
    virtual ~TDAZoComponent() = default;

    TDAZoComponent(const TDAZoComponent&) = delete;
    TDAZoComponent& operator=(const TDAZoComponent&) = delete;

    TDAZoComponent* Owner() const { return owner_; }

private:
    TDAZoComponent* owner_;
};

}  // namespace quorlen::platform
