// Loading an outside library from the application's folder.
#include "platform/net/RuntimeLibrary.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::net;

TEST(RuntimeLibrary, LoadsFromTheApplicationFolderAndCalls)
{
    RuntimeLibrary library(QStringLiteral("libfake_runtime.so"));
    using Join = const char*(const char*, const char*);
    // A symbol's address carries no type, so the signature given here must match the exported
    // function exactly; a mismatch would compile and go wrong in the call.
    EXPECT_STREQ(library.function<Join>("fake_join")("http://x", "<xml/>"), "http://x|<xml/>");
    EXPECT_EQ(library.function<int(int, int)>("fake_add")(2, 3), 5);
}

TEST(RuntimeLibrary, TellsMissingFileLoadFailureAndMissingFunctionApart)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("libquebrada.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file exists but holds plain text, so the search for it succeeds and the failure comes
    // from the loader.
    broken.write("isto não é uma biblioteca");
    broken.close();

    const auto kindOf = [](auto&& load) {
        try {
            load();
        } catch (const RuntimeLibraryError& e) {
            // The text is copied out because the exception object is gone once the handler ends.
            return std::make_pair(e.kind(), std::string(e.what()));
        }
        // Reached when nothing was thrown; the -1 then makes the comparison of kinds fail in the
        // test.
        return std::make_pair(RuntimeLibraryError::Kind{-1}, std::string());
    };

    // Constructing the object is enough to raise this error and the next one; no function has to
    // be looked up.
    auto [missingKind, missingText] = kindOf([&] { RuntimeLibrary(QStringLiteral("libnenhuma.so"), dir.path()); });
    EXPECT_EQ(missingKind, RuntimeLibraryError::Kind::MissingFile);
    EXPECT_NE(missingText.find("libnenhuma.so"), std::string::npos);

    auto [loadKind, loadText] = kindOf([&] { RuntimeLibrary(QStringLiteral("libquebrada.so"), dir.path()); });
    EXPECT_EQ(loadKind, RuntimeLibraryError::Kind::LoadFailed);
    EXPECT_NE(loadText.find("libquebrada.so"), std::string::npos) << "the loader's own text names the file";

    // This library loads, as the first test shows, so the error comes from looking up the name.
    auto [symbolKind, symbolText] =
        kindOf([] { RuntimeLibrary(QStringLiteral("libfake_runtime.so")).symbol("envio"); });
    EXPECT_EQ(symbolKind, RuntimeLibraryError::Kind::MissingFunction);
    EXPECT_NE(symbolText.find("envio"), std::string::npos);
}
