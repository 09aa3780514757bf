#pragma once
// The gallery's index.html: every picture with its name, its window's title and what it shows.
#include <QString>

#include <vector>

namespace gallery {

struct Picture {
    QString name;  // the file is name + ".png"
    QString title; // the window's title as shown
    QString shows;
};

// Writes index.html into the folder; false when it cannot.
bool writeIndex(const QString& folder, const std::vector<Picture>& pictures);

} // namespace gallery
