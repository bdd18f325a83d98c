// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/plot_viewer.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/ui/geometry.h"
#include "app/ui/handler_guard.h"
#include "app/ui/widget_text.h"
#include "lab/answered_samples.h"
#include "lab/kept_sweep_drawing.h"
#include "lab/plot_geometry.h"
#include "lab/sweep_duration.h"
#include "lab/xy_pairs.h"

namespace ui {
namespace {

// The words of the zoom's menu entries.
struct PlotZoom {
    // Gives the struct a static tr() without making it a QObject. The name is the translation
    // context, so renaming it cuts the entries off from their translations.
    Q_DECLARE_TR_FUNCTIONS(PlotZoom)
};

// One notch of the wheel zooms by this much.
constexpr double kZoomPerNotch = 1.25;
// Qt gives wheel angles in eighths of a degree, and a usual notch is 15 degrees. Finer devices
// send parts of a notch: an angle of 60 is half a notch and zooms by the square root of 1.25,
// about 1.118.
constexpr double kAnglePerNotch = 120;
// Logical pixels the pointer moves with the button held before a click becomes a drag.
constexpr int kDragStart = 3;
// A press of + or - zooms by this much; Shift with Left or Right moves a cursor this many
// samples; Ctrl with them pans a grid column (design pixels).
constexpr double kZoomPerKey = 1.5;
constexpr int kLongCursorStep = 10;
constexpr int kPanStep = 88;
// A notch of the wheel with Shift, and Ctrl with Up or Down, pan the values a grid row.
constexpr int kValuePanStep = 36;
// "Zoom in" multiplies by this and "Zoom out" by its reciprocal, so one of each cancels out unless
// a limit stops one of them.
constexpr double kValueZoomPerEntry = 2;

// The frame's left and right edges, drawn again over a zoomed sweep cut off at them.
void DrawFrameSides(lab::DrawingSurface& surface) {
    surface.setPenWidth(1);
    surface.setPenColor(lab::kBlack);
    surface.moveTo(lab::kFrameLeft, lab::kFrameTop);
    surface.lineTo(lab::kFrameLeft, lab::kFrameBottom);
    // The right edge stands on the column kFrameRight - 1, the bound redrawView also passes to
    // clearOutside.
    surface.moveTo(lab::kFrameRight - 1, lab::kFrameTop);
    surface.lineTo(lab::kFrameRight - 1, lab::kFrameBottom);
}

// Its top and bottom edges, the same over values zoomed beyond them.
void DrawFrameTopAndBottom(lab::DrawingSurface& surface) {
    surface.setPenWidth(1);
    surface.setPenColor(lab::kBlack);
    surface.moveTo(lab::kFrameLeft, lab::kFrameTop);
    surface.lineTo(lab::kFrameRight, lab::kFrameTop);
    surface.moveTo(lab::kFrameLeft, lab::kFrameBottom - 1);
    surface.lineTo(lab::kFrameRight, lab::kFrameBottom - 1);
}

// Halved as a double, so that an odd sum keeps its half pixel. The keys zoom the values around it,
// and so does the menu while no context menu position is known.
constexpr double kFrameMiddleY = (lab::kFrameTop + lab::kFrameBottom) / 2.0;

}  // namespace

// The two extra canvases and the overlay are siblings of `canvas` at its scale, laid over it.
// Input is taken through an event filter on `canvas` alone. The viewer holds on to both arguments,
// so they must outlive it.
PlotViewer::PlotViewer(PlotCanvas& canvas, lab::LastCycle& kept)
    : canvas_(canvas),
      kept_(kept),
      viewCanvas_(std::make_unique<PlotCanvas>(canvas.parentWidget(), canvas.scale())),
      xyCanvas_(std::make_unique<PlotCanvas>(canvas.parentWidget(), canvas.scale())),
      overlay_(std::make_unique<PlotOverlay>(canvas.parentWidget(), canvas.scale())) {
    viewCanvas_->setObjectName(QStringLiteral("PlotViewCanvas"));
    // The layer covers the canvas, so the mouse has to pass through it to reach the canvas's event
    // filter.
    viewCanvas_->setAttribute(Qt::WA_TransparentForMouseEvents);
    viewCanvas_->stackUnder(overlay_.get());
    // An explicit hide also keeps the layer hidden when the parent is first shown, which would
    // otherwise show its children with it.
    viewCanvas_->hide();
    xyCanvas_->setObjectName(QStringLiteral("PlotXyCanvas"));
    xyCanvas_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Goes directly under the overlay and so above the view canvas. seenPicture paints in the same
    // order: canvas, view, XY, overlay.
    xyCanvas_->stackUnder(overlay_.get());
    xyCanvas_->hide();
    overlay_->setObjectName(QStringLiteral("PlotOverlay"));
    // Without tracking, Qt sends moves only while a button is held, and hovering would show
    // nothing.
    canvas_.setMouseTracking(true);
    canvas_.installEventFilter(this);
}

PlotViewer::~PlotViewer() {
    // Done before the members go, since the filter uses the overlay and the view; the canvas must
    // still exist here.
    canvas_.removeEventFilter(this);
}

// Drops back to the plain canvas by hiding both layers over it. Runs are counted, not flagged, so
// that one may begin before another has ended. The XY choice and the cursors are kept, and
// sweepDone brings them up again with the new sweep.
void PlotViewer::runBegins() {
    ++runs_;
    opened_ = false;
    // Read before the view is reset. The reset bypasses setView, so the listener has to be told
    // here, and only if the values' view really changes.
    const bool valuesWereZoomed = !view_.values.isFixed();
    view_ = {};
    if (valuesWereZoomed && valuesViewChanged_) valuesViewChanged_(view_.values);
    viewCanvas_->hide();
    xyCanvas_->hide();
    overlay_->setSweepTime({});
}

void PlotViewer::runEnds() {
    // Held at zero, so that an end without a begin can't cancel out the next run: two begins and
    // one end leave 1, a further two ends leave 0.
    runs_ = std::max(0, runs_ - 1);
}

// Nothing to do while nothing is shown, so that a plain run costs nothing more (the sweep's
// time is two numbers compared).
void PlotViewer::sweepDone() {
    // The XY choice, the cursors and the strip carry over from sweep to sweep; cursors are sample
    // numbers, so they now read the same positions in the new sweep.
    if (xyShown_) redrawXy();
    if (cursors_.any()) refreshCursors();
    if (measurementsShown_) refreshStrip();
    refreshSweepTime();
    if (keptChanged_) keptChanged_();
}

void PlotViewer::showOpened(lab::SampleRecord record) {
    kept_.keep(std::move(record));
    // Must be set before redrawView, which hides the view canvas for a fixed view unless a sweep
    // was opened. The canvas below still holds the picture drawn there before, so an opened sweep
    // needs the layer even unzoomed.
    opened_ = true;
    const bool valuesWereZoomed = !view_.values.isFixed();
    view_ = {};
    if (valuesWereZoomed && valuesViewChanged_) valuesViewChanged_(view_.values);
    redrawView();
    redrawXy();
    refreshStrip();
    refreshSweepTime();
    if (keptChanged_) keptChanged_();
}

void PlotViewer::setMeasurementsShown(bool shown) {
    measurementsShown_ = shown;
    refreshStrip();
}

// Takes effect only together with the measurements: refreshStrip adds the pulse lines to a strip
// that setMeasurementsShown has turned on.
void PlotViewer::setPulseMeasurementsShown(bool shown) {
    pulseMeasurementsShown_ = shown;
    refreshStrip();
}

void PlotViewer::setValueScale(const lab::ValueScale& values) {
    // The unit changes texts, not the trace, so the strip and the cursors' lines are made anew and
    // the plot is not redrawn.
    if (values == values_) return;
    values_ = values;
    refreshStrip();
    refreshCursors();
}

void PlotViewer::clearCursors() {
    cursors_.clear();
    // The saved set goes too: a double click whose first click finds no sample saves nothing new,
    // and would bring the cleared cursors back.
    cursorsBeforeClick_.clear();
    refreshCursors();
}

void PlotViewer::resetView() {
    // A default view is the fixed one; setView returns at once if it already shows.
    setView({});
}

void PlotViewer::addMenuEntries(QMenu& menu) {
    zoomInEntry_ = menu.addAction(PlotZoom::tr("Zoom in on values"));
    zoomInEntry_->setObjectName(QStringLiteral("ZoomValuesInEntry"));
    zoomInEntry_->setToolTip(
        PlotZoom::tr("Ctrl with the wheel zooms the values around the pointer"));
    zoomOutEntry_ = menu.addAction(PlotZoom::tr("Zoom out on values"));
    zoomOutEntry_->setObjectName(QStringLiteral("ZoomValuesOutEntry"));
    resetZoomEntry_ = menu.addAction(PlotZoom::tr("Reset zoom"));
    resetZoomEntry_->setObjectName(QStringLiteral("ResetZoomEntry"));
    // Asked when an entry is triggered, not when the menu is built, so it gives the height of the
    // latest right click in design pixels.
    const auto around = [this] { return menuAtY_.value_or(kFrameMiddleY); };
    connect(zoomInEntry_, &QAction::triggered, this,
            [this, around] { RunGuarded([&] { zoomValues(kValueZoomPerEntry, around()); }); });
    connect(zoomOutEntry_, &QAction::triggered, this,
            [this, around] { RunGuarded([&] { zoomValues(1 / kValueZoomPerEntry, around()); }); });
    connect(resetZoomEntry_, &QAction::triggered, this,
            [this] { RunGuarded([this] { resetView(); }); });
    // A run may begin or end, or another sweep be kept, between two openings, so the entries'
    // state is worked out each time the menu opens.
    connect(&menu, &QMenu::aboutToShow, this, [this] {
        const bool zoomable = valuesZoomable();
        zoomInEntry_->setEnabled(zoomable && view_.values.zoom < lab::kMaxValueZoom);
        zoomOutEntry_->setEnabled(zoomable && view_.values.zoom > 1);
        resetZoomEntry_->setEnabled(!running() && !view_.isFixed());
    });
}

// The XY view draws the whole value axis: a zoomed view goes back to the fixed one first.
void PlotViewer::setXyShown(bool shown) {
    if (shown == xyShown_) return;
    // Comes before the switch, while the cursors and the plot still follow the sweep's own view.
    if (shown) resetView();
    xyShown_ = shown;
    redrawXy();
    refreshCursors();
    // The same sample lies at another point in the other view, so the old mark would be wrong; the
    // next pointer move sets it again.
    overlay_->setHover({}, {}, std::nullopt);
}

// The user's choice alone isn't enough: with a sweep that has no pairs the choice stays on, while
// zoom, cursors and hover work as in the plain plot.
bool PlotViewer::showsXy() const {
    return xyShown_ && lab::HasXyPairs(kept_.record());
}

// Puts the layers together as they lie on the screen. Each widget is painted at the picture's
// origin, so those passed in must share the canvas's top left corner.
QImage PlotViewer::seenPicture(const std::vector<QWidget*>& alsoShown) const {
    // A deep copy, so that painting leaves the canvas's own image alone. The pixel ratio is set as
    // well, which lets the painter work in logical pixels like the widgets.
    QImage picture = canvas_.image().copy();
    picture.setDevicePixelRatio(canvas_.image().devicePixelRatio());
    QPainter painter(&picture);
    if (viewCanvas_->isVisible()) painter.drawImage(QPointF(0, 0), viewCanvas_->image());
    if (xyCanvas_->isVisible()) painter.drawImage(QPointF(0, 0), xyCanvas_->image());
    std::vector<QWidget*> layers = alsoShown;
    layers.push_back(overlay_.get());
    for (QWidget* layer : layers) {
        // DrawChildren without DrawWindowBackground leaves out the widget's background, which
        // would cover the layers painted before. Null entries are allowed and skipped, as are
        // hidden widgets.
        if (layer != nullptr && layer->isVisible())
            layer->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    return picture;
}

// Null where the record's caption belongs to no known mode. Callers test for that, or ask
// zoomable() first, which does it for them.
const lab::PlotModeTraits* PlotViewer::keptMode() const {
    return lab::TraitsOfCaption(kept_.record().mode);
}

bool PlotViewer::valuesZoomable() const {
    const lab::PlotModeTraits* mode = keptMode();
    // The order matters: zoomable() has ruled out a null mode before it is dereferenced.
    return zoomable() && lab::CanZoomValues(*mode);
}

void PlotViewer::zoomValues(double factor, double aroundY) {
    if (!valuesZoomable()) return;
    // Changes a copy and hands it to setView, which compares it with the current view and so can
    // skip the redraw and the listener when nothing moved.
    lab::PlotView view = view_;
    view.values = lab::ValuesZoomedAround(view_.values, factor, aroundY);
    setView(view);
}

// `dy` is in design pixels and positive as for a drag downwards: Ctrl with Up passes 36, the same
// as pulling the picture down a grid row.
void PlotViewer::panValues(double dy) {
    if (!valuesZoomable()) return;
    lab::PlotView view = view_;
    view.values = lab::ValuesPannedBy(view_.values, dy);
    setView(view);
}

bool PlotViewer::zoomable() const {
    const lab::PlotModeTraits* mode = keptMode();
    // Asked anew at each wheel turn, key or drag step, so a run that begins in the middle of a
    // drag stops the panning.
    return !running() && !showsXy() && mode != nullptr && lab::CanZoom(*mode) &&
           !kept_.record().rows.empty();
}

// Floors rather than truncates: at scale 2, x = 5 gives 2, and x = -1 gives -1 where a plain cast
// would give 0. Negative positions do occur, as a drag goes on outside the widget.
QPoint PlotViewer::designPoint(QPointF widgetPoint) const {
    const double scale = canvas_.scale();
    return {static_cast<int>(std::floor(widgetPoint.x() / scale)),
            static_cast<int>(std::floor(widgetPoint.y() / scale))};
}

// The pointer in design pixels as NearestSample takes it: the centre of the screen pixel
// under it, whole numbers at a design pixel's centre. A sample is drawn centred on its
// design pixel, which covers the screen pixels whose centres lie in it.
QPointF PlotViewer::pointedAt(QPointF widgetPoint) const {
    const double ratio = canvas_.devicePixelRatioF();
    const double scale = canvas_.scale();
    // At ratio 1 and scale 2, design pixel 2 covers screen pixels 4 and 5: 4 gives 4.5 / 2 - 0.5 =
    // 1.75 and 5 gives 2.25, a quarter to either side of 2.
    const auto centre = [ratio, scale](double logical) {
        return (std::floor(logical * ratio) + 0.5) / ratio / scale - 0.5;
    };
    return {centre(widgetPoint.x()), centre(widgetPoint.y())};
}

// Returning true keeps an event from the canvas, false lets it through. Press, move and release
// pass on; the wheel and double clicks end here, and keys and tooltips do where they were handled.
bool PlotViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &canvas_) return false;
    switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            mouseMoved(mouse->position(), (mouse->buttons() & Qt::LeftButton) != 0);
            return false;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // Kept in widget pixels for the drag threshold, while dragX_ and dragY_ hold
                // design pixels for the panning.
                pressedAt_ = mouse->position().toPoint();
                dragX_ = designPoint(mouse->position()).x();
                dragY_ = designPoint(mouse->position()).y();
                dragging_ = false;
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            // Qt sends press, release, double click, release. The last release must not place a
            // cursor again after doubleClicked has put the old ones back, so it is skipped once.
            if (!dragging_ && !releaseEndsDoubleClick_) clicked(mouse->position());
            releaseEndsDoubleClick_ = false;
            pressedAt_.reset();
            dragging_ = false;
            return false;
        }
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) doubleClicked();
            return true;
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            // Some systems turn a wheel with Shift into a sideways one.
            const QPoint delta = wheel->angleDelta();
            wheeled(wheel->position(), delta.y() != 0 ? delta.y() : delta.x(), wheel->modifiers());
            return true;
        }
        case QEvent::KeyPress:
            return keyPressed(*static_cast<QKeyEvent*>(event));
        case QEvent::ToolTip:
            return showToolTipBelowFrame(*static_cast<QHelpEvent*>(event));
        case QEvent::ContextMenu:
            // Noted in design pixels before the menu opens, for its zoom entries to zoom around;
            // false then lets the canvas handle the event itself.
            menuAtY_ = static_cast<QContextMenuEvent*>(event)->pos().y() / canvas_.scale();
            overlay_->setHover({}, {}, std::nullopt);
            return false;
        case QEvent::Leave:
            overlay_->setHover({}, {}, std::nullopt);
            return false;
        default:
            return false;
    }
}

