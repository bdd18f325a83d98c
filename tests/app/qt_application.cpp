// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "language/window_language.h"

namespace {

class QtApplicationEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        // Widget tests run on the offscreen platform. CTest names it for most of them; the
        // runs under a German locale carry the locale in their environment instead.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        app_ = std::make_unique<QApplication>(argc_, argv_);
        // As the executables do: the tests registered to run under a German locale see the
        // windows in German; under C or English nothing is translated.
        language::InstallTranslators(*app_);
    }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[16] = "kestrum-tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
