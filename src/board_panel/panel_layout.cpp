// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/panel_layout.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>

namespace board_panel {
namespace {

const QString kTabsName = QStringLiteral("compactTabs");

// The window's layout and the compact layout's tabs go; the parts move into the next layout.
struct OldLayout {
    explicit OldLayout(QWidget& window)
        : tabs(window.findChild<QTabWidget*>(kTabsName, Qt::FindDirectChildrenOnly)) {
        delete window.layout();
    }
    ~OldLayout() { delete tabs; }
    QTabWidget* tabs;
};

// Adds the parts to `column`, each with its stretch. In a window on the screen they are shown
// at once: a part taken out of a tab that was not the current one was hidden with it. In a
// window not shown yet they show with it.
void AddTo(QBoxLayout& column, std::initializer_list<std::pair<QWidget*, int>> parts) {
    for (const auto& [part, stretch] : parts) {
        column.addWidget(part, stretch);
        if (column.parentWidget()->isVisible()) part->show();
    }
}

// The tab's title is translated with the window's texts.
QWidget* Page(QTabWidget& tabs, const char* title) {
    auto* page = new QWidget(&tabs);
    tabs.addTab(page, QCoreApplication::translate("board_panel::BoardPanelWindow", title));
    return page;
}

}  // namespace

void ArrangeWide(QWidget& window, const PanelParts& parts) {
    const OldLayout old(window);
    auto* columns = new QHBoxLayout(&window);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 0);
    AddTo(*left,
          {{parts.program, 3}, {parts.controls, 0}, {parts.registers, 0}, {parts.printed, 1}});
    AddTo(*right, {{parts.memory, 0}, {parts.pins, 0}, {parts.pwm, 0}, {parts.analogue, 0}});
    right->addStretch(1);
}

void ArrangeCompact(QWidget& window, const PanelParts& parts) {
    const OldLayout old(window);
    auto* rows = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget(&window);
    tabs->setObjectName(kTabsName);
    auto* programPage =
        new QVBoxLayout(Page(*tabs, QT_TRANSLATE_NOOP("board_panel::BoardPanelWindow", "Program")));
    auto* memoryPage =
        new QVBoxLayout(Page(*tabs, QT_TRANSLATE_NOOP("board_panel::BoardPanelWindow", "Memory")));
    auto* pinsPage = new QVBoxLayout(
        Page(*tabs, QT_TRANSLATE_NOOP("board_panel::BoardPanelWindow", "Pins and signals")));
    AddTo(*rows, {{parts.controls, 0}});
    rows->addWidget(tabs, 1);
    if (window.isVisible()) tabs->show();  // made while the window is on the screen
    AddTo(*programPage, {{parts.program, 3}, {parts.registers, 0}, {parts.printed, 1}});
    AddTo(*memoryPage, {{parts.memory, 0}});
    memoryPage->addStretch(1);
    AddTo(*pinsPage, {{parts.pins, 0}, {parts.pwm, 0}, {parts.analogue, 0}});
    pinsPage->addStretch(1);
}

}  // namespace board_panel
