/*
 * Exercises the notice a component gives when it is destroyed and the ComponentLink members that
 * depend on it. Destroying a target calls the holder's Notification, which offers the dying
 * component to both links, and a link that points at it empties itself. The tests destroy targets
 * and holders in different orders, then read the links and the count of notices.
 */
#include "platform/Component.h"

#include <gtest/gtest.h>

#include <memory>

namespace quorlen::platform {
namespace {

// A component holding two links, as the SAT component holds its mail
// component and its integrator.
class Titular : public TDAZoComponent {
public:
    ComponentLink<TDAZoComponent> primeiro{*this};
    ComponentLink<TDAZoComponent> segundo{*this};
    int avisos = 0;

protected:
    void Notification(TDAZoComponent* AComponent) override {
        ++avisos;
        // Both links are offered the component, since either or both may point at it; Release has
        // to leave a link to another target untouched.
        primeiro.Release(AComponent);
        segundo.Release(AComponent);
    }
};

TEST(Component, ALinkEmptiesWhenItsTargetIsDestroyed) {
    Titular titular;
    auto alvo = std::make_unique<TDAZoComponent>();
    auto outro = std::make_unique<TDAZoComponent>();
    titular.primeiro.Set(alvo.get());
    titular.segundo.Set(outro.get());

    alvo.reset();
    EXPECT_EQ(titular.primeiro.Get(), nullptr);
    EXPECT_EQ(titular.segundo.Get(), outro.get()) << "only the reference to the destroyed one goes";
    EXPECT_EQ(titular.avisos, 1);
}

TEST(Component, TwoLinksToOneTargetAreKeptApart) {
    Titular titular;
    auto alvo = std::make_unique<TDAZoComponent>();
    titular.primeiro.Set(alvo.get());
    titular.segundo.Set(alvo.get());

    // The second link still needs the notice, so emptying the first must not end the holder's tie
    // to the target.
    titular.primeiro.Set(nullptr);
    alvo.reset();
    EXPECT_EQ(titular.segundo.Get(), nullptr) << "unlinking one reference left the other linked";
    EXPECT_EQ(titular.avisos, 1) << "one notice per destroyed component";
}

TEST(Component, AReplacedOrUnlinkedTargetNoLongerNotifies) {
    Titular titular;
    auto antigo = std::make_unique<TDAZoComponent>();
    auto novo = std::make_unique<TDAZoComponent>();
    titular.primeiro.Set(antigo.get());
    titular.primeiro.Set(novo.get());

    antigo.reset();
    EXPECT_EQ(titular.avisos, 0);
    EXPECT_EQ(titular.primeiro.Get(), novo.get());
}

TEST(Component, TheHolderGoingFirstLeavesNothingBehindInItsTarget) {
    auto alvo = std::make_unique<Titular>();
    {
        Titular titular;
        titular.primeiro.Set(alvo.get());
        // Each now points at the other, so the holder's end must empty this link and also clear
        // what alvo keeps about the holder.
        alvo->primeiro.Set(&titular);
    }
    EXPECT_EQ(alvo->primeiro.Get(), nullptr) << "the linked-back reference was told";
    alvo.reset();  // under the address sanitizer, a stale entry would be a use after free here
}

}  // namespace
}  // namespace quorlen::platform
