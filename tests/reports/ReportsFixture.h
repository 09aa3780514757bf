#pragma once
// The started module of the base-form tests, a scratch folder and
// helpers that read back what an export wrote (PDF text, a part of an xlsx package, a file's bytes).
#include "base/BaseFixture.h"

#include "base/ListagemRunner.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class ReportsTest : public BaseTest {
protected:
    void SetUp() override
    {
        BaseTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    static QString run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString pdfText(const QString& file)
    {
        return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    }
    static int pdfPages(const QString& file) { return int(pdfText(file).count(QLatin1Char('\f'))); }
    static QString xlsxPart(const QString& file, const QString& part)
    {
        return run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    }
    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};
