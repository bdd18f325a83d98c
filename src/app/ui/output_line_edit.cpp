// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/output_line_edit.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMetaObject>
#include <algorithm>

#include "app/ui/core_texts.h"
#include "app/ui/output_line_menu.h"

namespace ui {

namespace {

constexpr char16_t kReturnMark = u'\u21B5';

std::string_view Newest(std::string_view bytes, std::size_t count) {
    return bytes.substr(bytes.size() - std::min(bytes.size(), count));
}

}  // namespace

QString OutputBytesToDisplay(std::string_view bytes) {
    QString shown;
    shown.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        shown.append(byte == 13 ? QChar(kReturnMark) : QChar(static_cast<char16_t>(byte)));
    }
    return shown;
}

QString OutputBytesToClipboard(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string TypedTextToOutputBytes(const QString& text) {
    constexpr char32_t kLastOneByteCharacter = 0xFF;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t character : text.toUcs4()) {
        bytes += character <= kLastOneByteCharacter ? static_cast<char>(character) : '?';
    }
    return bytes;
}

OutputLineEdit::OutputLineEdit(QWidget* parent)
    : QLineEdit(parent), menu_(std::make_unique<OutputLineMenu>(*this)) {
    // An output line: the user reads, selects and copies it, but does not type into it.
    setReadOnly(true);
}

OutputLineEdit::~OutputLineEdit() = default;

// One sentence a line, never wrapped within: "/dev/ttyUSB7: No such file or directory" stays
// on one line. The text is escaped, so a port name that looks like markup shows as written.
void OutputLineEdit::setReason(const messages::Message& reason) {
    if (reason.empty()) return setToolTip(QString());
    QString lines = TranslatedMessage(reason).toHtmlEscaped();
    lines.replace(QStringLiteral(". "), QStringLiteral(".<br>"));
    setToolTip(QStringLiteral("<p style=\"white-space:pre\">") + lines + QStringLiteral("</p>"));
}

void OutputLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = menu_->create().release();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

std::string OutputLineEdit::text() const {
    return std::string(bytes_.text());
}

std::string OutputLineEdit::outputBytes() const {
    return std::string(output_.text());
}

void OutputLineEdit::setText(std::string_view bytes) {
    bytes_.set(bytes);
    output_.set(bytes);
    showPendingOutput();
}

void OutputLineEdit::append(std::string_view bytes) {
    bytes_.append(bytes);
    output_.append(bytes);
    scheduleRedisplay();
}

void OutputLineEdit::appendOutput(std::string_view received) {
    bytes_.append(device::ShownOutput(received));
    output_.append(received);
    scheduleRedisplay();
}

void OutputLineEdit::showPendingOutput() {
    redisplayPending_ = false;
    QLineEdit::setText(OutputBytesToDisplay(Newest(bytes_.text(), kShownBytes)));
    end(false);
}

// A tick appends a few bytes at a time; the widget is redrawn once per turn of the event
// loop, however many appends came before it.
void OutputLineEdit::scheduleRedisplay() {
    if (redisplayPending_) return;
    redisplayPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (redisplayPending_) showPendingOutput();
        },
        Qt::QueuedConnection);
}

}  // namespace ui
