// The store logic's tests run under a decimal-comma locale, as the window's
// do, so that they also show that nothing in it follows the process locale.
#include <gtest/gtest.h>

#include <clocale>

namespace {

class LocaleEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_ALL, "pt_BR.UTF-8"), nullptr) << "pt_BR.UTF-8 is missing"; }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new LocaleEnvironment);

}  // namespace
