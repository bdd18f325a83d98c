// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "app/ui/plot_canvas.h"
#include "app/ui/svg_picture.h"

namespace ui {
namespace {

// Maps the drawn widgets to accessible roles; once installed, Qt calls this factory when it needs
// an object's interface.
QAccessibleInterface* RoleOf(const QString&, QObject* object) {
    if (auto* picture = dynamic_cast<SvgPicture*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto* plot = dynamic_cast<PlotCanvas*>(object))
        return new QAccessibleWidget(plot, QAccessible::Chart);
    // Null leaves the object to the other factories, Qt's own included.
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    // The static's initializer runs once, so repeated calls install nothing further.
    static const bool installed = [] {
        QAccessible::installFactory(RoleOf);
        return true;
    }();
    (void)installed;
}

}  // namespace ui
