// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader finds in a window: its interactive controls that are shown, walked
// through Qt's accessibility interface (QAccessible), with their names and descriptions,
// and what is wrong with their names.

#include <QAccessible>
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace testing_a11y {

struct AccessibleControl {
    QString objectName;  // of the widget behind it; empty for a menu item
    QAccessible::Role role;
    QString name;
    QString description;
    bool focusable;
    QString boxTitle;  // of the group box it sits in, if any
};

// The shown interactive controls of `window`: buttons, check boxes, fields, boxes, lists,
// tables, sliders and scroll bars, menu items, and pictures and plots that take the focus.
// Items of lists and cells of tables are not walked.
std::vector<AccessibleControl> ShownInteractiveControls(QWidget& window);

// One line per control with no name or a generic one (a designer name such as "Button77",
// or the title of a box it shares with other controls), and per pair with the same name and
// description.
std::vector<std::string> NamingProblems(const std::vector<AccessibleControl>& controls);

}  // namespace testing_a11y
