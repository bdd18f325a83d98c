// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file dialog answered by the test: each run takes the next scripted answer (none left:
// cancelled) and keeps what it was asked.

#include <deque>
#include <vector>

#include "app/ui/file_dialog.h"

namespace testing_app {

class ScriptedDialog : public ui::FileDialogRunner {
  public:
    ui::FileDialogAnswer run(const ui::FileDialogRequest& request) override {
        requests.push_back(request);
        if (answers.empty()) return {};
        ui::FileDialogAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<ui::FileDialogAnswer> answers;
    std::vector<ui::FileDialogRequest> requests;
};

}  // namespace testing_app
