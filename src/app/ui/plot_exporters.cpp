// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/plot_exporters.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <stdexcept>

#include "app/ui/plot_canvas.h"
#include "files/safe_write.h"
#include "lab/last_cycle.h"

namespace ui {

// Turns the picture or the last cycle's samples into one string in memory, which WriteFileSafely
// then writes. Because the encoding comes first, a picture that cannot be encoded throws before
// any writing starts.
std::string PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw std::runtime_error("Cannot encode the picture");
    return bytes.toStdString();
}

std::string PngBytes(PlotCanvas& canvas) {
    return PngBytes(canvas.image());
}

std::string WithSuffix(const std::string& name, const std::string& suffix) {
    const std::size_t slash = name.find_last_of('/');
    const std::size_t lastStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = name.find_last_of('.');
    // The dot must come after the first character of the last component: "/a.b/run" and ".run"
    // both get the suffix, while "run.v2" keeps its name.
    const bool hasExtension = dot != std::string::npos && dot > lastStart;
    return hasExtension ? name : name + suffix;
}

void PictureExporter::save(const std::string& path) const {
    files::WriteFileSafely(path, picture_ ? PngBytes(picture_()) : PngBytes(canvas_));
}

void SamplesExporter::save(const std::string& path) const {
    files::WriteFileSafely(
        path, lab::SamplesCsvText(lastCycle_.record(), values_ ? values_() : lab::ValueScale{}));
}

}  // namespace ui
