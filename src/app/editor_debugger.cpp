// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor_debugger.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "app/editor_actions.h"
#include "app/program_list_box.h"
#include "app/ui/handler_guard.h"
#include "app/virtual_board_control.h"
#include "board/board_control.h"
#include "board_panel/register_view.h"
#include "device/program_addresses.h"

namespace app {

namespace {

using Mark = ProgramListBox::Mark;

// Runs by polling: a timer and the list's change signals both end in look(), which first brings
// the virtual board's breakpoints up to date and then reads its latest snapshot. The snapshot goes
// through showHeld(), which refreshes the marked line, registers and stack at each look but
// switches the footer row and F10 only when the held state flips. held_, active_ and the last
// breakpoint set sent are the state these steps share. Commands go out through control(), which
// gives no board unless the window talks to the virtual one.
constexpr std::array<const char*, 4> kRegisterNames{"A", "B", "C", "D"};

// A held board refills its labels at every look, so a text that is still the same is left alone.
void SetIfChanged(QLabel& label, const QString& text) {
    if (label.text() != text) label.setText(text);
}

QAction* NewAction(QWidget& window, const QString& text, Qt::Key key) {
    auto* action = new QAction(text, &window);
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::WindowShortcut);
    // A window shortcut fires only for an action that has been added to a widget of that window;
    // being its child is not enough.
    window.addAction(action);
    return action;
}

}  // namespace

