#include "platform/Component.h"

#include <algorithm>

namespace quorlen::platform {

namespace {

void EraseOne(std::vector<TDAZoComponent*>& links, TDAZoComponent* component) {
    const auto found = std::find(links.begin(), links.end(), component);
    if (found != links.end()) links.erase(found);
}

void EraseAll(std::vector<TDAZoComponent*>& links, TDAZoComponent* component) {
    links.erase(std::remove(links.begin(), links.end(), component), links.end());
}

}  // namespace

TDAZoComponent::~TDAZoComponent() {
    // One linked component at a time from the live list: a notification may
    // unlink or destroy other components, which then leave this list too.
    while (!links_.empty()) {
        TDAZoComponent* other = links_.back();
        EraseAll(links_, other);
        EraseAll(other->links_, this);
        other->Notification(this);
    }
}

void TDAZoComponent::FreeNotification(TDAZoComponent* AComponent) {
    if (AComponent == nullptr || AComponent == this) return;
    links_.push_back(AComponent);
    AComponent->links_.push_back(this);
}

void TDAZoComponent::RemoveFreeNotification(TDAZoComponent* AComponent) {
    if (AComponent == nullptr || AComponent == this) return;
    EraseOne(links_, AComponent);
    EraseOne(AComponent->links_, this);
}

void TDAZoComponent::Notification(TDAZoComponent*) {}

}  // namespace quorlen::platform
