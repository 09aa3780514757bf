// screen-gallery DIR: every screen of the module, opened on a fresh demo database the way a user reaches
// it, pictured into DIR as one PNG per screen, with an index.html. screen-gallery --show NAME: that one
// screen on the display, left to the user until it is closed: what it asks and opens is theirs (the
// end-to-end road looks at screens the host cannot open this way). It links the module's code and is no
// part of what the host loads.
#include "Gallery.h"
#include "Index.h"
#include "Stage.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Headless.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {

struct Options {
    QString folder;
    QStringList only;
    QString show; // the one screen shown on the display instead of pictured
    bool verbose = false;
};

// Read before any QApplication exists, so that --help and a wrong argument work without a display.
Options readOptions(int argc, char** argv)
{
    QCoreApplication reading(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("screen-gallery"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Opens every screen of the load-manifest module on a fresh demo database, the way a user reaches "
        "it, and writes one PNG per screen (named after its class) and an index.html into DIR. It needs "
        "no display."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QStringLiteral("The folder for the pictures (made when missing)."));
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("Only these pictures (default: all)."),
                                 QStringLiteral("[NAME...]"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Tell every question answered on the way to each screen."));
    parser.addOption(verbose);
    const QCommandLineOption show(QStringLiteral("show"),
                                  QStringLiteral("Show the screen NAME on the display, with no picture and no DIR, "
                                                 "until it is closed."),
                                  QStringLiteral("NAME"));
    parser.addOption(show);
    parser.process(reading);
    const QStringList args = parser.positionalArguments();
    Options o;
    o.verbose = parser.isSet(verbose);
    if (parser.isSet(show)) {
        if (!args.isEmpty()) {
            std::fprintf(stderr, "screen-gallery: --show takes no folder and no further names\n");
            std::exit(2);
        }
        o.show = parser.value(show);
        o.only = {o.show};
    } else if (args.isEmpty()) {
        std::fprintf(stderr, "screen-gallery: the folder for the pictures is missing\n\n%s",
                     qPrintable(parser.helpText()));
        std::exit(2);
    } else {
        o.folder = args.front();
        o.only = args.mid(1);
    }
    for (const QString& name : o.only) {
        const auto& all = gallery::screens();
        if (std::none_of(all.begin(), all.end(), [&](const gallery::Screen& s) { return s.name == name; })) {
            std::fprintf(stderr, "screen-gallery: no screen named \"%s\"\n", qPrintable(name));
            std::exit(2);
        }
    }
    return o;
}

// The offscreen platform says for every window it shows that it cannot pass size hints on; that is no
// news about a screen.
void dropPlatformChatter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Quits the loop once the screen is hidden (closed).
class UntilHidden : public QObject {
public:
    UntilHidden(QWidget& screen, QEventLoop& loop) : loop_(loop) { screen.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

// Keeps the screen shown, its events handled, until it is closed.
void keepShown(QWidget& screen)
{
    QEventLoop loop;
    const UntilHidden watch(screen, loop);
    if (screen.isVisible())
        loop.exec();
}

int showOne(const QString& name, bool verbose)
{
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "screen-gallery: no temporary folder for the demo database: %s\n",
                     qPrintable(scratch.errorString()));
        return 1;
    }
    try {
        gallery::Stage stage(scratch.filePath(QStringLiteral("demo")));
        for (const gallery::Screen& screen : gallery::screens()) {
            if (screen.name != name)
                continue;
            const QString error = gallery::open(
                stage, screen,
                [](QWidget& w) {
                    std::printf("%s shown: %s\n", qPrintable(w.objectName()), qPrintable(w.windowTitle()));
                    std::fflush(stdout);
                    // The answers that reached the screen are not the user's: from here on every question is
                    // shown and every screen it opens stays open until closed.
                    const platform::ui::DialogScript::Aside user;
                    keepShown(w);
                },
                verbose);
            if (!error.isEmpty()) {
                std::fprintf(stderr, "screen-gallery: %s NOT SHOWN: %s\n", qPrintable(name), qPrintable(error));
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screen-gallery: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = readOptions(argc, argv);
    if (options.show.isEmpty())
        platform::ui::drawOffscreen();
    qInstallMessageHandler(dropPlatformChatter);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("screen-gallery"));
    if (!options.show.isEmpty())
        return showOne(options.show, options.verbose);

    if (!QDir().mkpath(options.folder)) {
        std::fprintf(stderr, "screen-gallery: cannot make the folder %s\n", qPrintable(options.folder));
        return 1;
    }
    const QDir out(options.folder);
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "screen-gallery: no temporary folder for the demo database: %s\n",
                     qPrintable(scratch.errorString()));
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    std::vector<gallery::Picture> pictures;
    QStringList missing;
    try {
        gallery::Stage stage(scratch.filePath(QStringLiteral("demo")));
        for (const gallery::Screen& screen : gallery::screens()) {
            if (!options.only.isEmpty() && !options.only.contains(screen.name))
                continue;
            const QString file = out.filePath(screen.name + QStringLiteral(".png"));
            QString title;
            bool saved = false;
            QString error = gallery::open(
                stage, screen,
                [&](QWidget& w) {
                    title = w.windowTitle();
                    saved = w.grab().save(file);
                },
                options.verbose);
            if (error.isEmpty() && !saved)
                error = QStringLiteral("cannot write %1").arg(file);
            if (error.isEmpty()) {
                pictures.push_back({screen.name, title, screen.shows});
                std::printf("%-52s %s\n", qPrintable(screen.name + QStringLiteral(".png")), qPrintable(title));
            } else {
                missing << screen.name;
                std::printf("%-52s NOT SHOWN: %s\n", qPrintable(screen.name), qPrintable(error));
            }
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screen-gallery: %s\n", e.what());
        return 1;
    }
    if (!gallery::writeIndex(options.folder, pictures)) {
        std::fprintf(stderr, "screen-gallery: cannot write %s\n",
                     qPrintable(out.filePath(QStringLiteral("index.html"))));
        return 1;
    }
    std::printf("%zu pictures and index.html in %s (%.1f s)\n", pictures.size(), qPrintable(out.absolutePath()),
                clock.elapsed() / 1000.0);
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "screen-gallery: %lld screens not shown: %s\n", qlonglong(missing.size()),
                     qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }
    return 0;
}
