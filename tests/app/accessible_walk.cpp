// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessible_walk.h"

#include <QGroupBox>
#include <QRegularExpression>
#include <QWidget>
#include <map>
#include <set>

namespace testing_a11y {
namespace {

// The role decides first: a role in the set counts whatever its focusable flag says. A graphic or
// chart counts only when focusable, so a purely decorative picture is left out.
bool IsInteractive(QAccessible::Role role, bool focusable) {
    static const std::set<QAccessible::Role> kControls = {
        QAccessible::PushButton, QAccessible::CheckBox,     QAccessible::RadioButton,
        QAccessible::ComboBox,   QAccessible::EditableText, QAccessible::List,
        QAccessible::ScrollBar,  QAccessible::Slider,       QAccessible::SpinBox,
        QAccessible::Table,      QAccessible::MenuItem,     QAccessible::PageTab,
        QAccessible::Button,
    };
    if (kControls.count(role) != 0) return true;
    return focusable && (role == QAccessible::Graphic || role == QAccessible::Chart);
}

// Lists, tables and boxes are read as one control; their items are not walked.
bool WalksInto(QAccessible::Role role) {
    return role != QAccessible::List && role != QAccessible::Table && role != QAccessible::ComboBox;
}

// The climb starts at the object's parent, so a group box passed in yields the title of the box
// around it, not its own, and with nested boxes the innermost wins. A null object, or one that is
// not a widget, ends the loop at once and gives an empty title.
QString BoxTitleOf(const QObject* object) {
    for (const auto* up = qobject_cast<const QWidget*>(object); up != nullptr;
         up = up->parentWidget()) {
        if (const auto* box = qobject_cast<const QGroupBox*>(up->parentWidget()))
            return box->title();
    }
    return {};
}

// Depth first, each control recorded before its descendants. The node passed in is itself never
// tested, so the window does not appear in its own list.
void Walk(QAccessibleInterface* node, std::vector<AccessibleControl>& found) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // Skipping an invisible child skips its whole subtree as well.
        if (child == nullptr || child->state().invisible) continue;
        const QAccessible::Role role = child->role();
        const bool focusable = child->state().focusable;
        if (IsInteractive(role, focusable)) {
            // An accessible element need not have a QObject behind it; it is still recorded, with
            // an empty object name and box title.
            QObject* object = child->object();
            found.push_back({object != nullptr ? object->objectName() : QString(), role,
                             child->text(QAccessible::Name), child->text(QAccessible::Description),
                             focusable, BoxTitleOf(object)});
        }
        // Descent does not depend on the child having been recorded: a group box is no control
        // itself, but the controls inside it are reached through it.
        if (WalksInto(role)) Walk(child, found);
    }
}

}  // namespace

std::vector<AccessibleControl> ShownInteractiveControls(QWidget& window) {
    std::vector<AccessibleControl> found;
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window))
        Walk(root, found);
    return found;
}

// One control can add several lines, as the checks are independent of each other.
std::vector<std::string> NamingProblems(const std::vector<AccessibleControl>& controls) {
    static const QRegularExpression kDesignerName(QStringLiteral(
        "^(Button|Edit|ComboBox|ListBox|ScrollBar|Panel|Label|Image|GroupBox)\\d+$"));
    std::vector<std::string> problems;
    std::map<std::pair<QString, QString>, QString> seen;
    std::map<QString, int> inBox;
    // Counted in a pass of its own, because the title check below needs each box's total before it
    // judges the first control in it.
    for (const AccessibleControl& c : controls)
        ++inBox[c.boxTitle];
    for (const AccessibleControl& c : controls) {
        const std::string who = c.objectName.toStdString() + " (" + c.name.toStdString() + ")";
        if (c.name.trimmed().isEmpty()) problems.push_back(who + ": no name");
        if (kDesignerName.match(c.name).hasMatch()) problems.push_back(who + ": a designer name");
        // A box's sole control may carry its title: one slider "Speed" in the box "Speed" counts 1
        // and passes, while a second control there makes it 2 and the slider is reported.
        if (!c.boxTitle.isEmpty() && c.name == c.boxTitle && inBox[c.boxTitle] > 1)
            problems.push_back(who + ": the title of the box it shares with others");
        // On a repeated pair, emplace keeps the entry already there, so a third control with the
        // same name and description is also reported against the first.
        const auto [at, fresh] = seen.emplace(std::pair(c.name, c.description), c.objectName);
        if (!fresh && !c.name.isEmpty())
            problems.push_back(who + ": told apart from " + at->second.toStdString() +
                               " by neither name nor description");
    }
    return problems;
}

}  // namespace testing_a11y
