// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Edit8, the output line: what the board prints, kept byte for byte. The widget shows the
// newest part of it; a CR shows as a blank and a return mark and every byte above 127 as one
// Latin-1 character, so nothing the board sends can garble the line. The bytes as they came
// are kept beside it for copying and saving.

#include <QLineEdit>
#include <QString>
#include <memory>
#include <string>
#include <string_view>

#include "device/output_line.h"
#include "device/output_text.h"
#include "messages/message.h"

namespace ui {

class OutputLineMenu;

class OutputLineEdit : public QLineEdit, public device::OutputLine {
  public:
    // The widget shows at most this many of the newest bytes: far more than fit on the
    // line, and few enough that redrawing after each tick costs the same whatever came
    // before.
    static constexpr std::size_t kShownBytes = 256;

    explicit OutputLineEdit(QWidget* parent = nullptr);
    ~OutputLineEdit() override;

    std::string text() const override;
    void setText(std::string_view bytes) override;
    void append(std::string_view bytes) override;
    void appendOutput(std::string_view received) override;
    // The line's bytes as they came, for "Copy all" and "Save output...": what was set and
    // appended, and the board's output without the blank the line shows before each CR.
    std::string outputBytes() const;
    // The reason is the line's tooltip.
    void setReason(const messages::Message& reason) override;

    // Brings the widget up to date now instead of at the next turn of the event loop.
    void showPendingOutput();

    // What a right-click offers: "Copy all", "Save output...", "Clear".
    OutputLineMenu& outputMenu() { return *menu_; }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void scheduleRedisplay();

    device::OutputText bytes_;   // the newest kOutputKeepBytes bytes
    device::OutputText output_;  // the same, as they came (outputBytes)
    bool redisplayPending_ = false;
    std::unique_ptr<OutputLineMenu> menu_;
};

// One shown character per byte: CR as a return mark, bytes above 127 as Latin-1.
QString OutputBytesToDisplay(std::string_view bytes);
// The bytes as a text to paste elsewhere: one character per byte, CR and LF as themselves
// (the board's line ends), bytes above 127 as Latin-1 as the line shows them.
QString OutputBytesToClipboard(std::string_view bytes);

// The output line's bytes for a text the user typed, so that it shows as typed: one byte per
// character, a character up to U+00FF as its Latin-1 byte, any other as one "?".
std::string TypedTextToOutputBytes(const QString& text);

}  // namespace ui