void PlotViewer::mouseMoved(QPointF at, bool leftHeld) {
    // Two pixels right and one down make 3 and start a drag. After that dragging_ keeps it going,
    // even back near the press, and the release won't count as a click.
    if (leftHeld && pressedAt_ && zoomable() &&
        (dragging_ || (at.toPoint() - *pressedAt_).manhattanLength() >= kDragStart)) {
        dragging_ = true;
        const QPoint point = designPoint(at);
        const lab::PlotModeTraits* mode = keptMode();
        // Pans by the step since the last move. The first step runs from the press, so the pixels
        // spent on the threshold are not lost.
        lab::PlotView view = lab::PannedBy(*mode, view_, point.x() - dragX_);
        if (lab::CanZoomValues(*mode))
            view.values = lab::ValuesPannedBy(view.values, point.y() - dragY_);
        setView(view);
        // Steps are differences of whole positions, so rounding doesn't add up: at scale 2, x =
        // 10, 11, 12 gives 5, 5, 6 and pans 0, then 1.
        dragX_ = point.x();
        dragY_ = point.y();
    }
    hoverAt(at);
}

void PlotViewer::clicked(QPointF at) {
    const lab::PlotModeTraits* mode = keptMode();
    if (mode == nullptr || !lab::CanZoom(*mode) || showsXy()) return;
    const QPointF pointed = pointedAt(at);
    const int index =
        lab::NearestShownSample(kept_.record(), *mode, view_, pointed.x(), pointed.y());
    if (index < 0) return;
    // Saved before placing, as this may be the first half of a double click, which takes the
    // cursor back. The cursor placed becomes the one the arrow keys move.
    cursorsBeforeClick_ = cursors_;
    chosenCursor_ = cursors_.place(index);
    refreshCursors();
}