EditorDebugger::EditorDebugger(QWidget& window, ProgramListBox& list, EditorActions& actions,
                               std::function<bool()> onVirtualBoard,
                               std::function<void(bool)> lendF10)
    : QObject(&window),
      list_(list),
      actions_(actions),
      onVirtualBoard_(std::move(onVirtualBoard)),
      lendF10_(std::move(lendF10)) {
    breakpoint_ = NewAction(window, tr("Toggle breakpoint"), Qt::Key_F9);
    connect(breakpoint_, &QAction::triggered, this,
            ui::Guarded(this, &EditorDebugger::toggleBreakpoint));
    step_ = NewAction(window, tr("Step"), Qt::Key_F10);
    step_->setEnabled(false);  // only while the board is held
    connect(step_, &QAction::triggered, this, ui::Guarded(this, &EditorDebugger::step));
    actions_.addMenuEntries({breakpoint_, step_});
    connect(actions_.listMenu(), &QMenu::aboutToShow, this, [this] { offerEntriesInMenu(true); });
    // Hiding the menu enables the action again, because the same action carries F9, which must
    // still answer on a real board.
    connect(actions_.listMenu(), &QMenu::aboutToHide, this, [this] { offerEntriesInMenu(false); });

    createHeldRow();

    const QAbstractItemModel* lines = list_.model();
    const auto changed = [this] { listChanged(); };
    connect(lines, &QAbstractItemModel::rowsInserted, this, changed);
    connect(lines, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(lines, &QAbstractItemModel::rowsMoved, this, changed);
    connect(lines, &QAbstractItemModel::modelReset, this, changed);
    connect(lines, &QAbstractItemModel::layoutChanged, this, changed);
    connect(lines, &QAbstractItemModel::dataChanged, this, changed);

    looks_ = new QTimer(this);
    looks_->setObjectName(QStringLiteral("DebuggerLooks"));
    looks_->setInterval(kLookMillis);
    connect(looks_, &QTimer::timeout, this, ui::Guarded(this, &EditorDebugger::look));
    looks_->start();
}

// A title, the registers two by two, and the stack: narrow enough for the list's width.
void EditorDebugger::createHeldRow() {
    heldRow_ = new QWidget;
    heldRow_->setObjectName(QStringLiteral("HeldBoard"));
    auto* grid = new QGridLayout(heldRow_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    heldTitle_ = new QLabel(heldRow_);
    heldTitle_->setObjectName(QStringLiteral("HeldBoardTitle"));
    heldTitle_->setWordWrap(true);
    grid->addWidget(heldTitle_, 0, 0, 1, 2);
    for (std::size_t i = 0; i < registers_.size(); ++i) {
        registers_[i] = new QLabel(heldRow_);
        registers_[i]->setObjectName(QStringLiteral("HeldRegister") + kRegisterNames[i]);
        // Registers 0 to 3 land at row 1 columns 0 and 1, then row 2 columns 0 and 1; the stack
        // below takes row 3.
        grid->addWidget(registers_[i], 1 + static_cast<int>(i) / 2, static_cast<int>(i) % 2);
    }
    stack_ = new QLabel(heldRow_);
    stack_->setObjectName(QStringLiteral("HeldStack"));
    stack_->setWordWrap(true);
    grid->addWidget(stack_, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    actions_.addFooterRow(heldRow_);
}

board::BoardControl* EditorDebugger::control() const {
    // Asked anew at each use, since the port can change between two looks; callers must expect
    // null.
    return onVirtualBoard_() ? VirtualBoardControl() : nullptr;
}

// The marked code lines' addresses; a line beyond the board's memory has none.
EditorDebugger::Breakpoints EditorDebugger::wantedBreakpoints() const {
    Breakpoints wanted;
    const std::vector<int> marked = list_.linesMarked(Mark::Breakpoint);
    if (marked.empty()) return wanted;
    const device::ProgramAddresses addresses = device::AddressesOf(list_);
    for (const int line : marked) {
        const std::optional<std::size_t> address = addresses.addressOf(line);
        // The bound matters: set() on a bitset throws for a position outside it.
        if (address && *address < wanted.size()) wanted.set(*address);
    }
    return wanted;
}

// The board hears of the change once the change is over (a move takes a line out and puts it
// in again).
void EditorDebugger::listChanged() {
    // One pending look serves a whole burst of signals, so a move seen as a removal and an
    // insertion is handled once, after control is back in the event loop. The flag starts out
    // true, so changes before the first look wait for the timer.
    if (listChanged_) return;
    listChanged_ = true;
    QTimer::singleShot(0, this, ui::Guarded(this, &EditorDebugger::look));
}

// Sends the whole set without comparing, so a set with no breakpoints goes out too, and notes the
// set and the board for look() to compare with.
void EditorDebugger::sendBreakpoints() {
    board::BoardControl* board = control();
    listChanged_ = false;
    if (board == nullptr) return;
    sent_ = wantedBreakpoints();
    sentTo_ = board;
    board->send(board::BoardCommand::breakpoints(sent_));
}

void EditorDebugger::look() {
    board::BoardControl* board = control();
    // A board other than the last one gets the set in any case; sentTo_ starts as null, so the
    // first board does too. For the same board the addresses are worked out only after a list
    // change, and a change that leaves the set equal sends nothing. This stands before the active_
    // test, so breakpoints still go out while the keys rest.
    if (board != nullptr && (board != sentTo_ || (listChanged_ && wantedBreakpoints() != sent_)))
        sendBreakpoints();
    listChanged_ = false;
    if (board == nullptr || !active_) {
        showHeld(nullptr);
        return;
    }
    const board::BoardSnapshot snapshot = board->latest();
    // A snapshot with sequence 0 never counts as held, whatever its state says.
    const bool held = snapshot.sequence != 0 && snapshot.state == board::RunState::Paused;
    showHeld(held ? &snapshot : nullptr);
}

void EditorDebugger::showHeld(const board::BoardSnapshot* snapshot) {
    const bool held = snapshot != nullptr;
    if (held) {
        showNextLine(*snapshot);
        showRegisters(*snapshot);
    } else {
        list_.clearMark(Mark::NextToRun);
    }
    // Past this point only a change of state goes on, so the footer row and F10 are not switched
    // again at every look.
    if (held == held_) return;
    held_ = held;
    actions_.showFooterRow(heldRow_, held);
    lendKeys(held);
}

// The line about to run, while the board holds the words of the list.
void EditorDebugger::showNextLine(const board::BoardSnapshot& snapshot) {
    const device::ProgramAddresses addresses = device::AddressesOf(list_);
    // The lengths are compared before std::equal, which takes its count from the list's words
    // alone.
    const bool same =
        addresses.complete && addresses.words.size() == snapshot.programLength &&
        std::equal(addresses.words.begin(), addresses.words.end(), snapshot.program.begin());
    const std::size_t next = snapshot.nextInstruction;
    const int line = same && next < addresses.lines.size() ? addresses.lines[next] : -1;
    for (const int marked : list_.linesMarked(Mark::NextToRun)) {
        if (marked != line) list_.setMark(marked, Mark::NextToRun, false);
    }
    if (line >= 0 && !list_.hasMark(line, Mark::NextToRun)) {
        list_.setMark(line, Mark::NextToRun, true);
        // Scrolls only when the mark is new, so the user can scroll away while the board stays
        // held at the same line.
        list_.scrollToItem(list_.item(line));
    }
    const QString title = line >= 0 ? tr("Held before line %1.").arg(line)
                                    : tr("Held. The board's program is not the one in the list.");
    SetIfChanged(*heldTitle_, title);
}

void EditorDebugger::showRegisters(const board::BoardSnapshot& snapshot) {
    const std::array<std::uint8_t, 4> values{snapshot.a, snapshot.b, snapshot.c, snapshot.d};
    for (std::size_t i = 0; i < registers_.size(); ++i)
        SetIfChanged(*registers_[i],
                     QStringLiteral("%1 %2").arg(QLatin1String(kRegisterNames[i]),
                                                 board_panel::ByteText(values[i]).trimmed()));
    QStringList returns;
    // The depth is capped at the array's size to keep the reads inside it. With stack {2, 4} and
    // depth 2 the loop gives "4, 2"; depth 0 skips it and the text says "empty".
    const std::size_t depth = std::min(snapshot.stackDepth, snapshot.stack.size());
    for (std::size_t i = depth; i-- > 0;)  // the return taken next comes first
        returns << QString::number(snapshot.stack[i]);
    SetIfChanged(
        *stack_,
        tr("Stack: %1").arg(returns.isEmpty() ? tr("empty") : returns.join(QStringLiteral(", "))));
}

QString EditorDebugger::heldText() const {
    return held_ ? heldTitle_->text() : QString();
}

QString EditorDebugger::registerText(int index) const {
    // While held, at() throws for an index outside 0 to 3, a negative one included; while not held
    // the index is not looked at.
    return held_ ? registers_.at(static_cast<std::size_t>(index))->text() : QString();
}

QString EditorDebugger::stackText() const {
    return held_ ? stack_->text() : QString();
}

void EditorDebugger::toggleBreakpoint() {
    if (!onVirtualBoard_()) {
        actions_.tell(
            tr("Breakpoints and stepping work on the virtual board SIM: only; a real "
               "board cannot be stepped."));
        return;
    }
    const int line = list_.selected();
    const std::optional<std::size_t> address = device::AddressesOf(list_).addressOf(line);
    if (!address) {
        actions_.tell(tr("Only a code line can have a breakpoint."));
        return;
    }
    // Addresses count from 0, so one equal to the size is already outside. Refusing it here keeps
    // a mark from being set that wantedBreakpoints() would drop.
    if (*address >= Breakpoints().size()) {
        actions_.tell(
            tr("Line %1 lies beyond the board's %2 words.").arg(line).arg(Breakpoints().size()));
        return;
    }
    list_.setMark(line, Mark::Breakpoint, !list_.hasMark(line, Mark::Breakpoint));
}

void EditorDebugger::step() {
    board::BoardControl* board = control();
    // held_ is as old as the last look.
    if (board == nullptr || !held_) return;
    board->send(board::BoardCommand::step());
}

void EditorDebugger::setKeysActive(bool active) {
    // Set before showHeld(), whose lendKeys() reads it. After waking, a held board shows again at
    // the next look.
    active_ = active;
    breakpoint_->setEnabled(active);
    if (!active) showHeld(nullptr);
    lendKeys(held_);
}

// Step is enabled exactly while F10 is lent, so the menu bar and the step action do not both claim
// the key.
void EditorDebugger::lendKeys(bool held) {
    step_->setEnabled(active_ && held);
    lendF10_(active_ && held);
}

// On a real board the list's menu does not offer a breakpoint; the key still says why.
void EditorDebugger::offerEntriesInMenu(bool menuShown) {
    breakpoint_->setEnabled(active_ && (!menuShown || onVirtualBoard_()));
}

}  // namespace app
