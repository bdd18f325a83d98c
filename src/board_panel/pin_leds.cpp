// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_panel/pin_leds.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "board_panel/pin_key.h"

namespace board_panel {
namespace {

// Paints the pins in a row and turns clicks and key presses into requests to drive a pin from
// outside. Snapshots reach levels_ through refresh(), where keepAsked() first lays the levels
// still awaited over those of the snapshot. A mouse click and a PinKey both end in press(), which
// shows the new level before it emits the request, so the picture runs ahead of the board until a
// snapshot agrees. Painting, hit testing and the keys all take their columns from columnWidth(),
// which keeps a pin's picture, click area and key in the same place.
const QColor kOutputLit(230, 30, 30);
const QColor kOutputDark(90, 20, 20);
// A lit input stands 3:1 against the panel, an unlit one 3:1 against a lit one.
const QColor kInputLit(0, 155, 40);
const QColor kInputDark(55, 65, 55);
const QColor kDrivenRing(30, 110, 230);

// Bit 0 stands for P0: in 0x28 the pins P3 and P5 are set.
bool Bit(std::uint8_t value, int pin) {
    return ((value >> pin) & 1u) != 0;
}

}  // namespace

PinLevels PinLevelsOf(const board::BoardSnapshot& s) {
    return {s.pdir, s.pullup, s.pulldown, s.pins, s.drivenPins, s.drivenLevels};
}

// Goes round in a circle: not driven, high, low, not driven. The level bit is looked at only when
// the pin is driven.
board::PinDrive NextDrive(const PinLevels& levels, int pin) {
    if (!Bit(levels.drivenPins, pin)) return board::PinDrive::High;
    return Bit(levels.drivenLevels, pin) ? board::PinDrive::Low : board::PinDrive::Released;
}

PinLeds::PinLeds(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pinLeds"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(
        tr("Round: output, square: input. Click an input to drive it high, low, or let it go."));
    setAccessibleName(tr("Pins"));
    for (int pin = 0; pin < kPinCount; ++pin) {
        auto* key = new PinKey(pin, this);
        connect(key, &PinKey::clicked, this, [this, pin] { press(pin); });
        keys_[static_cast<std::size_t>(pin)] = key;
    }
    // Both calls go through keys_, so they must follow the loop that fills it. The keys thus have
    // a place and a name before the first snapshot arrives.
    placeKeys();
    nameKeys();
}

void PinLeds::refresh(const board::BoardSnapshot& snapshot) {
    PinLevels now = PinLevelsOf(snapshot);
    // Must come before the comparison: a snapshot older than the last click would otherwise differ
    // from levels_ and undo what the click has just shown.
    keepAsked(now);
    if (now == levels_) return;
    levels_ = now;
    nameKeys();
    update();
}

QString PinLeds::stateText(int pin) const {
    QStringList parts = {QStringLiteral("P%1").arg(pin),
                         Bit(levels_.pdir, pin) ? tr("output") : tr("input")};
    const bool high = Bit(levels_.pins, pin);
    // An outside drive replaces the measured level and the pulls in the text. Without one, an
    // input with a pull-up may read "P5, input, high, pull-up".
    if (Bit(levels_.drivenPins, pin)) {
        parts << (Bit(levels_.drivenLevels, pin) ? tr("held high") : tr("held low"));
        return parts.join(QStringLiteral(", "));
    }
    parts << (high ? tr("high") : tr("low"));
    if (Bit(levels_.pullup, pin)) parts << tr("pull-up");
    if (Bit(levels_.pulldown, pin)) parts << tr("pull-down");
    return parts.join(QStringLiteral(", "));
}

void PinLeds::nameKeys() {
    for (PinKey* key : keys_) {
        const QString text = stateText(key->pin());
        // Only a changed text is set, so assistive technology does not hear of a new name for
        // every pin when one of them changes.
        if (key->accessibleName() != text) key->setAccessibleName(text);
    }
}