void PlotViewer::doubleClicked() {
    // Set for the release that follows; the handler clears it again there.
    releaseEndsDoubleClick_ = true;
    cursors_ = cursorsBeforeClick_;
    refreshCursors();
    resetView();
}

void PlotViewer::wheeled(QPointF at, int angle, Qt::KeyboardModifiers modifiers) {
    if (!zoomable() || angle == 0) return;
    // An angle of 240 is 2 notches and zooms by 1.25 squared, 1.5625; -120 zooms by 0.8, which
    // undoes one notch forward.
    const double notches = angle / kAnglePerNotch;
    // Tested before Shift, so Ctrl and Shift together zoom the values.
    if (modifiers & Qt::ControlModifier) {
        zoomValues(std::pow(kZoomPerNotch, notches), at.y() / canvas_.scale());
    } else if (modifiers & Qt::ShiftModifier) {
        panValues(notches * kValuePanStep);
    } else {
        const double factor = std::pow(kZoomPerNotch, notches);
        setView(lab::ZoomedAround(*keptMode(), view_, factor, designPoint(at).x()));
    }
    // The picture moved under a pointer that stayed still, so the sample below it has to be looked
    // up again here.
    hoverAt(at);
}

void PlotViewer::hoverAt(QPointF at) {
    if (showsXy()) return hoverXyAt(at);
    const lab::PlotModeTraits* mode = keptMode();
    const lab::SampleRecord& record = kept_.record();
    if (mode == nullptr) return;
    const QPointF pointed = pointedAt(at);
    const int index = lab::NearestShownSample(record, *mode, view_, pointed.x(), pointed.y());
    if (index < 0) {
        overlay_->setHover({}, {}, std::nullopt);
        return;
    }
    const lab::SampleRow& row = record.rows[static_cast<std::size_t>(index)];
    // Stays empty for bit traces and for a sample whose first trace got no answer: their texts
    // show without a mark on the plot.
    std::optional<QPoint> mark;
    if (mode->style == lab::TraceStyle::XyCurve) {
        // This style stands on fixed axes, second trace across and first trace up, so the view
        // takes no part.
        mark = QPoint(lab::XyX(row.traces[1]), lab::ValueY(row.traces[0]));
    } else if (mode->style != lab::TraceStyle::BitSteps && row.answered(0)) {
        mark =
            QPoint(lab::ViewX(*mode, view_, index), lab::ViewValueY(view_.values, row.traces[0]));
    }
    overlay_->setHover(SampleTexts(record, *mode, index, values_), designPoint(at), mark);
}

