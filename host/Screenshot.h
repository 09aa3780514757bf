#pragma once
// The scripted mode of --open: the picture of the screen is taken as soon as the screen is shown with its
// data, and the host quits.
#include <QString>

class ScreenOpener;

// When the opener reaches its screen, saves a picture of it to `file` and quits (exit code 0). When the
// way is refused, saves a picture of the last message box instead, when there was one, and quits with 1.
void takeScreenshotWhenReached(ScreenOpener& opener, const QString& file);
