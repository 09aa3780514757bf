/*
 * Picks a font family by measuring it and builds fonts on that family. Candidates run from the
 * system's fixed font through the style hints and known names to the installed fixed-pitch
 * families, and one is accepted on its measured advances, not on its name. The search runs on the
 * first call only; later calls reuse the family found.
 */
#include "platform/ui/MonospacedFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

namespace platform::ui {

namespace {

// Whether "i", "W" and "M" have the same advance in the font.
bool hasEvenAdvances(const QFont& font)
{
    const QFontMetricsF m(font);
    const qreal w = m.horizontalAdvance(u'M');
    // Without the test on w, a font that reports no width at all would pass, since three zeros
    // compare equal.
    return w > 0 && qFuzzyCompare(m.horizontalAdvance(u'i'), w) && qFuzzyCompare(m.horizontalAdvance(u'W'), w);
}

QString chooseFamily()
{
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (hasEvenAdvances(system))
        return QFontInfo(system).family();
    QFont f = system;
    for (const QFont::StyleHint hint : {QFont::Monospace, QFont::TypeWriter}) {
        f.setFamilies({});
        f.setFamily(QStringLiteral("monospace"));
        f.setStyleHint(hint);
        // The family returned is the one the request resolved to, not the alias "monospace".
        if (hasEvenAdvances(f))
            return QFontInfo(f).family();
    }
    QStringList families{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                         QStringLiteral("Noto Sans Mono"),   QStringLiteral("Noto Mono"),
                         QStringLiteral("Nimbus Mono PS"),   QStringLiteral("FreeMono"),
                         QStringLiteral("Courier New"),      QStringLiteral("Courier")};
    // Installed families go after the known names, so they are tried only when none of those
    // passes.
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family))
            families << family;
    for (const QString& family : families) {
        if (!QFontDatabase::hasFamily(family))
            continue;
        f.setFamily(family);
        if (hasEvenAdvances(f))
            return family;
    }
    // When nothing measures even, the system font's family is used all the same.
    return QFontInfo(system).family();
}

} // namespace

QFont monospacedFont()
{
    // The fonts of a running application do not change; the family is found once.
    static const QString family = chooseFamily();
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setFamily(family);
    f.setStyleHint(QFont::Monospace);
    return f;
}

} // namespace platform::ui