// The pair nearest to the pointer, read as the sweep's sample it was (its time, AD0, AD1).
void PlotViewer::hoverXyAt(QPointF at) {
    const lab::SampleRecord& record = kept_.record();
    const QPointF pointed = pointedAt(at);
    // Searches the kept sweep itself, not the pairs redrawXy draws, so the index is the sweep's
    // own sample number and the texts can give its time.
    const int index = lab::NearestShownSample(record, lab::TraitsOf(lab::PlotMode::Xy), {},
                                              pointed.x(), pointed.y());
    if (index < 0) {
        overlay_->setHover({}, {}, std::nullopt);
        return;
    }
    const lab::SampleRow& row = record.rows[static_cast<std::size_t>(index)];
    overlay_->setHover(SampleTexts(record, *keptMode(), index, values_), designPoint(at),
                       QPoint(lab::XyX(row.traces[1]), lab::ValueY(row.traces[0])));
}

bool PlotViewer::keyPressed(const QKeyEvent& key) {
    // Keys on the number pad carry a modifier of their own; without it their digits, plus and
    // minus count as plain keys.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    switch (key.key()) {
        case Qt::Key_1:
            if (!plain) return false;
            chooseCursor(lab::CursorId::First);
            return true;
        case Qt::Key_2:
            if (!plain) return false;
            chooseCursor(lab::CursorId::Second);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const int direction = key.key() == Qt::Key_Right ? 1 : -1;
            if (modifiers == Qt::ControlModifier) {
                // Right moves the picture left by 88 design pixels, bringing later samples into
                // view.
                panBy(-direction * kPanStep);
            } else if (plain || modifiers == Qt::ShiftModifier) {
                moveCursorBy(direction * (plain ? 1 : kLongCursorStep));
            } else {
                return false;
            }
            return true;
        }
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            // Shift is ignored for plus, since many keyboards need it to type one; Key_Equal takes
            // the same key pressed without it.
            if ((modifiers & ~Qt::ShiftModifier) == Qt::ControlModifier) {
                zoomValues(kZoomPerKey, kFrameMiddleY);
                return true;
            }
            if (modifiers & ~Qt::ShiftModifier) return false;
            zoomByKey(kZoomPerKey);
            return true;
        case Qt::Key_Minus:
            if (modifiers == Qt::ControlModifier) {
                zoomValues(1 / kZoomPerKey, kFrameMiddleY);
                return true;
            }
            if (!plain) return false;
            zoomByKey(1 / kZoomPerKey);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (modifiers != Qt::ControlModifier) return false;
            panValues(key.key() == Qt::Key_Up ? kValuePanStep : -kValuePanStep);
            return true;
        default:
            return false;
    }
}

