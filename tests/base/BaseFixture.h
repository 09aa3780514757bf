#pragma once
// A started module on a fresh suite database (the fixture's session plays the host's connection, as
// the host sets it up: national-language parameters, company 1), the screen's rights, a test table,
// a dialog script that fails the test, and headless window and key helpers.
#include "frame/EntryPoints.h"
#include "frame/Globals.h"
#include "frame/ModuleLinks.h"
#include "frame/TDataModule_Library.h"
#include "platform/data/Query.h"
#include "platform/i18n/Language.h"
#include "platform/ui/DialogScript.h"
#include "suitedb/suitedb.h"
#include "support/DbFixture.h"
#include "support/ScreenTestKit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>

namespace basetest {

using screentest::activate;
using screentest::press;
using screentest::Script;
using screentest::settle;
using screentest::type;

} // namespace basetest

class BaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.prepareAsHost();
        host = fx.session().database();
        frame::startUp();
        frame::DBSync(&host); // adopts the host connection and installs the error window
    }
    void TearDown() override
    {
        frame::libExit();
        frame::links() = {};
        suitedb::setClockOffset(0);
        platform::i18n::LanguageDispatcher::instance().setLanguage(1);
    }

    // The rights the server answers for the test user on the screen in force.
    void rights(bool noInsert, bool noUpdate, bool noDelete)
    {
        suitedb::setRights(fx.folder(), test::DbFixture::defaultUser(), QStringLiteral("TELA_TESTE"), noInsert,
                           noUpdate, noDelete);
        fx.session().selectValue(QStringLiteral("SELECT ORA_SET_SCREEN('TELA_TESTE') FROM DUAL"));
    }

    // TORVA.TESTE_REGISTRO (ID, NOME not null, OBS memo) with the given names, ids from 1.
    void testTable(const QStringList& names = {})
    {
        fx.execScript(QStringLiteral("CREATE TABLE TORVA.TESTE_REGISTRO (ID NUMBER(10) PRIMARY KEY, "
                                     "NOME VARCHAR2(40) NOT NULL, OBS CLOB)"));
        for (int i = 0; i < names.size(); ++i)
            fx.insert(QStringLiteral("TORVA.TESTE_REGISTRO"),
                      {{QStringLiteral("ID"), i + 1}, {QStringLiteral("NOME"), names[i]}});
    }

    QStringList column(const QString& sql) { return fx.column(sql); }

    test::DbFixture fx;
    QSqlDatabase host;
};
