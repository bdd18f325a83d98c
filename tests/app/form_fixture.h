// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window built in a fresh temporary working directory (where FormCreate looks for
// "Kestrum.ini"), with the error report captured instead of shown and the question about
// saving a changed program answered by the test.

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/t_form1.h"
#include "app/ui/save_question.h"

class QAction;

namespace testing_app {

class FormTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "Kestrum.ini" into the working directory, byte for byte.
    void writeSettings(const std::string& bytes);
    // Builds the window (running FormCreate) and shows it.
    app::TForm1& createForm();
    app::TForm1& form() { return *form_; }

    QPushButton& button(int number);  // Button1 to Button65, found by its designer name
    QLineEdit& edit(int number);      // Edit1 to Edit9
    void click(int buttonNumber);
    std::vector<std::string> lines() const;  // ListBox1, markers included
    int selected() const;
    // The entry of the plot's right-click menu that reads `text`; raises where there is none.
    QAction& plotMenuEntry(const QString& text);

    std::string directory() const { return workDir_.path().toStdString(); }
    std::vector<std::string> errors;  // messages the error report would have shown
    // The questions about saving the changed program, and the answers given in turn; with
    // no answer left the program is discarded, as before there was a question.
    std::vector<std::string> questions;
    std::deque<ui::SaveAnswer> saveAnswers;

  private:
    QTemporaryDir workDir_;
    QString previousDir_;
    std::optional<std::string> previousConfigHome_;
    std::unique_ptr<app::TForm1> form_;
};

inline constexpr const char* kStart = "        <<<";
inline constexpr const char* kEnd = "        >>>";

}  // namespace testing_app