// Gives -1 where cursors can't stand. moveCursorBy uses it just for that test and drops the sample
// number.
int PlotViewer::middleSample() const {
    const lab::PlotModeTraits* mode = keptMode();
    if (mode == nullptr || !lab::CanZoom(*mode) || showsXy()) return -1;
    return lab::NearestSample(kept_.record(), *mode, view_,
                              (lab::kFrameLeft + lab::kFrameRight) / 2, 0);
}

// The chosen cursor, put on the middle sample of the view where it is not set yet.
void PlotViewer::chooseCursor(lab::CursorId which) {
    const int middle = middleSample();
    if (middle < 0) return;
    chosenCursor_ = which;
    // A cursor already set stays where it is and is merely chosen for the arrow keys.
    if (!cursors_.at(which)) {
        cursorsBeforeClick_ = cursors_;
        cursors_.moveTo(which, middle);
    }
    refreshCursors();
}

void PlotViewer::moveCursorBy(int samples) {
    // With no cursor set, the first press puts one in the middle and doesn't move it yet.
    if (!cursors_.any()) {
        chooseCursor(lab::CursorId::First);
        return;
    }
    const std::optional<int> at = cursors_.at(chosenCursor_);
    if (!at || middleSample() < 0) return;
    const int last = static_cast<int>(kept_.record().rows.size()) - 1;
    // With 100 samples, 95 + 10 stops at 99. An empty record makes `last` -1; the max keeps the
    // upper bound from falling below the lower, which std::clamp requires.
    const int index = std::clamp(*at + samples, 0, std::max(0, last));
    cursorsBeforeClick_ = cursors_;
    cursors_.moveTo(chosenCursor_, index);
    keepInView(index);
    // Needed although a pan refreshes the cursors too: where keepInView doesn't pan, nothing else
    // shows the move.
    refreshCursors();
}