void PinLeds::placeKeys() {
    const int width = columnWidth();
    const int keyHeight = sizeHint().height();
    for (PinKey* key : keys_)
        key->setGeometry(key->pin() * width, 0, width, keyHeight);
}

void PinLeds::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeKeys();
}

int PinLeds::ledSize() const {
    return fontMetrics().height() * 3 / 2;
}

// As wide as the widest note a pin shows in the language of the window. Measuring takes a
// few texts through the translator and the font: callers that place all eight pins measure once.
int PinLeds::columnWidth() const {
    int widest = 0;
    for (const QString& note : {tr("held H"), tr("held L"), tr("up+dn"), tr("pull up"),
                                tr("pull dn"), tr("out"), tr("in")})
        widest = std::max(widest, fontMetrics().horizontalAdvance(note));
    return widest + 2 * fontMetrics().averageCharWidth();
}

QRect PinLeds::ledRect(int pin) const {
    return ledRectIn(pin, columnWidth());
}

// Takes the column width from the caller so that painting all pins measures the notes once. With a
// column of 60 and an LED of 24, pin 2 starts at 2 * 60 + (60 - 24) / 2 = 138.
QRect PinLeds::ledRectIn(int pin, int columnWidth) const {
    const int size = ledSize();
    const int x = pin * columnWidth + (columnWidth - size) / 2;
    return {x, fontMetrics().height() + 2, size, size};
}

QSize PinLeds::sizeHint() const {
    const int line = fontMetrics().height();
    // From top to bottom: the pin's name, a gap of 2, the LED, a gap of 4, then two lines for the
    // direction and the note. With a line of 16 the LED is 24 and the height 16 + 2 + 24 + 4 + 32
    // = 78.
    return {kPinCount * columnWidth(), line + 2 + ledSize() + 4 + 2 * line};
}

// A drive hides the pulls, and a pin with neither has an empty note. The texts are the ones
// columnWidth() measures; a new or longer note has to be added there too, or it may not fit its
// column.
QString PinLeds::noteText(int pin) const {
    if (Bit(levels_.drivenPins, pin))
        return Bit(levels_.drivenLevels, pin) ? tr("held H") : tr("held L");
    const bool up = Bit(levels_.pullup, pin);
    const bool down = Bit(levels_.pulldown, pin);
    if (up && down) return tr("up+dn");
    if (up) return tr("pull up");
    if (down) return tr("pull dn");
    return {};
}

void PinLeds::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int line = fontMetrics().height();
    const QColor text = palette().color(QPalette::WindowText);
    const int width = columnWidth();
    for (int pin = 0; pin < kPinCount; ++pin) {
        const QRect column(pin * width, 0, width, height());
        const QRect led = ledRectIn(pin, width);
        const bool output = Bit(levels_.pdir, pin);
        // The fill follows the pin's level and the ring the outside drive, so both can be seen
        // when they do not agree.
        const bool lit = Bit(levels_.pins, pin);
        painter.setPen(text);
        painter.drawText(QRect(column.x(), 0, column.width(), line), Qt::AlignCenter,
                         QStringLiteral("P%1").arg(pin));
        const bool driven = Bit(levels_.drivenPins, pin);
        painter.setPen(driven ? QPen(kDrivenRing, line / 5 + 1) : QPen(text, 1));
        if (output) {
            painter.setBrush(lit ? kOutputLit : kOutputDark);
            painter.drawEllipse(led.adjusted(1, 1, -1, -1));
        } else {
            painter.setBrush(lit ? kInputLit : kInputDark);
            painter.drawRoundedRect(led.adjusted(2, 2, -2, -2), 3, 3);
        }
        const int below = led.bottom() + 4;
        painter.setPen(text);
        painter.drawText(QRect(column.x(), below, column.width(), line), Qt::AlignCenter,
                         output ? tr("out") : tr("in"));
        painter.setPen(driven ? kDrivenRing : text);
        painter.drawText(QRect(column.x(), below + line, column.width(), line), Qt::AlignCenter,
                         noteText(pin));
        if (key(pin)->hasFocus()) {
            painter.setPen(QPen(text, 1, Qt::DotLine));
            // Without this the frame would be filled with the brush of the pin just drawn and
            // cover it. The frame is drawn here because PinKey paints nothing itself.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(column.adjusted(1, 1, -2, -2));
        }
    }
}

