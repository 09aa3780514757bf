#pragma once
// A started module on a fresh suite database, the search dialogs in their globals, and a small table of
// people to search and filter; every box and modal run is answered by the script.
#include "base/PesquisaGlobais.h"
#include "frame/Globals.h"
#include "frame/TDataModule_Library.h"
#include "platform/data/Query.h"
#include "platform/ui/DialogScript.h"
#include "suitedb/suitedb.h"
#include "support/DbFixture.h"
#include "support/ScreenTestKit.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable texts in the test output.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(", ").toStdString() << '}'; }

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.prepareAsHost();
        fx.execScript(QStringLiteral("CREATE TABLE TORVA.PESSOA_TESTE (CODIGO NUMBER(10), NOME VARCHAR2(60), "
                                     "NASCIMENTO DATE, ATIVO NUMBER(1))"));
        pessoa(1, "ANA SOUZA", QDate(2024, 1, 15), 1);
        pessoa(2, "D'AVILA", QDate(2024, 2, 10), 1);
        pessoa(3, "Bruno Lima", QDate(2024, 2, 29), 0);
        pessoa(4, "BRUNO COSTA", QDate(2024, 3, 1), 1);
        pessoa(5, "D'ÁVILA RAMOS", QDate(2023, 12, 1), 1);
        host = fx.session().database();
        Pesquisa_CriaGlobais();
        frame::startUp();
        DataModule_Library->Database1.adopt(&host);
        DataModule_Library->Database1.setParams(fx.params());
    }
    void TearDown() override
    {
        frame::libExit();
        Pesquisa_LiberaGlobais();
    }

    void pessoa(int codigo, const char* nome, const QDate& nascimento, int ativo)
    {
        fx.insert(QStringLiteral("TORVA.PESSOA_TESTE"), {{QStringLiteral("CODIGO"), codigo},
                                                         {QStringLiteral("NOME"), QString::fromUtf8(nome)},
                                                         {QStringLiteral("NASCIMENTO"), nascimento},
                                                         {QStringLiteral("ATIVO"), ativo}});
    }

    // A screen's query on Data_Base, open.
    std::unique_ptr<platform::data::Query> tela(const QStringList& sql)
    {
        auto q = std::make_unique<platform::data::Query>(&Data_Base());
        q->setSql(sql);
        return q;
    }

    // One column of every row, as text.
    static QStringList coluna(platform::data::Dataset& ds, const QString& campo = QStringLiteral("CODIGO"))
    {
        QStringList valores;
        for (int i = 0; i < ds.viewRowCount(); ++i)
            valores << ds.displayTextAt(i, ds.fieldByName(campo)->index());
        return valores;
    }

    test::DbFixture fx;
    QSqlDatabase host;
    platform::ui::DialogScript script{[](const QString& m) { ADD_FAILURE() << m.toStdString(); }};
};
