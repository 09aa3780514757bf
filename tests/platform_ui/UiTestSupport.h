#pragma once
// Small helpers of the screen-layer tests: a dialog script that fails the test, window activation on
// the headless platform, key presses, an in-memory dataset, Qt's model checker, the application's style sheet.
#include "platform/data/MemoryDataset.h"
#include "support/ScreenTestKit.h"
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace uitest {

using screentest::activate;
using screentest::press;
using screentest::Script;
using screentest::settle;
using screentest::type;

// ID (integer), NOME (text 30), ATIVO (text "1"/"0"), VALOR (float), DATA (date).
inline std::unique_ptr<platform::data::MemoryDataset> people(QObject* parent = nullptr)
{
    using platform::data::FieldType;
    auto ds = std::make_unique<platform::data::MemoryDataset>(parent);
    ds->setObjectName(QStringLiteral("Q_Pessoa"));
    ds->addColumn(QStringLiteral("ID"), FieldType::Integer);
    ds->addColumn(QStringLiteral("NOME"), FieldType::String, 30);
    ds->addColumn(QStringLiteral("ATIVO"), FieldType::String, 1);
    ds->addColumn(QStringLiteral("VALOR"), FieldType::Float);
    ds->addColumn(QStringLiteral("DATA"), FieldType::Date);
    ds->createDataset();
    const struct {
        int id;
        const char* nome;
        const char* ativo;
        double valor;
    } rows[] = {{1, "Ana", "1", 10.5}, {2, "Bruno", "0", 1200.25}, {3, "Carla", "1", 0.75}};
    for (const auto& r : rows) {
        ds->append();
        ds->fieldByName(QStringLiteral("ID"))->setAsInteger(r.id);
        ds->fieldByName(QStringLiteral("NOME"))->setAsString(QString::fromUtf8(r.nome));
        ds->fieldByName(QStringLiteral("ATIVO"))->setAsString(QString::fromUtf8(r.ativo));
        ds->fieldByName(QStringLiteral("VALOR"))->setAsFloat(r.valor);
        ds->fieldByName(QStringLiteral("DATA"))->setAsDate(QDate(2026, 1, r.id));
        ds->post();
    }
    ds->first();
    return ds;
}

// Qt's checker of the item-model rules, attached to a model for the life of this object: every rule the
// model breaks, at any change while the test drives it, fails the test.
class ModelChecker {
public:
    explicit ModelChecker(QAbstractItemModel* model)
        : previous_(qInstallMessageHandler(&ModelChecker::report)),
          tester_(model, QAbstractItemModelTester::FailureReportingMode::Warning)
    {}
    ~ModelChecker() { qInstallMessageHandler(previous_); }
    ModelChecker(const ModelChecker&) = delete;
    ModelChecker& operator=(const ModelChecker&) = delete;

private:
    static void report(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg && context.category
            && QLatin1String(context.category) == QLatin1String("qt.modeltest"))
            ADD_FAILURE() << message.toStdString();
    }
    QtMessageHandler previous_;
    QAbstractItemModelTester tester_;
};

// The application's style sheet for the life of this object (none: the plain style, also under a run's
// -stylesheet).
class AppSheet {
public:
    explicit AppSheet(const QString& sheet) : before_(qApp->styleSheet()) { qApp->setStyleSheet(sheet); }
    ~AppSheet() { qApp->setStyleSheet(before_); }
    AppSheet(const AppSheet&) = delete;
    AppSheet& operator=(const AppSheet&) = delete;

private:
    QString before_;
};

} // namespace uitest
