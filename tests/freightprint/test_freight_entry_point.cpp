// End to end: the real libromaneio.so, loaded as the host loads it, prints through its C entry points
// on a freight list form that lives outside the library.
#include "FreightFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>

#include <dlfcn.h>

// Unlike the edition tests, this one passes plain pointers through C functions, so it also covers
// finding the symbols, handing over the connection and reporting errors as text.
TEST(FreightEntryPoint, PrintsTheHostFormsSelectionThroughTheLibrary)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libromaneio.so"));
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "libromaneio.so is not built next to the test";

    test::DbFixture fx;
    // These rows name no parties, carrier or cargo, so both editions also have to print a bill
    // without them.
    for (int n : {7, 8})
        fx.insert(QStringLiteral("TORVA_PEC.FRETE_CTRC"), {{QStringLiteral("SEQUENCIAL_FRETE"), n},
                                                           {QStringLiteral("CODIGO_EMPRESA"), 1},
                                                           {QStringLiteral("NUMERO_CTRC"), n},
                                                           {QStringLiteral("SITUACAO"), QStringLiteral("P")},
                                                           {QStringLiteral("QUEMPAGA"), 1},
                                                           {QStringLiteral("DATA_EMISSAO"), QDate(2024, 3, 5)}});
    // A named variable, because its address goes to DBSync; it stays alive until after LibExit.
    QSqlDatabase host = fx.session().database();

    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call.
    void* lib = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto DBSync = reinterpret_cast<void (*)(void*, void*, void*)>(dlsym(lib, "DBSync"));
    auto LibExit = reinterpret_cast<void (*)()>(dlsym(lib, "LibExit"));
    auto colmisto = reinterpret_cast<void (*)(void*)>(dlsym(lib, "ex_Impressao_Frete_CTRC_Colmisto"));
    // Symbol lookup is case-sensitive, and this name is all lower case, unlike the Colmisto one.
    auto druvane = reinterpret_cast<void (*)(void*)>(dlsym(lib, "ex_impressao_frete_ctrc_druvane"));
    auto lastError = reinterpret_cast<const char* (*)()>(dlsym(lib, "romaneio_last_error"));
    ASSERT_TRUE(DBSync && LibExit && colmisto && druvane && lastError);
    DBSync(nullptr, &host, nullptr);
    ASSERT_STREQ(lastError(), "");

    {
        TestFreightList form(&fx.session());
        form.AtualizaListaFretes();
        form.select({8, 7});
        // The form has two bases, and a void pointer keeps no type, so the cast fixes which base's
        // address is passed.
        colmisto(static_cast<QWidget*>(&form));
        EXPECT_STREQ(lastError(), "");
        ASSERT_EQ(form.sink->jobs.size(), 1u);
        const auto& pages = form.sink->jobs[0].pages;
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(cell(pages[0], 3, 120, 6), QStringLiteral("000008"));
        EXPECT_EQ(cell(pages[1], 3, 120, 6), QStringLiteral("000007"));
        EXPECT_EQ(cell(pages[0], 17, 30, 1), QStringLiteral("X")) << "to pay, no receivables";

        // Same form and same sink, so the second job is added to the first.
        form.select({7});
        druvane(static_cast<QWidget*>(&form));
        EXPECT_STREQ(lastError(), "");
        ASSERT_EQ(form.sink->jobs.size(), 2u);
        ASSERT_EQ(form.sink->jobs[1].pages.size(), 1u);
        // Day at 83, month at 90 and year at 97, with five blanks between them.
        EXPECT_EQ(cell(form.sink->jobs[1].pages[0], 8, 83, 18), QStringLiteral("05     03     2024"));

        // A widget that is not a freight list must give an error text naming the edition.
        QWidget other;
        druvane(&other);
        EXPECT_NE(QString::fromUtf8(lastError()).indexOf(QLatin1String("Druvane")), -1) << lastError();
    }

    // The form is already gone at this point; the library is shut down before it is unloaded.
    LibExit();
    EXPECT_EQ(dlclose(lib), 0);
}
