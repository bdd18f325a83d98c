// Kestrum: the main window TForm1 (its FormCreate runs as it is built), the empty second
// window TForm2, then the event loop until the main window closes.

#include <QIcon>

#include "app/core_services.h"
#include "app/t_form1.h"
#include "app/t_form2.h"
#include "app/ui/guarded_application.h"

int main(int argc, char** argv) {
    ui::GuardedApplication application(argc, argv);
    ui::GuardedApplication::setApplicationName(QStringLiteral("Kestrum"));
    ui::GuardedApplication::setWindowIcon(QIcon(QStringLiteral(":/kestrum/kestrum.svg")));
    app::CoreServices services;
    app::TForm1 form1;
    app::TForm2 form2;
    form1.show();
    return ui::GuardedApplication::exec();
}
