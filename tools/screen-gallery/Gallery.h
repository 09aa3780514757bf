#pragma once
// The gallery's screens: one entry per screen of the module (a screen shown in several states has one
// entry per state), each with the way a user reaches it on the demo database, and what opens one on a
// Stage. The screen-gallery program, and a tool or test that drives every screen, go through this list:
//     gallery::Stage stage(folder);  // a fresh demo database; one stage per process
//     for (const gallery::Screen& s : gallery::screens())
//         if (const QString why = gallery::open(stage, s, [](QWidget& screen) { /* drive it */ }); !why.isEmpty())
//             ...;  // s.name could not be shown: why
#include "ScreenPath.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace gallery {

class Stage;

struct Screen {
    QString name;  // the picture's name: the screen's class (without its namespace), "-state" for a further state
    QString shows; // what it shows
    std::vector<Step> steps;
    QString key; // what the steps read as the way's key (a manifest's number), or empty

    // The class of the window the way reaches.
    QString className() const { return name.section(u'-', 0, 0); }
};

const std::vector<Screen>& screens();

// Opens the screen on the stage the way a user reaches it, every question on the way answered with the
// choice that changes nothing, and calls `shown` while it is shown with its data (for a modal screen,
// inside its modal run); what it makes the screen ask is answered with the safe choice too, unless it puts a
// DialogScript of its own in force. Afterwards the screen and what led to it are closed unsaved. Returns why the
// screen was not reached (with the last message shown on the way), empty when it was. `verbose` tells on
// stderr every question answered on the way.
QString open(Stage& stage, const Screen& screen, const std::function<void(QWidget& screen)>& shown,
             bool verbose = false);

} // namespace gallery
