#include "platform/ui/EditWidths.h"
#include "platform/ui/TextWidths.h"
#include <QLineEdit>

namespace platform::ui {

namespace {

int widthFor(const QLineEdit& edit, int textWidth)
{
    // QLineEdit's minimum size is the style's size around the font's widest character: the text and the
    // cursor's pixel take that character's place.
    return edit.QLineEdit::minimumSizeHint().width() - edit.fontMetrics().maxWidth() + textWidth + 1;
}

} // namespace

int editWidthFor(const QLineEdit& edit, const QString& text)
{
    return widthFor(edit, TextWidths::of(edit.font()).advance(text));
}

int editWidthForShape(const QLineEdit& edit, const QString& text)
{
    return widthFor(edit, TextWidths::of(edit.font()).shapeAdvance(text));
}

} // namespace platform::ui
