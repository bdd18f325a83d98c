// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/program_list_box.h"
#include "app/ui/handler_guard.h"
#include "app/ui/key_codes.h"
#include "app/ui/key_down_filter.h"
#include "app/ui/widget_text.h"
#include "editor/command_table.h"
#include "editor/line_edits.h"
#include "editor/readable_quote.h"

namespace app {

namespace {

// Lets the lines of a program list be edited by shortcut, context menu, footer button, dragging
// and double click. The edits run inside record(), which takes a snapshot of list, state and
// fields before and after and gives both to the history; undo and redo fetch a snapshot and put it
// back. Replacing takes two steps: loading a code line marks it and fills its field, then a
// command given to replaceMarked() overwrites it. showState() brings actions and footer buttons in
// line with the history and the loaded row, and tell() puts notes into the footer.
constexpr std::size_t kLabelField = 4;  // Edit5
constexpr std::size_t kJumpField = 5;   // Edit6
// The lines' bytes as they are, for a paste into another Kestrum window: a line that is no
// UTF-8 is then refused for what it is, not for the replacement characters of plain text.
constexpr const char* kLinesMimeType = "application/x-kestrum-program-lines";
constexpr int kEscapeKey = 27;

// A curved arrow, pointing left (undo) or mirrored (redo), in the palette's text colour.
QIcon ArrowIcon(bool mirrored, const QColor& colour) {
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (mirrored) {
        // Together these map x to 64 - x, so the tip of the head, drawn at x = 4, lands at x = 60
        // for redo.
        painter.translate(64, 0);
        painter.scale(-1, 1);
    }
    QPainterPath bow;
    bow.moveTo(16, 26);
    bow.cubicTo(30, 10, 56, 14, 54, 36);
    bow.cubicTo(52, 50, 40, 54, 30, 54);
    painter.setPen(QPen(colour, 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(bow);
    QPainterPath head;
    head.moveTo(4, 28);
    head.lineTo(26, 10);
    head.lineTo(26, 40);
    head.closeSubpath();
    // The head is filled after the bow and covers its start: at x = 16 the triangle reaches from
    // about y = 18 to y = 34, and the bow begins at y = 26.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(head);
    return QIcon(picture);
}

// Gives a fragment without a final full stop, since the callers set it into a sentence of their
// own. The detail goes through ReadableQuote first, because it can hold text from a pasted line.
QString ProblemText(const editor::LineReading& reading) {
    const QString detail = ui::Utf8Text(editor::ReadableQuote(reading.detail));
    switch (reading.problem) {
        case editor::LineProblem::NotUtf8:
            return EditorActions::tr("it is no UTF-8 text");
        case editor::LineProblem::Marker:
            return EditorActions::tr("a marker line is no program line");
        case editor::LineProblem::NoProgramLine:
            return EditorActions::tr(
                "it is no code line (0x and four digits), no label line and no remark");
        case editor::LineProblem::UnknownOpcode:
            return EditorActions::tr("no command has the opcode %1").arg(detail);
        case editor::LineProblem::BadParameterDigits:
            return EditorActions::tr(
                "the instruction word needs two upper-case hexadecimal digits after the opcode");
        case editor::LineProblem::WrongCommandText:
            return EditorActions::tr("after the instruction word come two blanks and \"%1\"")
                .arg(detail);
        case editor::LineProblem::TextAfterCommand:
            return EditorActions::tr("\"%1\" takes no value").arg(detail);
        case editor::LineProblem::DigitsNotValue:
            return EditorActions::tr("its value gives the digits %1").arg(detail);
        case editor::LineProblem::BadNumber:
            // Here the detail is already the whole explanation and needs no frame.
            return detail;
        case editor::LineProblem::NoColon:
            return EditorActions::tr("a jump line ends in \":\"");
        case editor::LineProblem::BadLabelNumber:
            return EditorActions::tr("\"%1\" is no label number from 0 to 255").arg(detail);
        case editor::LineProblem::None:
            break;
    }
    return {};
}

// Prefers the exact bytes of the private format and falls back to plain text as UTF-8. A clipboard
// without data gives an empty string.
std::string ClipboardBytes() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data == nullptr) return {};
    if (data->hasFormat(QString::fromLatin1(kLinesMimeType)))
        return data->data(QString::fromLatin1(kLinesMimeType)).toStdString();
    return data->text().toStdString();
}

}  // namespace

// The window becomes the parent of this object, while list and state are kept by reference and
// must outlive it. The order below matters: the footer and the menu use the actions, and
// showState() at the end needs both the actions and the footer's buttons.
EditorActions::EditorActions(QWidget& window, ProgramListBox& list,
                             std::array<QLineEdit*, 7> fields, editor::EditorState& state)
    : QObject(&window), window_(window), list_(list), fields_(fields), state_(state) {
    undo_ =
        makeAction(QT_TR_NOOP("Undo"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &EditorActions::undo);
    redo_ = makeAction(
        QT_TR_NOOP("Redo"),
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        &EditorActions::redo);
    cut_ = makeAction(QT_TR_NOOP("Cut lines"), {QKeySequence(Qt::CTRL | Qt::Key_X)},
                      &EditorActions::cut);
    copy_ = makeAction(QT_TR_NOOP("Copy lines"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
                       &EditorActions::copy);
    paste_ = makeAction(QT_TR_NOOP("Paste lines"), {QKeySequence(Qt::CTRL | Qt::Key_V)},
                        &EditorActions::paste);
    moveUp_ = makeAction(QT_TR_NOOP("Move lines up"), {QKeySequence(Qt::ALT | Qt::Key_Up)},
                         &EditorActions::moveUp);
    moveDown_ = makeAction(QT_TR_NOOP("Move lines down"), {QKeySequence(Qt::ALT | Qt::Key_Down)},
                           &EditorActions::moveDown);
    replace_ = makeAction(QT_TR_NOOP("Replace the marked line"),
                          {QKeySequence(Qt::CTRL | Qt::Key_R)}, &EditorActions::replaceAgain);
    createFooter();
    createMenu();
    list_.onLinesDropped = [this](int before) {
        ui::RunGuarded([this, before] { dropLines(before); });
    };
    connect(&list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ui::RunGuarded([this, item] { loadForReplacing(list_.row(item)); });
    });
    // A note about the current line (one that cannot be replaced) has had its say once
    // another line is chosen; a line marked for replacing keeps its note.
    connect(&list_, &QListWidget::currentRowChanged, this, [this] {
        if (list_.linesMarked(ProgramListBox::Mark::BeingReplaced).empty()) tell({});
    });
    new ui::KeyDownFilter(
        &list_, [this](int key) { ui::RunGuarded([this, key] { keyPressedInList(key); }); });
    showState();
}

// The text comes in as a QT_TR_NOOP literal and is translated here. Adding the action to the
// window makes its shortcuts work wherever the focus is in that window, not just while the menu is
// open.
QAction* EditorActions::makeAction(const char* text, const QList<QKeySequence>& keys,
                                   void (EditorActions::*handler)()) {
    auto* action = new QAction(tr(text), &window_);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window_.addAction(action);
    connect(action, &QAction::triggered, this, ui::Guarded(this, handler));
    actions_.push_back(action);
    return action;
}

void EditorActions::createFooter() {
    footer_ = new QWidget(&list_);
    footer_->setObjectName(QStringLiteral("EditorFooter"));
    footer_->setAutoFillBackground(true);
    footerRows_ = new QVBoxLayout(footer_);
    footerRows_->setContentsMargins(2, 2, 2, 2);
    footerRows_->setSpacing(2);
    told_ = new QLabel(footer_);
    told_->setObjectName(QStringLiteral("EditorFooterText"));
    told_->setWordWrap(true);
    told_->hide();
    footerRows_->addWidget(told_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    // Read once, while the footer is built: the icons keep this colour if the palette changes
    // later.
    const QColor ink = list_.palette().color(QPalette::ButtonText);
    auto makeButton = [&](QAction* action, bool mirrored, const char* name) {
        auto* button = new QToolButton(footer_);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(ArrowIcon(mirrored, ink));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);  // the keys do the same from anywhere
        button->setAccessibleName(action->text());
        // shortcut() gives the first key of the list, so the tip for Redo names Ctrl+Y and leaves
        // out Ctrl+Shift+Z.
        button->setToolTip(action->text() + QStringLiteral(" (") +
                           action->shortcut().toString(QKeySequence::NativeText) + u')');
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
        buttons->addWidget(button);
        return button;
    };
    undoButton_ = makeButton(undo_, false, "UndoButton");
    redoButton_ = makeButton(redo_, true, "RedoButton");
    buttons->addStretch();
    footerRows_->addLayout(buttons);
    footer_->hide();
    list_.setFooter(footer_);
}

void EditorActions::showFooterWhileItSaysSomething() {
    // isHidden() tells whether a row itself was hidden, whereas isVisible() would also be false as
    // long as the window is not on the screen. The button row does not count: on its own it does
    // not keep the strip open.
    bool says = !told_->isHidden();
    for (const QWidget* row : otherRows_)
        says = says || !row->isHidden();
    // True when the strip is already as it should be, shown with something to say or hidden with
    // nothing. It is placed again all the same, since another text or row can change its height.
    if (footer_->isHidden() != says) {
        list_.placeFooter();
        return;
    }
    footer_->setVisible(says);
    list_.placeFooter();
    // The lines gave room to the strip: the current line stays in view.
    if (says && list_.currentItem() != nullptr) list_.scrollToItem(list_.currentItem());
}

bool EditorActions::footerShown() const {
    return !footer_->isHidden();
}

void EditorActions::createMenu() {
    menu_ = new QMenu(&list_);
    menu_->setObjectName(QStringLiteral("ProgramListMenu"));
    menu_->addActions({undo_, redo_});
    menu_->addSeparator();
    menu_->addActions({cut_, copy_, paste_});
    menu_->addSeparator();
    menu_->addActions({moveUp_, moveDown_, replace_});
    list_.setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the signal gives the point in viewport coordinates, so the viewport has to
    // map it and not the list.
    connect(&list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(list_.viewport()->mapToGlobal(at)); });
}

// The footer takes ownership of the row. It goes in at the top, so the row added last stands
// highest, and it stays hidden until showFooterRow() shows it.
void EditorActions::addFooterRow(QWidget* row) {
    row->setParent(footer_);
    row->hide();
    footerRows_->insertWidget(0, row);
    otherRows_.push_back(row);
}

void EditorActions::showFooterRow(QWidget* row, bool shown) {
    // The row is touched only when its state differs from the wanted one: hidden and to be shown,
    // or the reverse.
    if (row->isHidden() == shown) row->setVisible(shown);
    showFooterWhileItSaysSomething();
}

void EditorActions::addMenuEntries(const std::vector<QAction*>& entries) {
    menu_->addSeparator();
    for (QAction* entry : entries)
        menu_->addAction(entry);
}

void EditorActions::tell(const QString& text) {
    // Nothing to do when both the text and its visibility already fit; this spares the list a new
    // layout and a scroll to the current line.
    if (told_->text() == text && told_->isHidden() == text.isEmpty()) return;
    told_->setText(text);
    told_->setVisible(!text.isEmpty());
    showFooterWhileItSaysSomething();
}

QString EditorActions::toldText() const {
    return told_->isHidden() ? QString() : told_->text();
}

// Turns the actions off and on as a group. A disabled QAction ignores its shortcuts, so the keys
// go dead together with the menu entries and the footer buttons.
void EditorActions::setKeysActive(bool active) {
    active_ = active;
    showState();
}

editor::ParameterFields EditorActions::readFields() const {
    editor::ParameterFields fields;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields[i] = fields_[i]->text().toStdString();
    return fields;
}

void EditorActions::writeLabelFields(const editor::ParameterFields& fields) {
    for (std::size_t i : {kLabelField, kJumpField}) {
        // setText() clears the selection and the field's own undo history, so a field that already
        // holds the text is left alone.
        if (fields_[i]->text().toStdString() != fields[i])
            fields_[i]->setText(ui::Utf8Text(fields[i]));
    }
}

editor::EditorSnapshot EditorActions::now() const {
    return editor::TakeSnapshot(list_, state_, readFields());
}

// Runs a change and enters it in the history as one step. A change that throws is recorded as well
// before the exception goes on, so whatever it had done by then can still be undone.
void EditorActions::record(const std::function<void()>& change) {
    editor::EditorSnapshot before = now();
    auto keep = [&] {
        history_.recordChange(std::move(before), now());
        // The change may have left programChanged false; the history is then told so, because
        // putBack() later derives the flag from the history.
        if (!state_.programChanged) history_.markUnchanged();
        showState();
    };
    try {
        change();
    } catch (...) {
        keep();
        throw;
    }
    keep();
}

void EditorActions::programSaved() {
    history_.markSaved();
}

// Serves undo and redo alike; an empty snapshot means there was nothing to go back or forward to.
void EditorActions::putBack(const std::optional<editor::EditorSnapshot>& snapshot) {
    if (!snapshot) return;
    // The mark belongs to a line of the list as it is now, so replacing ends before the lines are
    // exchanged.
    stopReplacing();
    editor::ParameterFields fields = readFields();
    editor::RestoreSnapshot(*snapshot, list_, state_, fields);
    // Just the label and jump fields are written back. The other fields keep what the user has
    // typed since.
    writeLabelFields(fields);
    // Set after the restore, so the history has the last word: arriving at the saved state by undo
    // or redo clears the flag.
    state_.programChanged = !history_.atSavedState();
    showState();
}

void EditorActions::undo() {
    // The present state is handed over along with the request, as the history needs it for the way
    // back by redo.
    putBack(history_.undo(now()));
}

void EditorActions::redo() {
    putBack(history_.redo(now()));
}

std::vector<int> EditorActions::chosenProgramLines() const {
    return editor::ProgramLinesAmong(list_, list_.chosenLines());
}

void EditorActions::copy() {
    const std::vector<int> chosen = chosenProgramLines();
    if (chosen.empty()) return;
    const std::string text = editor::CopiedText(list_, chosen);
    auto* data = new QMimeData;
    data->setText(ui::Utf8Text(text));
    // The same lines go out twice: as text for other programs and as raw bytes, which
    // ClipboardBytes() prefers.
    data->setData(QString::fromLatin1(kLinesMimeType), QByteArray::fromStdString(text));
    QApplication::clipboard()->setMimeData(data);
}

void EditorActions::cut() {
    const std::vector<int> chosen = chosenProgramLines();
    if (chosen.empty()) return;
    // The lines reach the clipboard before they are removed. Copying stays outside record(), so
    // undoing a cut brings the lines back and leaves the clipboard as it is.
    copy();
    record([&] { editor::CutLines(list_, state_, chosen); });
}

void EditorActions::paste() {
    const editor::PastedText pasted = editor::ReadPastedText(ClipboardBytes());
    // All or nothing: one refused line throws before the list, the mark or the history is touched.
    if (!pasted.read()) {
        // The two texts go in through one arg() call, which fills %2 and %3 in a single pass. With
        // separate calls, a pasted line that contains "%3" would have the explanation put into it.
        throw std::runtime_error(tr("The text was not pasted. Line %1, \"%2\": %3.")
                                     .arg(pasted.refusedLineNumber)
                                     .arg(ui::Utf8Text(editor::ReadableQuote(pasted.refusedLine)),
                                          ProblemText(pasted.refusal))
                                     .toStdString());
    }
    stopReplacing();
    record([&] { editor::PasteLines(list_, state_, pasted.lines); });
}

void EditorActions::moveBy(int step) {
    const std::vector<int> chosen = chosenProgramLines();
    std::vector<int> moved;
    // MoveLines() returns where the lines now stand, and nothing when none moved. The result is
    // chosen again below, so that pressing the key repeatedly keeps moving the same lines.
    record([&] { moved = editor::MoveLines(list_, state_, chosen, step); });
    if (moved.empty()) return;
    list_.choose(moved);
    list_.scrollToItem(list_.item(step < 0 ? moved.front() : moved.back()));
}

void EditorActions::moveUp() {
    moveBy(-1);
}

void EditorActions::moveDown() {
    moveBy(1);
}

void EditorActions::dropLines(int before) {
    const std::vector<int> chosen = chosenProgramLines();
    std::vector<int> moved;
    record([&] { moved = editor::MoveLinesTo(list_, state_, chosen, before); });
    if (!moved.empty()) list_.choose(moved);
}

// Prepares a code line for replacing: its parameter goes into the matching field, its command row
// into loadedRow_, and the line gets the mark. A line that cannot be read only changes the note;
// an earlier mark and loaded row stay.
void EditorActions::loadForReplacing(int index) {
    const editor::LineReading reading = editor::ReadCodeLineAt(list_, index);
    if (!reading.read()) {
        tell(reading.problem == editor::LineProblem::Marker ||
                     reading.problem == editor::LineProblem::NoProgramLine
                 ? tr("Only a code line can be replaced.")
                 : tr("Line %1 cannot be loaded: %2.").arg(index).arg(ProblemText(reading)));
        return;
    }
    // Cleared before the new mark is set, so loading a second line moves the mark instead of
    // adding one.
    list_.clearMark(ProgramListBox::Mark::BeingReplaced);
    const editor::CommandRow& row = editor::CommandTable(reading.row);
    if (editor::TakesField(row.parameterKind))
        fields_[editor::FieldIndexOf(row.parameterKind)]->setText(
            ui::Utf8Text(reading.parameterText));
    loadedRow_ = reading.row;
    list_.setMark(index, ProgramListBox::Mark::BeingReplaced, true);
    tell(tr("Line %1 is marked: a command click replaces it, Esc keeps it.").arg(index));
    showState();
}

void EditorActions::stopReplacing() {
    // Without a marked line the footer may hold some other note, which must not be wiped here.
    if (list_.linesMarked(ProgramListBox::Mark::BeingReplaced).empty()) return;
    list_.clearMark(ProgramListBox::Mark::BeingReplaced);
    // -1 stands for no loaded row and disables the Replace action in showState().
    loadedRow_ = -1;
    tell({});
    showState();
}

// The result tells the caller whether the command was used up here. False means that no line was
// marked or that the tag is a label or remark row, which ends the replacing and changes no line.
bool EditorActions::replaceMarked(int tag) {
    const std::vector<int> marked = list_.linesMarked(ProgramListBox::Mark::BeingReplaced);
    if (marked.empty()) return false;
    if (tag == editor::kLabelRow || tag == editor::kRemarkRow) {
        stopReplacing();
        return false;
    }
    const editor::ParameterFields fields = readFields();
    // If ReplaceLine() throws, record() passes the exception on and stopReplacing() below is not
    // reached: the line stays marked, and the user can correct the field and try again.
    record([&] { editor::ReplaceLine(list_, state_, marked.front(), tag, fields); });
    stopReplacing();
    return true;
}

// Writes the marked line anew with the command it was loaded with and the fields as they are now,
// for a change of value alone.
void EditorActions::replaceAgain() {
    if (loadedRow_ >= 0) replaceMarked(loadedRow_);
}

void EditorActions::keyPressedInList(int key) {
    if (key == ui::kEnterKeyCode) loadForReplacing(list_.selected());
    if (key == kEscapeKey) stopReplacing();
}

void EditorActions::showState() {
    // The footer buttons are joined to their actions by the click alone, so their enabled state is
    // copied over by hand at the end. Cut, copy and the moves do not depend on the selection here;
    // their handlers cope with an empty one.
    undo_->setEnabled(active_ && history_.canUndo());
    redo_->setEnabled(active_ && history_.canRedo());
    for (QAction* action : {cut_, copy_, moveUp_, moveDown_})
        action->setEnabled(active_);
    paste_->setEnabled(active_);
    replace_->setEnabled(active_ && loadedRow_ >= 0);
    undoButton_->setEnabled(undo_->isEnabled());
    redoButton_->setEnabled(redo_->isEnabled());
}

}  // namespace app
