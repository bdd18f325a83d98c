// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// OpenDialog1 and SaveDialog1: a file dialog that keeps its filter, filter index and file
// name from one use to the next. Running it goes through a FileDialogRunner: Qt's file
// dialog in the application, a scripted answer in tests.

#include <memory>
#include <string>

namespace ui {

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
    FileDialogMode mode;
    std::string filter;    // "description|pattern|description|pattern"
    int filterIndex;       // 1-based
    std::string fileName;  // the proposed name; may be empty
};

struct FileDialogAnswer {
    bool accepted = false;
    std::string fileName;  // bytes of the local file name
    int filterIndex = 1;
};

class FileDialogRunner {
  public:
    virtual ~FileDialogRunner() = default;
    virtual FileDialogAnswer run(const FileDialogRequest& request) = 0;
};

// Qt's own file dialog, modal over the active window.
class QtFileDialogRunner : public FileDialogRunner {
  public:
    FileDialogAnswer run(const FileDialogRequest& request) override;
};

class FileDialog {
  public:
    explicit FileDialog(FileDialogMode mode);

    std::string filter;
    int filterIndex = 1;
    std::string fileName;

    // Runs the dialog. When the user confirms, the chosen name and filter index are kept
    // and the result is true; a cancelled dialog changes nothing and gives false. A name
    // saved without an extension gets the chosen filter's ("mine" becomes "mine.pbas").
    bool Execute();

    // Tests answer the dialog themselves; nullptr brings back Qt's dialog. Not owned.
    void setRunner(FileDialogRunner* runner);

  private:
    FileDialogMode mode_;
    QtFileDialogRunner qtRunner_;
    FileDialogRunner* runner_;
};

}  // namespace ui
