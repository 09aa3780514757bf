#pragma once
// How wide an edit must be to show a text whole, unscrolled: the text as the edit lays it out (with its
// cursor), inside what the style adds around it (frame, padding), the edit's text margins and the buttons of
// its actions. Under any font and style sheet: the edit's own minimum size gives the room around one
// character, which the text takes instead.
#include <QString>

class QLineEdit;

namespace platform::ui {

int editWidthFor(const QLineEdit& edit, const QString& text);

// The same for any value written in the shape of `text`, each digit taken as the font's widest.
int editWidthForShape(const QLineEdit& edit, const QString& text);

} // namespace platform::ui
