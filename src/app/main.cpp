// SPDX-License-Identifier: GPL-3.0-or-later
// Kestrum: the options are read first, so that --help and --version need no display; then
// the translators of the user's language, the main window TForm1 (its FormCreate runs as it
// is built), the empty second window TForm2, and the event loop until the main window closes. A
// stop signal (SIGTERM, SIGINT, SIGHUP) and the main window destroyed from outside close it too,
// through the same closing, and the exit code is 0. When the display goes away, the toolkit
// ends the process at once with exit code 1; the closing's settings file and burst still go
// out on the way (closing_at_exit.h). A program file named on the command line opens once the
// window shows.

#include <QIcon>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/closing_at_exit.h"
#include "app/command_line.h"
#include "app/core_services.h"
#include "app/destroyed_window_filter.h"
#include "app/packaged_fonts.h"
#include "app/settings_location.h"
#include "app/stop_signals.h"
#include "app/t_form1.h"
#include "app/t_form2.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/guarded_application.h"
#include "app/ui/handler_guard.h"
#include "language/window_language.h"
#ifdef _WIN32
#include "cli/process_setup.h"  // the arguments in UTF-8, from the wide command line
#endif

namespace {

// Answers the options that end the program before it starts; the exit code, or -1 to start.
int AnswerOptions(const app::CommandLine& line) {
    if (!line.error.empty()) {
        std::cerr << "kestrum: " << line.error << " (kestrum --help lists the options)\n";
        return 2;
    }
    if (line.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (line.version) {
        std::cout << "kestrum " << KESTRUM_VERSION << '\n';
        return 0;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    const std::vector<std::string> arguments = cli::Utf8Arguments(argc, argv);
#else
    const std::vector<std::string> arguments(argv, argv + argc);
#endif
    const std::vector<std::string_view> args(arguments.begin() + (arguments.empty() ? 0 : 1),
                                             arguments.end());
    const app::CommandLine line = app::ParseCommandLine(args);
    if (const int exitCode = AnswerOptions(line); exitCode >= 0) return exitCode;
    if (line.userSettings) {
        const std::string problem = app::UseUserSettings();
        if (!problem.empty()) std::cerr << "kestrum: --user-settings: " << problem << '\n';
    }

    ui::GuardedApplication application(argc, argv);
    app::UsePackagedFonts();
    language::InstallTranslators(application);
    ui::GuardedApplication::setApplicationName(QStringLiteral("Kestrum"));
    // The menu entry's name: desktops find the window's icon and entry by it.
    ui::GuardedApplication::setDesktopFileName(QStringLiteral("org.kestrum.kestrum"));
    ui::GuardedApplication::setWindowIcon(QIcon(QStringLiteral(":/kestrum/kestrum.svg")));
    app::StopSignals stopSignals;  // a signal from here on waits for the window's closing
    app::CoreServices services;
    app::TForm1 form1;
    app::TForm2 form2;
    stopSignals.onSignal(
        [&form1](int) { form1.closeUnattended(app::UnattendedClose::StopSignal); });
    app::DestroyedWindowFilter destroyed(
        form1, [&form1] { form1.closeUnattended(app::UnattendedClose::WindowDestroyed); });
    application.installNativeEventFilter(&destroyed);
    form1.show();
    services.showBoardPanelBeside(form1);
    if (!line.programFile.empty())
        ui::RunGuarded([&form1, &line] { form1.OpenProgramFile(line.programFile); });
    // The display lost, the toolkit ends the process from inside the event loop.
    const app::ClosingAtExit closingAtExit([&form1] { form1.closeAtExit(); });
    return ui::GuardedApplication::exec();
}
