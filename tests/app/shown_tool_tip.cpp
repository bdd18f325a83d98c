// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shown_tool_tip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace testing_app {

namespace {

// A tooltip fades out after a moment: one still showing must not count for the next.
void HideToolTip() {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
        ADD_FAILURE() << "a tooltip stays shown";
}

}  // namespace

QString ShownToolTip(QWidget& widget) {
    HideToolTip();
    const QPoint inside(widget.width() / 2, widget.height() / 2);
    QHelpEvent rest(QEvent::ToolTip, inside, widget.mapToGlobal(inside));
    // Sent through the application, so that a child without a tooltip passes it on.
    QApplication::sendEvent(&widget, &rest);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    HideToolTip();
    QTextDocument document;
    document.setHtml(shown);
    return document.toPlainText();
}

}  // namespace testing_app
