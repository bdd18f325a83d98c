// Kestrum: the options are read first, so that --help and --version need no display; then
// the main window TForm1 (its FormCreate runs as it is built), the empty second window TForm2,
// and the event loop until the main window closes.

#include <QIcon>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/core_services.h"
#include "app/settings_location.h"
#include "app/t_form1.h"
#include "app/t_form2.h"
#include "app/ui/byte_combo_box.h"
#include "app/ui/guarded_application.h"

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
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const app::CommandLine line = app::ParseCommandLine(args);
    if (const int exitCode = AnswerOptions(line); exitCode >= 0) return exitCode;
    if (line.userSettings) {
        const std::string problem = app::UseUserSettings();
        if (!problem.empty()) std::cerr << "kestrum: --user-settings: " << problem << '\n';
    }

    ui::GuardedApplication application(argc, argv);
    ui::GuardedApplication::setApplicationName(QStringLiteral("Kestrum"));
    ui::GuardedApplication::setWindowIcon(QIcon(QStringLiteral(":/kestrum/kestrum.svg")));
    app::CoreServices services;
    app::TForm1 form1;
    app::TForm2 form2;
    form1.show();
    services.showBoardPanelBeside(form1, *form1.ComboBox2);
    return ui::GuardedApplication::exec();
}
