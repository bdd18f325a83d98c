// What one Timer1 tick costs in the output line Edit8 (four bytes appended, then the
// redraw at the next turn of the event loop), after 1 KB and after 1 MB of board output.
// The 1 KB tick is the baseline; the 1 MB tick must stay within 1.5 times of it.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>
#include <string>

#include "app/ui/output_line_edit.h"

namespace {

constexpr int kTicks = 2000;

// Four bytes of a number the board prints; they differ from tick to tick, so the shown text
// never repeats itself.
std::string TickBytes(int tick) {
    std::string bytes = std::to_string(1000 + tick % 9000) + "\r";
    return bytes.substr(bytes.size() - 4);
}

void Feed(ui::OutputLineEdit& edit, std::size_t bytes) {
    const std::string chunk = "1234 \r";
    for (std::size_t sent = 0; sent < bytes; sent += chunk.size())
        edit.append(chunk);
    edit.showPendingOutput();
}

double MicrosecondsPerTick(ui::OutputLineEdit& edit) {
    QElapsedTimer timer;
    timer.start();
    for (int tick = 0; tick < kTicks; ++tick) {
        for (char b : TickBytes(tick))
            edit.append(std::string_view(&b, 1));
        QCoreApplication::processEvents();
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1000.0 / kTicks;
}

// The simple way: the whole text read and written back for every byte.
double MicrosecondsPerRewritingTick(QLineEdit& edit) {
    QElapsedTimer timer;
    timer.start();
    for (int tick = 0; tick < kTicks / 10; ++tick) {
        for (char b : TickBytes(tick))
            edit.setText(edit.text() + QChar(b));
        QCoreApplication::processEvents();
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1000.0 / (kTicks / 10);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::OutputLineEdit small;
    ui::OutputLineEdit large;
    small.resize(762, 28);
    large.resize(762, 28);
    small.show();
    large.show();
    Feed(small, 1000);
    Feed(large, 1000000);

    MicrosecondsPerTick(small);  // warm-up
    const double afterKilobyte = MicrosecondsPerTick(small);
    const double afterMegabyte = MicrosecondsPerTick(large);
    std::printf("Edit8 tick after 1 KB of output:  %8.2f us (baseline)\n", afterKilobyte);
    std::printf("Edit8 tick after 1 MB of output:  %8.2f us  ratio %.2f (limit 1.50)\n",
                afterMegabyte, afterMegabyte / afterKilobyte);

    QLineEdit rewriting;
    rewriting.resize(762, 28);
    rewriting.show();
    rewriting.setText(QString(10000, QChar('7')));
    const double rewritten = MicrosecondsPerRewritingTick(rewriting);
    std::printf("whole-text rewrite tick at 10 KB: %8.2f us  ratio %.2f\n", rewritten,
                rewritten / afterKilobyte);
    return afterMegabyte / afterKilobyte <= 1.5 ? 0 : 1;
}
