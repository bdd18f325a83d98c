// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form_fixture.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "app/program_list_box.h"
#include "app/ui/handler_guard.h"
#include "app/ui/plot_export_menu.h"

namespace testing_app {
namespace {

// Where the user's own settings folder is looked for.
#ifdef _WIN32
constexpr const char* kConfigVariable = "APPDATA";
#else
// Names the variable to redirect on systems other than Windows; SetUp and TearDown use whichever
// name was compiled in.
constexpr const char* kConfigVariable = "XDG_CONFIG_HOME";
#endif

}  // namespace

// Has to run before createForm, so that the form starts in the empty temporary directory with the
// redirected settings folder. What it changes for the whole process, TearDown puts back.
void FormTest::SetUp() {
    ASSERT_TRUE(workDir_.isValid());
    previousDir_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workDir_.path()));
    // The user's own view settings come from the working directory's folder, never from
    // the account running the tests.
    const char* configHome = std::getenv(kConfigVariable);
    // Copied at once, because qputenv below may invalidate the pointer; an empty optional means
    // the variable was not set.
    previousConfigHome_ =
        configHome != nullptr ? std::optional<std::string>(configHome) : std::nullopt;
    qputenv(kConfigVariable, (workDir_.path() + "/view-config").toLocal8Bit());
    ui::SetErrorReporter([this](const std::string& message) { errors.push_back(message); });
    ui::SetSaveQuestion([this](const std::string& question) {
        questions.push_back(question);
        // With no answer queued the action simply goes on, yet the question has already been
        // recorded and can be counted.
        if (saveAnswers.empty()) return ui::SaveAnswer::Discard;
        const ui::SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    });
}

void FormTest::TearDown() {
    // The form goes first, while the recorders it may still call and its working directory are in
    // place.
    form_.reset();
    ui::SetErrorReporter(nullptr);
    ui::SetSaveQuestion(nullptr);
    QDir::setCurrent(previousDir_);
    if (previousConfigHome_) {
        qputenv(kConfigVariable, QByteArray::fromStdString(*previousConfigHome_));
    } else {
        qunsetenv(kConfigVariable);
    }
}

void FormTest::writeSettings(const std::string& bytes) {
    // A relative name, so the file lands in the temporary directory that SetUp made current.
    std::ofstream file("Kestrum.ini", std::ios::binary);
    file << bytes;
}

app::TForm1& FormTest::createForm() {
    // A second call destroys the earlier form, and references to it or its widgets become invalid.
    form_ = std::make_unique<app::TForm1>();
    form_->show();
    return *form_;
}

QPushButton& FormTest::button(int number) {
    auto* found = form_->findChild<QPushButton*>(QStringLiteral("Button%1").arg(number));
    // Throwing makes a wrong number fail the test with a clear message instead of a null access.
    if (found == nullptr) throw std::runtime_error("no Button" + std::to_string(number));
    return *found;
}

QLineEdit& FormTest::edit(int number) {
    auto* found = form_->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number));
    if (found == nullptr) throw std::runtime_error("no Edit" + std::to_string(number));
    return *found;
}

void FormTest::click(int buttonNumber) {
    // The click is delivered directly, so the button's handler, including any dialog it runs, has
    // finished when this returns.
    QTest::mouseClick(&button(buttonNumber), Qt::LeftButton);
}

std::vector<std::string> FormTest::lines() const {
    return form_->ListBox1->lines();
}

int FormTest::selected() const {
    return form_->ListBox1->selected();
}

QAction& FormTest::plotMenuEntry(const QString& text) {
    // The text must match exactly, and the first match wins.
    for (QAction* action : form().plotMenu().menu().actions())
        if (action->text() == text) return *action;
    throw std::runtime_error("no entry " + text.toStdString());
}

}  // namespace testing_app
