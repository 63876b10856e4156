// ConfigApplication.h — the look every run of the settings editor shares, the program's and
// the tests': the Fusion style with its own palette and DejaVu Sans at 8 points, so that a
// page looks the same on every machine.
#pragma once

class QApplication;

// Whether Qt has a platform to open on: a display, or QT_QPA_PLATFORM naming one.
bool HasConfigDisplay();
void SetUpConfigApplication(QApplication& app);
