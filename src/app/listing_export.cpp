// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/listing_export.h"

#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QListWidgetItem>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>
#include <vector>

#include "app/program_list_box.h"
#include "app/ui/handler_guard.h"
#include "app/ui/widget_text.h"
#include "files/program_listing.h"
#include "files/safe_write.h"

namespace app {

namespace {

// Saves the lines of the program list, under a short heading, as a PDF or a text file. The menu
// action leads to exportListing, which asks for a name, picks the kind and calls writePdf or
// writeText. Both fetch the heading and the lines at that moment, so they show the list's present
// state. The PDF is laid out by PageWriter into memory first, and only the finished bytes go to
// the file writer.
constexpr int kPdfResolution = 300;  // dots an inch: sharp print, small files
constexpr double kHeadingPoints = 12;
constexpr double kLinePoints = 10;

std::vector<std::string> Utf8Lines(const QStringList& lines) {
    std::vector<std::string> bytes;
    bytes.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        bytes.push_back(line.toStdString());
    return bytes;
}

// Ignores case, so "LIST.PDF" counts as a PDF name.
bool EndsWith(const std::string& name, const char* suffix) {
    return QString::fromStdString(name).endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// Draws the lines one under another, a new page where the page is full; a line wider than
// the page ends in an ellipsis.
class PageWriter {
  public:
    // Opens the painter on the PDF at once, so resolution, page size and margins have to be set
    // before. The room is computed for kPdfResolution and matches only a writer set to that same
    // value.
    explicit PageWriter(QPdfWriter& pdf)
        : pdf_(pdf), painter_(&pdf), room_(pdf.pageLayout().paintRectPixels(kPdfResolution)) {}

    void write(const QStringList& lines, const QFont& font) {
        painter_.setFont(font);
        // Measured for the PDF, not the screen: 10 points at 300 dots an inch are about 42 pixels.
        const QFontMetrics metrics(font, &pdf_);
        for (const QString& line : lines) {
            // The test for y_ > 0 keeps a line taller than the page from leaving an empty page
            // before it.
            if (y_ + metrics.height() > room_.height() && y_ > 0) {
                pdf_.newPage();
                y_ = 0;
            }
            // drawText takes the baseline, so the ascent is added to the line's top.
            painter_.drawText(0, y_ + metrics.ascent(),
                              metrics.elidedText(line, Qt::ElideRight, room_.width()));
            y_ += metrics.lineSpacing();
        }
    }
    // May move past the page's end; the next write then begins a new page.
    void skipLine(const QFont& font) { y_ += QFontMetrics(font, &pdf_).lineSpacing(); }

  private:
    QPdfWriter& pdf_;
    QPainter painter_;
    QRect room_;
    int y_ = 0;
};

}  // namespace

ListingExport::ListingExport(QWidget& window, const ProgramListBox& list, Source source)
    : QObject(&window), list_(list), source_(std::move(source)) {
    action_ = new QAction(tr("Export listing..."), &window);
    connect(action_, &QAction::triggered, this, ui::Guarded(this, &ListingExport::exportListing));
    dialog_.filter = tr("PDF document (*.pdf)|*.pdf|Text (*.txt)|*.txt").toStdString();
}

QStringList ListingExport::heading() const {
    const std::string file = source_.programFile();
    const QString fileName =
        file.empty() ? tr("(not saved)") : QFileInfo(QString::fromStdString(file)).fileName();
    return {tr("Board: %1").arg(ui::Utf8Text(source_.board())), tr("File: %1").arg(fileName),
            tr("Date: %1").arg(today_().toString(Qt::ISODate))};
}

QStringList ListingExport::shownLines() const {
    QStringList shown;
    // Leaves out the first and last items, which are the markers: of 5 items, 1 to 3 are taken,
    // and of 2 or fewer none.
    for (int i = 1; i + 1 < list_.count(); ++i)
        shown << list_.item(i)->text();
    return shown;
}

void ListingExport::exportListing() {
    if (!dialog_.Execute()) return;
    const std::string& name = dialog_.fileName;
    // The name's ending wins over the filter, whose index counts from 1. "a.txt" gives text under
    // either filter; "a.lst" gives text under filter 2 and a PDF otherwise.
    const bool text =
        EndsWith(name, ".txt") || (!EndsWith(name, ".pdf") && dialog_.filterIndex == 2);
    text ? writeText(name) : writePdf(name);
}

void ListingExport::writeText(const std::string& path) const {
    files::WriteListingFile(path, Utf8Lines(heading()), Utf8Lines(shownLines()));
}

void ListingExport::writePdf(const std::string& path) const {
    const QStringList head = heading();
    QByteArray bytes;
    {
        // The inner block matters: at its end the painter finishes first, then the PDF writer,
        // then the buffer, so the document is complete before its bytes are used.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kPdfResolution);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // Left, top, right, bottom: A4's 210 mm less 35 leaves 175 mm for a line, about 2067
        // pixels at 300 dots an inch.
        pdf.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setTitle(head.join(QStringLiteral(", ")));
        pdf.setCreator(QStringLiteral("Kestrum"));
        QFont headingFont = QGuiApplication::font();
        headingFont.setPointSizeF(kHeadingPoints);
        headingFont.setBold(true);
        QFont lineFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        lineFont.setPointSizeF(kLinePoints);
        PageWriter pages(pdf);
        pages.write(head, headingFont);
        pages.skipLine(lineFont);
        pages.write(shownLines(), lineFont);
    }
    files::WriteFileSafely(path, std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace app