// A zoomed view pans so that the sample at `index` stays inside the frame.
void PlotViewer::keepInView(int index) {
    if (!zoomable() || view_.timeFixed()) return;
    const int x = lab::ViewX(*keptMode(), view_, index);
    // One pixel inside the edge lines, which stand at kFrameLeft and kFrameRight - 1. A sample 5
    // pixels left of this bound pans the picture by +5 and lands on it.
    const int left = lab::kFrameLeft + 1;
    const int right = lab::kFrameRight - 2;
    if (x < left) panBy(left - x);
    if (x > right) panBy(right - x);
}

// Zooms around the chosen cursor while it lies inside the frame, else around the middle, so that a
// cursor out of sight doesn't pull the view away.
void PlotViewer::zoomByKey(double factor) {
    if (!zoomable()) return;
    const std::optional<int> cursor = cursors_.at(chosenCursor_);
    int around = (lab::kFrameLeft + lab::kFrameRight) / 2;
    if (cursor) {
        const int x = lab::ViewX(*keptMode(), view_, *cursor);
        if (x > lab::kFrameLeft && x < lab::kFrameRight) around = x;
    }
    setView(lab::ZoomedAround(*keptMode(), view_, factor, around));
}

void PlotViewer::panBy(int dx) {
    if (!zoomable()) return;
    setView(lab::PannedBy(*keptMode(), view_, dx));
}

