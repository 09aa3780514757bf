#pragma once
// Whether a style sheet styles a widget: the application's, its own or an ancestor's (known once the widget
// is polished, as it is when shown). Qt's sheet style is then the widget's style, and its rules (colours,
// fonts, padding, borders, indicator images) hold only where the style lays out, paints and measures; code
// doing that in the style's place must leave it to the style there.
class QWidget;

namespace platform::ui {

bool styledBySheet(const QWidget* widget);

} // namespace platform::ui
