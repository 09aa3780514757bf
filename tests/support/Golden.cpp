/*
 * Normalises texts and compares them with stored files, or rewrites those files when GOLDEN_UPDATE
 * is 1. Both sides pass through goldenText, so the newline added on writing does not count on
 * reading.
 */
#include "support/Golden.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace testsupport {

QString goldenText(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    static const QRegularExpression trailing(QStringLiteral("[ \\t]+$"), QRegularExpression::MultilineOption);
    t.remove(trailing);
    // Blanks are already gone, so a last line of spaces counts as empty: "a\n  \n" becomes "a\n\n"
    // and then "a".
    while (t.endsWith(u'\n'))
        t.chop(1);
    return t;
}

void expectGoldenIn(const QString& folder, const QString& name, const QString& text)
{
    const QString path = folder + u'/' + name;
    const QString actual = goldenText(text);
    QFile f(path);
    if (qEnvironmentVariableIntValue("GOLDEN_UPDATE") == 1) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(actual.toUtf8() + '\n');
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString() << " (GOLDEN_UPDATE=1 writes it)";
    EXPECT_EQ(goldenText(QString::fromUtf8(f.readAll())).toStdString(), actual.toStdString()) << path.toStdString();
}

} // namespace testsupport
