// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_list_box.h"

#include <QByteArray>
#include <QMouseEvent>
#include <stdexcept>

namespace app {

namespace {

constexpr int kBytesRole = Qt::UserRole;

// No program line is this long; a line of a file that is (one line of megabytes) shows its
// start, followed by an ellipsis: laying out the whole of it would hold the window for
// seconds at every repaint. The line keeps all its bytes.
constexpr std::size_t kLongestShownCharacters = 1000;

// The bytes of the first `characters` UTF-8 characters of `text`, or all of it.
std::size_t ShownBytes(const std::string& text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++seen > characters) return i;
    }
    return text.size();
}

void SetLine(QListWidgetItem& item, const std::string& text) {
    item.setData(kBytesRole, QByteArray::fromStdString(text));
    const std::size_t shown = ShownBytes(text, kLongestShownCharacters);
    QString caption = QString::fromUtf8(text.data(), static_cast<qsizetype>(shown));
    if (shown < text.size()) caption += QChar(0x2026);
    item.setText(caption);
}

}  // namespace

ProgramListBox::ProgramListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int ProgramListBox::count() const {
    return QListWidget::count();
}

QListWidgetItem& ProgramListBox::itemAt(int index) const {
    QListWidgetItem* found = (index >= 0 && index < count()) ? item(index) : nullptr;
    if (found == nullptr) throw std::out_of_range("List index out of bounds");
    return *found;
}

std::string ProgramListBox::line(int index) const {
    return itemAt(index).data(kBytesRole).toByteArray().toStdString();
}

void ProgramListBox::insert(int index, const std::string& text) {
    if (index < 0 || index > count()) throw std::out_of_range("List index out of bounds");
    auto* item = new QListWidgetItem;
    SetLine(*item, text);
    insertItem(index, item);
}

void ProgramListBox::remove(int index) {
    delete takeItem(row(&itemAt(index)));
}

void ProgramListBox::replace(int index, const std::string& text) {
    SetLine(itemAt(index), text);
}

void ProgramListBox::clear() {
    QListWidget::clear();
}

int ProgramListBox::selected() const {
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : row(chosen.constFirst());
}

void ProgramListBox::select(int index) {
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void ProgramListBox::mousePressEvent(QMouseEvent* event) {
    if (count() > 0 && !indexAt(event->position().toPoint()).isValid()) {
        select(count() - 1);
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

// No click, drag or key takes the selection away or leaves the list with none.
QItemSelectionModel::SelectionFlags ProgramListBox::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    const bool deselects = command.testFlag(QItemSelectionModel::Deselect) &&
                           !command.testFlag(QItemSelectionModel::Select);
    if (!index.isValid() || deselects) return QItemSelectionModel::NoUpdate;
    return command;
}

void ProgramListBox::scrollToEnd() {
    scrollToBottom();
}

std::vector<std::string> ProgramListBox::lines() const {
    std::vector<std::string> all;
    all.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i)
        all.push_back(line(i));
    return all;
}

}  // namespace app
