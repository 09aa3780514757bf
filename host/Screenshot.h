#pragma once
// The scripted mode: after a screen is opened, saves a picture of it and quits the host.
#include <QString>

class QWidget;

// Until the picture is taken, dialogs are answered by a script (no modal loop blocks the run). Waits for
// the screen to appear, then saves the window in front (else a drawing of the last message box) to file
// and quits; the exit code is 1 when nothing could be saved.
void scheduleScreenshot(const QString& file, QWidget* mainWindow);
