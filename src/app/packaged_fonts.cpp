// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/packaged_fonts.h"

namespace app {

// The system's fonts are the ones the layout is measured with.
void UsePackagedFonts() {}

}  // namespace app