// The tooltip would cover the value under the pointer: it shows below the frame instead.
bool PlotViewer::showToolTipBelowFrame(const QHelpEvent& help) {
    // False leaves the tooltip to Qt, at its usual place by the pointer.
    if (!overlay_->showsHover() || canvas_.toolTip().isEmpty()) return false;
    const QPoint below(help.pos().x(), ScaledPixels(lab::kFrameBottom, canvas_.scale()));
    QToolTip::showText(canvas_.mapToGlobal(below), canvas_.toolTip(), &canvas_);
    return true;
}

void PlotViewer::setSweepDescription(const QString& sweep) {
    sweepDescription_ = sweep;
    describe();
}

// Puts the readings into the canvas's accessible description. It reads them back from the overlay,
// so callers must set the strip and cursors there first.
void PlotViewer::describe() {
    const lab::PlotModeTraits* mode = keptMode();
    const lab::SampleRecord& record = kept_.record();
    const bool perBit = mode != nullptr && mode->style == lab::TraceStyle::BitSteps;
    std::vector<QString> strip;
    const std::vector<ReadoutLine>& lines = overlay_->stripLines();
    // Names are matched by position, so the strip must begin with one line per trace; lines beyond
    // the trace names are taken as they are.
    for (std::size_t trace = 0; trace < lines.size(); ++trace) {
        // A bit's figures stand beside its trace on the plot; read, they need its name.
        const bool named = perBit && trace < record.traceNames.size();
        strip.push_back(named ? Utf8Text(record.traceNames[trace]) + u' ' + lines[trace].text
                              : lines[trace].text);
    }
    canvas_.setAccessibleDescription(
        ReadingsDescription(sweepDescription_, strip, overlay_->cursorLines()));
}

