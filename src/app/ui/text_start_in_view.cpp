// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/text_start_in_view.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>

namespace ui {
namespace {

// Puts a line edit's cursor at 0, which scrolls the text back to its start, whenever the user is
// not editing there. KeepTextStartInView() does so once at the start, then on text changes without
// focus through a signal, and on leaving the field through an event filter.
void ShowStart(QLineEdit& field) {
    field.setCursorPosition(0);
}

bool UserLeftTheField(const QFocusEvent& event) {
    const Qt::FocusReason reason = event.reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

class StartOnLeaving : public QObject {
  public:
    explicit StartOnLeaving(QLineEdit& field) : QObject(&field), field_(field) {
        field.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type is tested before the cast, since other events are no QFocusEvent.
        if (watched == &field_ && event->type() == QEvent::FocusOut &&
            UserLeftTheField(*static_cast<QFocusEvent*>(event)))
            ShowStart(field_);
        // False passes the event on, so the field still handles its own loss of focus.
        return false;
    }

  private:
    QLineEdit& field_;
};

}  // namespace

void KeepTextStartInView(QLineEdit& field) {
    // The field is the filter's parent and deletes it.
    new StartOnLeaving(field);
    // With the field as context object the connection ends with it, so the captured reference
    // cannot outlive it.
    QObject::connect(&field, &QLineEdit::textChanged, &field, [&field] {
        if (!field.hasFocus()) ShowStart(field);
    });
    ShowStart(field);
}

}  // namespace ui
