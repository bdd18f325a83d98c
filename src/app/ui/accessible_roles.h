// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What our drawn widgets are to assistive technology: a picture (ui::SvgPicture) is a
// graphic, the plot (ui::PlotCanvas) a chart; both keep their accessible name and description.

namespace ui {

// Tells Qt's accessibility of the roles; safe to call more than once.
void InstallAccessibleRoles();

}  // namespace ui
