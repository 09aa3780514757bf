#pragma once
// A started module on a fresh suite database (the fixture's session plays the host's connection: national-
// language parameters, company 1), the companies and parameters the manifest screens read, and helpers to
// put manifests, orders and invoices in place and to open the register headless.
#include "frame/EntryPoints.h"
#include "frame/Globals.h"
#include "frame/TDataModule_Library.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/TF_Romaneio.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "module/StartUp.h"
#include "platform/data/DateConv.h"
#include "platform/data/Query.h"
#include "platform/i18n/Language.h"
#include "platform/ui/DialogScript.h"
#include "suitedb/suitedb.h"
#include "support/DbFixture.h"
#include "support/FixtureRow.h"
#include "support/ScreenTestKit.h"

#include <QApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <gtest/gtest.h>

#include <ostream>

namespace mtest {

using screentest::Script;
using screentest::settle;

using Valores = std::vector<std::pair<QString, QVariant>>;

// The demo database in the fixture's folder, the session logged on as the demo user on company 1, and the
// module started on it as the host starts it.
inline void iniciaDemo(test::DbFixture& fx, QSqlDatabase& host)
{
    suitedb::loadDemoData(fx.folder());
    fx.session().selectValue(
        QStringLiteral("SELECT ORA_LOGON('%1', '%2') FROM DUAL").arg(suitedb::demoUser(), suitedb::demoPassword()));
    fx.prepareAsHost();
    host = fx.session().database();
    module::startUp();
    frame::DBSync(&host);
}

} // namespace mtest

// The module started on the demo database (iniciaDemo) and the library's database on the fixture's; the
// manifest screens freed and the module ended after each test.
class ManifestsDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mtest::iniciaDemo(fx, host);
        DataModule_Library->Database1.setParams(fx.params());
    }
    void TearDown() override
    {
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
        module::libExit();
    }

    test::DbFixture fx;
    QSqlDatabase host;
};

class ManifestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.prepareAsHost();
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'Empresa Um', '11.111.111/0001-11'), "
            "(2, 'Empresa Dois', '22.222.222/0001-22');"
            "INSERT INTO TORVA_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_INTEGRACAO_MULTI_CTE, LAYOUT_INTEGRACAO) VALUES (1, 0, 'R'), (2, 0, 'R');"));
        host = fx.session().database();
        module::startUp();
        frame::DBSync(&host);
        DataModule_Library->Database1.setParams(fx.params()); // what the host hands over
        hoje = QDateTime(platform::data::fromDays(suitedb::serverNow()).date(), QTime(0, 0));
    }
    void TearDown() override
    {
        F_Romaneio.free();
        module::libExit();
        suitedb::setClockOffset(0);
        platform::i18n::LanguageDispatcher::instance().setLanguage(1);
    }

    // A manifest of company 1, dated today at 08:00, active, with the given columns on top.
    void romaneio(int numero, const mtest::Valores& extra = {})
    {
        mtest::Valores v{{QStringLiteral("SEQUENCIAL_ROMANEIO"), numero},
                         {QStringLiteral("CODIGO_EMPRESA"), 1},
                         {QStringLiteral("DATA"), hoje.addSecs(8 * 3600)},
                         {QStringLiteral("SITUACAO"), QStringLiteral("A")}};
        fx.insert(QStringLiteral("TORVA_VEN.ROMANEIO"), test::overlaid(std::move(v), extra));
    }

    void pedido(int numero, int romaneio, int expedido = 1)
    {
        fx.insert(QStringLiteral("TORVA_VEN.PEDIDO"), {{QStringLiteral("SEQUENCIAL_PEDIDO"), numero},
                                                       {QStringLiteral("CODIGO_EMPRESA"), 1},
                                                       {QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                                                       {QStringLiteral("EXPEDIDO"), expedido}});
    }

    // The register, shown (its show handler reads the companies and the list).
    TF_Romaneio& abreCadastro()
    {
        F_Romaneio.assign(new TF_Romaneio());
        F_Romaneio->show();
        settle();
        return *F_Romaneio;
    }
    static void settle() { mtest::settle(); }

    // The numbers listed, in list order.
    QStringList listados()
    {
        QStringList out;
        platform::data::Query* q = F_Romaneio->Registro.Q_Romaneio;
        for (int row = 0; row < q->viewRowCount(); ++row)
            out << q->displayTextAt(row, q->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->index());
        return out;
    }

    QVariant valor(const QString& sql) { return fx.session().selectValue(sql); }

    // The values of one column of a dataset, as text, in list order.
    static QStringList coluna(platform::data::Dataset* ds, const char* campo)
    {
        QStringList out;
        const int f = ds->fieldByName(QString::fromUtf8(campo))->index();
        for (int row = 0; row < ds->viewRowCount(); ++row)
            out << ds->valueAt(row, f).toString();
        return out;
    }

    test::DbFixture fx;
    QSqlDatabase host;
    QDateTime hoje;
};
