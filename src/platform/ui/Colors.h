#pragma once
// The original's system colours as the screens use them, and its $BBGGRR colour numbers.
#include <QColor>

namespace platform::ui {

inline QColor clWindow() { return QColor(255, 255, 255); }
inline QColor clWhite() { return QColor(255, 255, 255); }
inline QColor clMenu() { return QColor(240, 240, 240); }
inline QColor clBtnFace() { return QColor(240, 240, 240); }
inline QColor clInfoBk() { return QColor(255, 255, 225); }
inline QColor clMoneyGreen() { return QColor(192, 220, 192); }
inline QColor clSilver() { return QColor(192, 192, 192); }
// The selected grid row: white text on RGB(10, 36, 106).
inline QColor selectedRowBackground() { return QColor(10, 36, 106); }
inline QColor selectedRowText() { return QColor(255, 255, 255); }

// A colour number of the original ($BBGGRR, e.g. 6956042 = $6A240A = RGB(10, 36, 106)).
inline QColor delphiColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The background of an edit, combo or memo.
void setControlColor(class QWidget* control, const QColor& color);

} // namespace platform::ui
