// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "language/window_language.h"
#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/packaged_fonts.h"
#endif

namespace {

#ifdef _WIN32
// Qt for Windows answers a platform plugin it cannot load with a message box that waits for
// a click, which no one gives under wine: the test program ends at once instead, saying why.
void RefuseToStartWithoutThePlatform() {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::filesystem::path plugin =
        std::filesystem::path(std::wstring(self, length)).parent_path() / "platforms" /
        "qoffscreen.dll";
    if (std::filesystem::exists(plugin)) return;
    std::fprintf(stderr, "no offscreen platform beside the test program: %s\n",
                 plugin.string().c_str());
    std::exit(2);
}
#endif

class QtApplicationEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        // Widget tests run on the offscreen platform. CTest names it for most of them; the
        // runs under a German locale carry the locale in their environment instead.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
#ifdef _WIN32
        RefuseToStartWithoutThePlatform();
#endif
        app_ = std::make_unique<QApplication>(argc_, argv_);
#ifdef _WIN32
        // With the fonts kestrum.exe takes, which it brings along.
        app::UsePackagedFonts();
#endif
        // As the executables do: the tests registered to run under a German locale see the
        // windows in German; under C or English nothing is translated.
        language::InstallTranslators(*app_);
    }
    void TearDown() override {
        app_.reset();
    }

  private:
    int argc_ = 1;
    char name_[16] = "kestrum-tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
