// One QApplication for the whole test binary, on the offscreen platform and
// under a decimal-comma locale, so that the window's tests also show that
// nothing in it follows the process locale. A run that names another
// locale in QUORLEN_TEST_LC_ALL (CTest's "app.C." tests, under C) shows
// that the window is Brazilian on a machine that is not. Qt keeps its file
// dialog's state (columns, folders visited) in the user's settings: the
// tests keep theirs in a folder of their own, so that one run starts as
// the last one did not leave it.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "tests/support/TestSupport.h"

namespace {

class QtAppEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        configuracao_ = quorlen::test::MakeTempDir("qt-config");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configuracao_.string()));
        qputenv("LC_ALL", qEnvironmentVariableIsSet("QUORLEN_TEST_LC_ALL") ? qgetenv("QUORLEN_TEST_LC_ALL")
                                                                           : QByteArray("pt_BR.UTF-8"));
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override {
        app_.reset();
        std::filesystem::remove_all(configuracao_);
    }

private:
    int argc_ = 1;
    char name_[17] = "tests_app_janela";
    char* argv_[2] = {name_, nullptr};
    std::filesystem::path configuracao_;
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

}  // namespace