// The whole column counts, the texts above and below the LED included. A point outside all columns
// gives -1, which mousePressEvent() ignores.
int PinLeds::pinAt(QPoint point) const {
    const int width = columnWidth();
    for (int pin = 0; pin < kPinCount; ++pin) {
        QRect column(pin * width, 0, width, height());
        if (column.contains(point)) return pin;
    }
    return -1;
}

// An output can be clicked only while it is driven from outside. That way a drive given while the
// pin was an input can still be changed or released after the program has made it an output.
bool PinLeds::clickable(int pin) const {
    return !Bit(levels_.pdir, pin) || Bit(levels_.drivenPins, pin);
}

void PinLeds::mousePressEvent(QMouseEvent* event) {
    const int pin = pinAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || pin < 0) return;
    press(pin);
}

void PinLeds::press(int pin) {
    if (!clickable(pin)) return;
    // The next level is worked out before showAsAsked() changes levels_, on which it depends.
    const board::PinDrive next = NextDrive(levels_, pin);
    showAsAsked(pin, next);
    emit driveRequested(pin, next);
}

// Until a snapshot shows the levels asked for (or, should a request have been lost, for
// about a second), older snapshots do not undo them.
void PinLeds::keepAsked(PinLevels& now) {
    if (asking_ == 0) return;
    // Has a bit set for each pin whose drive or level is not yet as asked; asking_ then masks out
    // the pins nobody clicked. If P3 was asked high and the snapshot does not drive it yet, bit 3
    // (0x08) remains and the waiting goes on.
    const auto differs = static_cast<std::uint8_t>((now.drivenPins ^ asked_.drivenPins) |
                                                   (now.drivenLevels ^ asked_.drivenLevels));
    // Patience is spent only on snapshots that still disagree. Once it runs out, the snapshot is
    // left as it came, and the panel shows what the board reports.
    if ((differs & asking_) == 0 || --patience_ <= 0) {
        asking_ = 0;
        return;
    }
    // Only the awaited pins are overridden; the others follow the snapshot. With P3 awaited as
    // driven and a snapshot that drives P0 alone, drivenPins becomes (0x01 & 0xF7) | 0x08 = 0x09.
    const auto keep = static_cast<std::uint8_t>(~asking_);
    now.drivenPins =
        static_cast<std::uint8_t>((now.drivenPins & keep) | (asked_.drivenPins & asking_));
    now.drivenLevels =
        static_cast<std::uint8_t>((now.drivenLevels & keep) | (asked_.drivenLevels & asking_));
}

// A second click before the board's next snapshot goes on from the level just asked for.
void PinLeds::showAsAsked(int pin, board::PinDrive level) {
    const auto bit = static_cast<std::uint8_t>(1u << pin);
    const bool released = level == board::PinDrive::Released;
    const bool high = level == board::PinDrive::High;
    // Releasing clears both bits of the pin, low sets the drive bit and clears the level bit, high
    // sets both.
    levels_.drivenPins =
        static_cast<std::uint8_t>(released ? levels_.drivenPins & ~bit : levels_.drivenPins | bit);
    levels_.drivenLevels =
        static_cast<std::uint8_t>(high ? levels_.drivenLevels | bit : levels_.drivenLevels & ~bit);
    asked_ = levels_;
    // Pins add up: clicking P4 while P3 is still awaited waits for both, and the patience starts
    // afresh for the two together.
    asking_ = static_cast<std::uint8_t>(asking_ | bit);
    patience_ = kPatience;
    // The names are renewed here because refresh() may not do it: when the board's snapshot agrees
    // with levels_, it returns early.
    nameKeys();
    update();
}

}  // namespace board_panel
