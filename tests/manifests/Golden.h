#pragma once
// Compares a text with golden/<name> of the manifests' tests; with MANIFESTS_GOLDEN_UPDATE=1 in the
// environment, writes it instead.
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace mtest {

inline void expectGolden(const char* name, const QString& text)
{
    const QString path = QStringLiteral(MANIFESTS_GOLDEN_DIR "/") + QLatin1String(name);
    if (qEnvironmentVariableIntValue("MANIFESTS_GOLDEN_UPDATE") == 1) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8() + '\n');
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), text.trimmed()) << name;
}

} // namespace mtest