// The way every zoom and pan takes. The new view is stored before the redraws, which read view_,
// and the listener is told last, and only when the values' part differs.
void PlotViewer::setView(const lab::PlotView& view) {
    if (view == view_) return;
    const bool valuesChanged = !(view.values == view_.values);
    view_ = view;
    redrawView();
    refreshCursors();
    if (valuesChanged && valuesViewChanged_) valuesViewChanged_(view_.values);
}

void PlotViewer::redrawView() {
    // The canvas below already shows a sweep that was run here at the fixed view, so no layer is
    // needed.
    if (view_.isFixed() && !opened_) {
        viewCanvas_->hide();
        return;
    }
    lab::DrawKeptSweep(kept_.record(), view_, *viewCanvas_);
    if (!view_.timeFixed()) {
        // The sweep may have been drawn beyond the frame; clearing there also reaches the edge
        // lines, so these are drawn again afterwards.
        viewCanvas_->clearOutside(lab::kFrameLeft + 1, lab::kFrameRight - 1);
        DrawFrameSides(*viewCanvas_);
    }
    if (!view_.values.isFixed()) {
        viewCanvas_->clearOutsideRows(lab::kFrameTop + 1, lab::kFrameBottom - 1);
        DrawFrameTopAndBottom(*viewCanvas_);
        // The rows were cleared after the sides had been drawn, so the sides are drawn once more
        // to meet the top and bottom edges.
        if (!view_.timeFixed()) DrawFrameSides(*viewCanvas_);
    }
    viewCanvas_->show();
}

void PlotViewer::redrawXy() {
    if (!showsXy()) {
        xyCanvas_->hide();
        return;
    }
    lab::DrawKeptSweep(lab::XyPairsOf(kept_.record()), {}, *xyCanvas_);
    xyCanvas_->show();
}

// The XY view has no time axis for the cursors to stand on: they rest while it shows.
void PlotViewer::refreshCursors() {
    const lab::PlotModeTraits* mode = keptMode();
    if (!cursors_.any() || mode == nullptr || showsXy()) {
        // Only the display is emptied: cursors_ keeps its samples, so they return when the XY view
        // is switched off.
        overlay_->setCursors(std::nullopt, std::nullopt, {});
        describe();
        return;
    }
    // An unset cursor stays unset, so the overlay can tell it from one standing at 0.
    const auto xOf = [&](std::optional<int> index) -> std::optional<int> {
        if (!index) return std::nullopt;
        return lab::ViewX(*mode, view_, *index);
    };
    overlay_->setCursors(xOf(cursors_.first()), xOf(cursors_.second()),
                         CursorTexts(lab::ReadCursors(cursors_, kept_.record()), *mode, values_));
    describe();
}

void PlotViewer::refreshStrip() {
    const lab::PlotModeTraits* mode = keptMode();
    if (!measurementsShown_ || mode == nullptr) {
        overlay_->setStrip({}, false);
    } else {
        const std::vector<lab::TraceMeasurement> measured = lab::MeasureSweep(kept_.record());
        std::vector<ReadoutLine> strip = MeasurementTexts(measured, *mode, values_);
        // Appended after the measurements, never before: describe matches the strip's first lines
        // to the trace names by position.
        if (pulseMeasurementsShown_) {
            std::vector<ReadoutLine> pulses = PulseTexts(measured, *mode, values_);
            strip.insert(strip.end(), pulses.begin(), pulses.end());
        }
        AddAnswerTexts(strip, kept_.record(), *mode);
        overlay_->setStrip(std::move(strip), mode->style == lab::TraceStyle::BitSteps);
    }
    describe();
}

void PlotViewer::refreshSweepTime() {
    const std::optional<lab::SweepDuration> offGrid = lab::DurationOffGrid(kept_.record());
    // An empty list takes away the time of an earlier sweep when this one has none to show.
    overlay_->setSweepTime(offGrid ? SweepTimeTexts(*offGrid) : std::vector<ReadoutLine>{});
}

}  // namespace ui
