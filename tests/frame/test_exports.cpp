// The real libromaneio.so, loaded as the host loads it, driven through its C entry points.
#include "support/DbFixture.h"

#include "platform/ui/DialogScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// The library is loaded with dlopen, its C functions are bound by name into this struct, and one
// test calls them in a host's order: hand over the database, open a screen, exit. No exception
// reaches the caller; each outcome is read from romaneio_last_error, which is empty after a
// success.
struct Library {
    void* handle = nullptr;
    void (*DBSync)(void*, void*, void*) = nullptr;
    void (*LibExit)() = nullptr;
    void (*executa_romaneio)(void*, bool) = nullptr;
    void (*colmisto)(void*) = nullptr;
    const char* (*lastError)() = nullptr;

    template <class F>
    void bind(F& f, const char* name)
    {
        // dlsym returns an untyped pointer, so the cast takes the signature from the member being
        // bound; that must match the exported function.
        f = reinterpret_cast<F>(dlsym(handle, name));
        ASSERT_NE(f, nullptr) << name;
    }
    QString error() const { return QString::fromUtf8(lastError()); }
};

} // namespace

TEST(ModuleLibrary, EntryPointsThroughDlopen)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libromaneio.so"));
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();

    test::DbFixture fx;
    fx.insert(QStringLiteral("TORVA.TORVA_SESSION"), {{QStringLiteral("NAME"), QStringLiteral("*BDE*LANGUAGE")},
                                                      {QStringLiteral("N_VALUE"), 1},
                                                      {QStringLiteral("C_VALUE"), QStringLiteral("2")}});
    // A QSqlDatabase copy shares the fixture's connection, so both sides see the same rows.
    QSqlDatabase host = fx.session().database();

    Library lib;
    lib.handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    lib.bind(lib.DBSync, "DBSync");
    lib.bind(lib.LibExit, "LibExit");
    lib.bind(lib.executa_romaneio, "executa_romaneio");
    lib.bind(lib.colmisto, "ex_Impressao_Frete_CTRC_Colmisto");
    lib.bind(lib.lastError, "romaneio_last_error");

    lib.DBSync(nullptr, &host, nullptr);
    EXPECT_EQ(lib.error(), QString());
    EXPECT_EQ(fx.session().selectValue(QStringLiteral("select count(*) from torva.torva_session")).toInt(), 0)
        << "the hand-over rows are consumed";

    // A null database is reported as an error text.
    lib.DBSync(nullptr, nullptr, nullptr);
    EXPECT_FALSE(lib.error().isEmpty());

    {
        platform::ui::DialogScript script;
        script.modal(int(platform::ui::Answer::Cancel)); // the register, closed at once
        lib.executa_romaneio(nullptr, true);
        EXPECT_EQ(lib.error(), QString());
        EXPECT_EQ(script.shown().size(), 1);
    }

    lib.colmisto(nullptr);
    EXPECT_TRUE(lib.error().contains(QLatin1String("Colmisto"))) << lib.error().toStdString();

    lib.LibExit();
    // Success clears the text that the failed colmisto call left.
    EXPECT_EQ(lib.error(), QString());
    // LibExit is final: even a valid database is refused afterwards.
    lib.DBSync(nullptr, &host, nullptr);
    EXPECT_TRUE(lib.error().contains(QLatin1String("LibExit"))) << lib.error().toStdString();

    EXPECT_EQ(dlclose(lib.handle), 0);
}
