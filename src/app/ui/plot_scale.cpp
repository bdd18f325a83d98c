// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/plot_scale.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/ui/geometry.h"
#include "app/ui/handler_guard.h"
#include "app/ui/plot_overlay.h"
#include "app/ui/widget_text.h"
#include "lab/plot_geometry.h"
#include "lab/time_axis.h"
#include "lab/xy_pairs.h"

namespace ui {
namespace {

// Design pixels: the labels' text height, their padding, the ticks' length, and how far the
// labels keep from the frame's edges and from what they keep above.
constexpr int kTextHeight = 10;
constexpr int kPadding = 1;
constexpr int kTickLength = 4;
constexpr int kInset = 2;
constexpr int kGap = 2;
constexpr double kMillisPerSecond = 1000;
// Enough digits for any time per column a field gives, none of them padding.
constexpr int kTimeDigits = 6;

// An alpha of 210 out of 255 lets what lies beneath a label show through faintly.
const QColor kLabelFill(255, 255, 255, 210);
const QColor kLabelText(60, 60, 60);
const QColor kTickColor(90, 90, 90);

QLocale ShownLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString Number(double value, int decimals) {
    return ShownLocale().toString(value, 'f', decimals);
}

// The tick brings its number in the shown unit and its own decimals; its counts serve layOut() to
// find the height.
QString ValueText(const lab::ValueScale& values, const lab::ValueTick& tick) {
    const QString number = Number(tick.value, tick.decimals);
    return values.inVolts() ? PlotScale::tr("%1 V").arg(number) : number;
}

// The 'g' format drops trailing zeros: 12.5 reads "12.5" and 10 reads "10", where Number() would
// pad to a fixed width.
QString TimeNumber(double value) {
    return ShownLocale().toString(value, 'g', kTimeDigits);
}

}  // namespace

// layOut() pairs these texts with its own ticks by index, so both must call lab::ValueTicks() with
// the same arguments.
std::vector<QString> ValueLabelTexts(const ScaleContent& content) {
    std::vector<QString> texts;
    for (const lab::ValueTick& tick :
         lab::ValueTicks(content.values, content.lowCounts, content.highCounts))
        texts.push_back(ValueText(content.values, tick));
    return texts;
}

// Gives one text per tick for the XY curve, otherwise exactly three (start, time per division,
// end) or none. layOut() tells the cases apart by the mode and by the count of three.
std::vector<QString> AxisRowTexts(const ScaleContent& content) {
    if (content.mode == nullptr) return {};
    if (content.mode->style == lab::TraceStyle::XyCurve) {
        std::vector<QString> texts;
        // The ticks across are asked for without the view's low and high counts, so a changed
        // value view relabels the vertical scale alone.
        for (const lab::ValueTick& tick : lab::ValueTicks(content.values))
            texts.push_back(ValueText(content.values, tick));
        return texts;
    }
    const std::optional<lab::TimeAxis> axis = lab::TimeAxisOf(*content.mode, content.sampleMillis);
    if (!axis) return {};
    // Start and end are bare numbers here; the text in the middle names the unit for all three.
    if (axis->unit == lab::AxisUnit::Samples)
        return {TimeNumber(0), PlotScale::tr("%1 samples/div").arg(TimeNumber(axis->perColumn)),
                TimeNumber(axis->end())};
    // The time per column alone decides the unit, and the three texts share it: 2500 ms per column
    // gives "0 s" and "2.5 s/div", while 200 stays in milliseconds even where the end lies past a
    // second.
    if (axis->perColumn >= kMillisPerSecond) {
        const double perColumn = axis->perColumn / kMillisPerSecond;
        return {PlotScale::tr("%1 s").arg(TimeNumber(0)),
                PlotScale::tr("%1 s/div").arg(TimeNumber(perColumn)),
                PlotScale::tr("%1 s").arg(TimeNumber(axis->end() / kMillisPerSecond))};
    }
    return {PlotScale::tr("%1 ms").arg(TimeNumber(0)),
            PlotScale::tr("%1 ms/div").arg(TimeNumber(axis->perColumn)),
            PlotScale::tr("%1 ms").arg(TimeNumber(axis->end()))};
}

PlotScale::PlotScale(QWidget* panel, double scale, const lab::LastCycle& kept, PlotOverlay& overlay,
                     std::function<lab::AdcReference()> reference)
    : QWidget(panel),
      scale_(scale),
      kept_(kept),
      overlay_(&overlay),
      reference_(std::move(reference)),
      font_(font()) {
    setObjectName(QStringLiteral("PlotScale"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt accepts only pixel sizes above zero, so a very small scale is held at 1.
    font_.setPixelSize(std::max(1, ScaledPixels(kTextHeight, scale)));
    PlaceAt(*this, {0, 0, lab::kPlotAreaWidth, lab::kPlotAreaHeight}, scale);
    // The overlay gets a function, not a list, so that it reads the labels as they stand whenever
    // it places its boxes. labels_ must therefore be complete before placeAgain() is called.
    overlay.addFixedParts(*this, [this] {
        std::vector<QRect> areas;
        for (const ScaleLabel& label : labels_)
            areas.push_back(label.rect);
        return areas;
    });
    hide();
}

void PlotScale::addMenuEntries(QMenu& menu) {
    shownEntry_ = menu.addAction(tr("Scale"));
    shownEntry_->setObjectName(QStringLiteral("ScaleMenuEntry"));
    shownEntry_->setCheckable(true);
    // Set before the signal is connected, so that taking over the present state does not count as
    // a choice of the user.
    shownEntry_->setChecked(shown_);
    connect(shownEntry_, &QAction::toggled, this, [this](bool shown) {
        RunGuarded([this, shown] {
            setShown(shown);
            if (choiceChanged_) choiceChanged_();
        });
    });
    voltsEntry_ = menu.addAction(tr("Volts"));
    voltsEntry_->setObjectName(QStringLiteral("VoltsMenuEntry"));
    voltsEntry_->setCheckable(true);
    voltsEntry_->setChecked(voltsAsked_);
    voltsEntry_->setToolTip(
        tr("Values in volts from the board's ADC reference, where its voltage is known"));
    // toggled also fires when setVoltsAsked() checks the entry from code, so choiceChanged_ hears
    // of that change too.
    connect(voltsEntry_, &QAction::toggled, this, [this](bool asked) {
        RunGuarded([this, asked] {
            setVoltsAsked(asked);
            if (choiceChanged_) choiceChanged_();
        });
    });
}

void PlotScale::setShown(bool shown) {
    shown_ = shown;
    // Checking the entry emits toggled, whose handler calls setShown() again with the same value.
    // By then the entry agrees, so the second call goes straight on to refresh() and the round
    // ends.
    if (shownEntry_ != nullptr && shownEntry_->isChecked() != shown) shownEntry_->setChecked(shown);
    // shown_ is already set, as takeContent() and layOut() read it; the labels are brought up to
    // date before the widget appears.
    refresh();
    setVisible(shown);
}

void PlotScale::setVoltsAsked(bool asked) {
    voltsAsked_ = asked;
    if (voltsEntry_ != nullptr && voltsEntry_->isChecked() != asked) voltsEntry_->setChecked(asked);
    refresh();
}

void PlotScale::setValueView(const lab::ValueView& view) {
    if (view == valueView_) return;
    valueView_ = view;
    // The range goes straight into content_ and is laid out at once, because takeContent() does
    // not compare it. It survives there, since that method starts from a copy of content_.
    content_.lowCounts = view.lowCounts();
    content_.highCounts = view.highCounts();
    layOut();
}

void PlotScale::setXyShown(bool shown) {
    xyShown_ = shown;
    refresh();
}

// A later call replaces the widget. The filter stays on the earlier one, but eventFilter()
// compares with below_ and ignores its events.
void PlotScale::keepAbove(QWidget& widget) {
    below_ = &widget;
    widget.installEventFilter(this);
    layOut();
}

bool PlotScale::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == below_ && (type == QEvent::Show || type == QEvent::Hide ||
                              type == QEvent::Resize || type == QEvent::Move))
        layOut();
    // The events are only watched: the base class lets them go on to the widget.
    return QWidget::eventFilter(watched, event);
}

void PlotScale::modeBegins(const lab::PlotModeTraits& modeRow, std::optional<double> sampleMillis) {
    // The mode comes from the caller, not from the kept record that refresh() reads.
    takeContent(&modeRow, sampleMillis);
}

// Nothing to do while neither the scale nor volts show, so that a plain run costs nothing.
void PlotScale::refresh() {
    const lab::SampleRecord& record = kept_.record();
    const lab::PlotModeTraits* mode = lab::TraitsOfCaption(record.mode);
    if (mode == nullptr || record.rows.empty()) {
        // Without a known mode or any rows the present mode and sample time stay, but they still
        // pass through takeContent(), so that a change of the volts choice or of the reference
        // takes effect.
        takeContent(content_.mode, content_.sampleMillis);
        return;
    }
    // XY is a way to show a record rather than its own mode, so it replaces the mode only where
    // the record has pairs to draw.
    if (xyShown_ && lab::HasXyPairs(record)) mode = &lab::TraitsOf(lab::PlotMode::Xy);
    takeContent(mode, lab::SampleMillisOf(record));
}

void PlotScale::takeContent(const lab::PlotModeTraits* mode, std::optional<double> sampleMillis) {
    // The last condition matters when volts have just been switched off: content_ is still in
    // volts, and the full path must run once more to return to counts and report it.
    if (!shown_ && !voltsAsked_ && !content_.values.inVolts()) {
        content_.mode = mode;
        content_.sampleMillis = sampleMillis;
        return;
    }
    ScaleContent content = content_;
    content.mode = mode;
    content.sampleMillis = sampleMillis;
    const lab::AdcReference reference = reference_ ? reference_() : lab::AdcReference{};
    // Asking for volts is not enough: with no known reference voltage the scale stays in counts,
    // and the note says why.
    content.values = lab::ShownScale(voltsAsked_, reference.volts);
    content.note = voltsAsked_ && !content.values.inVolts()
                       ? tr("counts: the reference %1 has no known voltage")
                             .arg(reference.caption.empty() ? tr("of this board")
                                                            : Utf8Text(reference.caption))
                       : QString();
    const bool unitChanged = !(content.values == content_.values);
    const bool changed = unitChanged || content.mode != content_.mode ||
                         content.sampleMillis != content_.sampleMillis ||
                         content.note != content_.note || labels_.empty();
    // content_ is replaced before layOut(), which reads it, and the callback comes last, when the
    // new unit is in place. It is told of a new unit even while the scale is hidden.
    content_ = content;
    if (changed) layOut();
    if (unitChanged && valueScaleChanged_) valueScaleChanged_(content_.values);
}

// The anchor is the edge or the centre that the alignment names. A text 30 pixels wide with
// padding 1 gives a box of 32; centred on x 100 it starts at 84. An axis without a flag stays at
// 0.
QRect PlotScale::boxAround(const QString& text, QPoint anchor, Qt::Alignment alignment) const {
    const QFontMetrics metrics(font_);
    const int padding = std::max(1, ScaledPixels(kPadding, scale_));
    const QSize size(metrics.horizontalAdvance(text) + 2 * padding, metrics.height());
    QRect box(QPoint(), size);
    if (alignment & Qt::AlignLeft) box.moveLeft(anchor.x());
    if (alignment & Qt::AlignRight) box.moveRight(anchor.x());
    if (alignment & Qt::AlignHCenter) box.moveLeft(anchor.x() - size.width() / 2);
    if (alignment & Qt::AlignVCenter) box.moveTop(anchor.y() - size.height() / 2);
    if (alignment & Qt::AlignBottom) box.moveBottom(anchor.y());
    if (alignment & Qt::AlignTop) box.moveTop(anchor.y());
    return box;
}

// The row's bottom: just inside the frame, or above the widget it keeps above.
int PlotScale::rowBottom() const {
    // The 1 is taken off because a QRect's bottom is its last row of pixels, not the one after it.
    int bottom = ScaledPixels(lab::kFrameBottom - kInset, scale_) - 1;
    if (below_ && below_->isVisible())
        bottom = std::min(
            bottom, below_->geometry().top() - pos().y() - std::max(1, ScaledPixels(kGap, scale_)));
    return bottom;
}

// The note first, then the value labels top down, then the row; a label that would cover one
// placed before it, or what the row keeps above, is left out.
void PlotScale::layOut() {
    labels_.clear();
    if (!shown_) {
        // Without labels the space they held is free again, so the overlay's boxes are placed
        // anew.
        if (overlay_) overlay_->placeAgain();
        return;
    }
    const QRect inside =
        ScaledRect({lab::kFrameLeft + 1, lab::kFrameTop + 1, lab::kFrameRight - lab::kFrameLeft - 2,
                    lab::kFrameBottom - lab::kFrameTop - 2},
                   scale_);
    // With nothing to keep above, this is a null rectangle, which intersects no box.
    const QRect avoided =
        below_ && below_->isVisible() ? below_->geometry().translated(-pos()) : QRect();
    const auto fits = [&](const QRect& box) {
        if (!inside.contains(box) || box.intersects(avoided)) return false;
        return std::none_of(labels_.begin(), labels_.end(),
                            [&](const ScaleLabel& label) { return label.rect.intersects(box); });
    };
    const int tickEnd = ScaledPixels(lab::kFrameLeft + 1 + kTickLength, scale_);
    const int textLeft = tickEnd + std::max(1, ScaledPixels(kGap, scale_));
    if (!content_.note.isEmpty()) {
        const QRect box =
            boxAround(content_.note, {textLeft, inside.top()}, Qt::AlignLeft | Qt::AlignTop);
        // The note goes in without asking fits(): it is first in the list, so the value labels
        // give way to it.
        labels_.push_back({content_.note, box, std::nullopt});
    }
    const std::vector<lab::ValueTick> ticks =
        lab::ValueTicks(content_.values, content_.lowCounts, content_.highCounts);
    const std::vector<QString> values = ValueLabelTexts(content_);
    // Counts down from the last tick; testing before the decrement takes effect keeps the unsigned
    // index from running below 0. Three ticks give 2, 1, 0.
    for (std::size_t i = ticks.size(); i-- > 0;) {
        const int y =
            static_cast<int>(std::lround(lab::ViewValueYAt(valueView_, ticks[i].counts) * scale_));
        QRect box = boxAround(values[i], {textLeft, y}, Qt::AlignLeft | Qt::AlignVCenter);
        // A label at the frame's edge keeps inside it, its tick where the value lies.
        if (box.top() < inside.top()) box.moveTop(inside.top());
        // Both shifts come before fits(), so a label pushed inwards is dropped if it now meets a
        // neighbour.
        if (box.bottom() > inside.bottom()) box.moveBottom(inside.bottom());
        // The tick's height is stored with its label, so a label that is left out takes its tick
        // with it.
        if (fits(box)) labels_.push_back({values[i], box, y});
    }
    const std::vector<QString> row = AxisRowTexts(content_);
    const int bottom = rowBottom();
    const int left = inside.left() + ScaledPixels(kInset, scale_);
    const int right = inside.right() - ScaledPixels(kInset, scale_);
    if (content_.mode != nullptr && content_.mode->style == lab::TraceStyle::XyCurve) {
        const std::vector<lab::ValueTick> across = lab::ValueTicks(content_.values);
        // AxisRowTexts() made the row from this same call of lab::ValueTicks(), so text i belongs
        // to tick i.
        for (std::size_t i = 0; i < across.size() && i < row.size(); ++i) {
            const int x = static_cast<int>(std::lround(lab::XyXAt(across[i].counts) * scale_));
            QRect box = boxAround(row[i], {x, bottom}, Qt::AlignHCenter | Qt::AlignBottom);
            if (box.left() < left) box.moveLeft(left);
            if (box.right() > right) box.moveRight(right);
            if (fits(box)) labels_.push_back({row[i], box, std::nullopt});
        }
    } else if (row.size() == 3) {
        const QRect start = boxAround(row[0], {left, bottom}, Qt::AlignLeft | Qt::AlignBottom);
        const QRect middle =
            boxAround(row[1], {inside.center().x(), bottom}, Qt::AlignHCenter | Qt::AlignBottom);
        const QRect end = boxAround(row[2], {right, bottom}, Qt::AlignRight | Qt::AlignBottom);
        // The start gives way to a value label beside it: it moves right of the labels.
        QRect placedStart = start;
        // A value label whose last pixel is at x 40 moves the start to 43 with a gap of 2. The
        // labels are gone through once; fits() below has the final word.
        for (const ScaleLabel& label : labels_)
            if (label.rect.intersects(placedStart))
                placedStart.moveLeft(label.rect.right() + 1 + ScaledPixels(kGap, scale_));
        // The order is the priority: where the texts meet, the start stays before the middle and
        // the middle before the end.
        for (const auto& [text, box] :
             {std::pair{row[0], placedStart}, std::pair{row[1], middle}, std::pair{row[2], end}})
            if (fits(box)) labels_.push_back({text, box, std::nullopt});
    }
    // Called once labels_ is complete, since the overlay reads the labels' areas back through the
    // function given in the constructor.
    if (overlay_) overlay_->placeAgain();
    QWidget::update();
}

// Paints what layOut() has placed and measures nothing itself, so a change shows only after a new
// layout.
void PlotScale::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font_);
    const int tickStart = ScaledPixels(lab::kFrameLeft + 1, scale_);
    const int tickEnd = ScaledPixels(lab::kFrameLeft + 1 + kTickLength, scale_);
    for (const ScaleLabel& label : labels_) {
        painter.fillRect(label.rect, kLabelFill);
        // Set anew for each label, because drawing a tick leaves the tick's pen in the painter.
        painter.setPen(kLabelText);
        painter.drawText(label.rect, Qt::AlignCenter, label.text);
        if (label.tickY) {
            painter.setPen(QPen(kTickColor, std::max(1, ScaledPixels(1, scale_))));
            painter.drawLine(tickStart, *label.tickY, tickEnd, *label.tickY);
        }
    }
}

}  // namespace ui
