#pragma once
// A started module on a fresh suite database: the fixture's session plays the host's connection, already
// set up as the host sets up its own (national-language parameters, company 1).
#include "frame/Globals.h"
#include "frame/ModuleLinks.h"
#include "frame/TDataModule_Library.h"
#include "platform/data/Query.h"
#include "platform/i18n/Language.h"
#include "suitedb/suitedb.h"
#include "support/DbFixture.h"

#include <QSqlDatabase>
#include <QStringList>
#include <gtest/gtest.h>

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.recordCalls();
        fx.prepareAsHost();
        host = fx.session().database();
        frame::startUp();
    }
    void TearDown() override
    {
        frame::libExit();
        frame::links() = {};
        suitedb::setClockOffset(0);
        platform::i18n::LanguageDispatcher::instance().setLanguage(1);
    }

    // The module on the host's connection, without the hand-over.
    void adoptHost() { DataModule_Library->Database1.adopt(&host); }

    // A column of every row of a statement on the host's connection, as text.
    QStringList column(const QString& sql) { return fx.column(sql); }

    QStringList calls() { return column(QStringLiteral("SELECT ROUTINE FROM SUITEDB_CALL_LOG ORDER BY ID")); }

    test::DbFixture fx;
    QSqlDatabase host;
};
