// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Widget tests need one QApplication for the whole test program; linking qt_application.cpp
// creates it before the first test runs, with the translators of the locale's language.
