#pragma once
// The gallery's screens: one entry per screen of the module (a screen shown in several states has one
// entry per state), each with the way a user reaches it on the demo database, and what opens one on a
// Stage. The monkey test and the screen-gallery program both go through this list.
#include "ScreenPath.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace gallery {

class Stage;

struct Screen {
    QString name;   // the picture's name: the screen's class (without its namespace), "-state" for a further state
    QString shows;  // what it shows
    std::vector<Step> steps;
    QString key;    // what the steps read as the way's key (a manifest's number), or empty

    // The class of the window the way reaches.
    QString className() const { return name.section(u'-', 0, 0); }
};

const std::vector<Screen>& screens();

// Opens the screen on the stage the way a user reaches it, every question on the way answered with the
// choice that changes nothing, and calls `shown` while it is shown with its data (for a modal screen,
// inside its modal run). Afterwards the screen and what led to it are closed unsaved. Returns why the
// screen was not reached (with the last message shown on the way), empty when it was. `verbose` tells on
// stderr every question answered on the way.
QString open(Stage& stage, const Screen& screen, const std::function<void(QWidget& screen)>& shown,
             bool verbose = false);

} // namespace gallery
