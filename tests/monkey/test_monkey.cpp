// Every screen of the gallery driven by random input with a seed of its own, on a fresh demo database: no
// crash, every error in the error window, no dialog without text, the database's files sound afterwards.
// A run's log (printed when it fails) replays it: MONKEY_REPLAY=FILE; the logs kept in replays/ replay on
// every run. MONKEY_SECONDS=N drives each screen for N seconds instead of the short default; MONKEY_SEED=S
// walks other paths than the screens' own seeds (scripts/test.sh --sanitize runs one that changes).
#include "Gallery.h"
#include "Monkey.h"
#include "Stage.h"
#include "frame/Globals.h"
#include "frame/TF_Erro.h"
#include "platform/Abort.h"
#include "platform/ui/HandlerGuard.h"
#include "support/ScreenTestKit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define MONKEY_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MONKEY_SANITIZER 1
#endif
#ifdef MONKEY_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

#ifdef MONKEY_SANITIZER
// The leak check at exit stays on. Its tracer (clang up to 16) can take a thread's dynamic TLS block for one
// with the header of a glibc before 2.25, from the block's address alone, and read a bogus range behind it:
// "Tracer caught signal 11" now and then. Without the __tls_get_addr interception those blocks are still
// reached as heap blocks from each thread's static TLS.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace {

using monkey::Line;
using monkey::Monkey;

// The default run per screen: short enough for every build's test run.
constexpr double kDefaultSeconds = 2.0;
constexpr int kDefaultEvents = 300;

Monkey* current = nullptr;

// The log of the run in progress, for a crash to print.
char crashLog[4096];

void printCrashLog()
{
    if (!crashLog[0])
        return;
    const char head[] = "\nmonkey: the process died; the log of the run, which replays it (MONKEY_REPLAY):\n";
    (void)!::write(2, head, sizeof head - 1);
    const int fd = ::open(crashLog, O_RDONLY);
    if (fd < 0)
        return;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        (void)!::write(2, buf, size_t(n));
    ::close(fd);
}

#ifdef MONKEY_SANITIZER
// The sanitizers keep their own signal handlers and tell their death here.
void watchCrashes() { __sanitizer_set_death_callback(printCrashLog); }
#else
void onCrash(int sig)
{
    printCrashLog();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void watchCrashes()
{
    for (const int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, onCrash);
}
#endif

// What the offscreen platform cannot do (raise a window, grab the keyboard, open a document), and what
// printing says on a machine with no printer, whose failure reaches the error window: no news about a screen.
bool chatter(const QString& message)
{
    return message.startsWith(QLatin1String("This plugin does not support"))
           || message == QLatin1String("QPainter::begin(): Returned false")
           || message == QLatin1String("QPrinter::setDocName: Cannot be changed while printer is active");
}

// Any other warning of Qt while a run is on is a finding.
void qtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (chatter(message))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (current && type != QtDebugMsg && type != QtInfoMsg)
        current->note(QStringLiteral("Qt: %1").arg(message));
}

// A screen's seed: its name's hash, and with MONKEY_SEED set, the hash of its name and that seed, so that
// another seed walks other paths on every screen and the same one walks them again.
quint64 seedOf(const QString& name)
{
    const QByteArray given = qgetenv("MONKEY_SEED");
    const QByteArray text = given.isEmpty() ? name.toUtf8() : name.toUtf8() + '/' + given;
    quint64 h = 1469598103934665603ULL; // FNV-1a
    for (const char c : text) {
        h ^= quint64(quint8(c));
        h *= 1099511628211ULL;
    }
    return h;
}

const gallery::Screen* screenNamed(const QString& name)
{
    for (const gallery::Screen& s : gallery::screens())
        if (s.name == name)
            return &s;
    return nullptr;
}

std::string testName(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        if (!c.isLetterOrNumber())
            c = u'_';
    return out.toStdString();
}

class MonkeyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        watchCrashes();
        qInstallMessageHandler(qtMessages);
        // No print of a run reaches a printer of the machine.
        qputenv("CUPS_SERVER", QFile::encodeName(QDir::temp().filePath(QStringLiteral("no-cups.sock"))));
        scratch_ = new QTemporaryDir;
        stage_ = new gallery::Stage(scratch_->filePath(QStringLiteral("demo")));
        used_ = 0;
        // The module's own handler, counted, and told apart from an error that the error window failed on.
        platform::ui::setErrorHandler([](QObject* sender, const std::exception& error) {
            if (current)
                ++current->findings().errors;
            if (!F_Erro) {
                if (current)
                    current->note(
                        QStringLiteral("an error with no error window: %1").arg(QString::fromUtf8(error.what())));
                throw std::runtime_error(error.what());
            }
            try {
                F_Erro->Translate(sender, error);
            } catch (const platform::Abort&) {
                throw;
            } catch (const std::exception& inner) {
                if (current)
                    current->note(QStringLiteral("the error window failed on \"%1\": %2")
                                      .arg(QString::fromUtf8(error.what()), QString::fromUtf8(inner.what())));
                throw;
            }
        });
    }

    static void TearDownTestSuite()
    {
        delete stage_;
        stage_ = nullptr;
        qInstallMessageHandler(nullptr);
        delete scratch_;
        scratch_ = nullptr;
    }

    // The screen driven until the monkey's run ends, opened again whenever its own buttons closed it. What a
    // visit changed in the data (an order cancelled, a manifest sent) may close the way to the screen: then it
    // opens on the demo database as it was made. A run starts on that too, after another screen's run.
    void drive(Monkey& m, const gallery::Screen& screen)
    {
        if (used_++ > 0 && !restore(m))
            return;
        current = &m;
        // Once a visit closed the way, the next ones will too: their openings put the database back first.
        bool closes = false;
        for (int opening = 1;; ++opening) {
            bool again = false;
            const auto open = [&] { return gallery::open(*stage_, screen, [&](QWidget& w) { again = m.run(w); }); };
            if (closes && !restore(m))
                break;
            QString why = open();
            if (!why.isEmpty() && opening > 1 && !closes) {
                std::printf("monkey: openings from %d on the database as made, since %s\n", opening, qPrintable(why));
                closes = true;
                if (!restore(m))
                    break;
                why = open();
            }
            if (!why.isEmpty()) {
                m.note(QStringLiteral("%1 was not reached at opening %2: %3").arg(screen.name).arg(opening).arg(why));
                break;
            }
            if (!again)
                break;
        }
        current = nullptr;
        checkDatabase(m);
    }

    // The database checked as the visits left it, then put back as made.
    static bool restore(Monkey& m)
    {
        checkDatabase(m);
        try {
            stage_->restore();
            return true;
        } catch (const std::exception& e) {
            m.note(QStringLiteral("the database was not put back: %1").arg(QString::fromUtf8(e.what())));
            return false;
        }
    }

    // Every file of the database, checked by SQLite itself.
    static void checkDatabase(Monkey& m)
    {
        QSqlQuery files(stage_->database());
        if (!files.exec(QStringLiteral("PRAGMA database_list"))) {
            m.note(QStringLiteral("no list of the database's files: %1").arg(files.lastError().text()));
            return;
        }
        QStringList schemas;
        while (files.next())
            schemas << files.value(1).toString();
        for (const QString& schema : schemas) {
            QSqlQuery check(stage_->database());
            if (!check.exec(QStringLiteral("PRAGMA \"%1\".integrity_check").arg(schema)))
                m.note(QStringLiteral("integrity_check of %1: %2").arg(schema, check.lastError().text()));
            while (check.next())
                if (check.value(0).toString() != QLatin1String("ok"))
                    m.note(QStringLiteral("integrity_check of %1: %2").arg(schema, check.value(0).toString()));
        }
    }

    QString logPath(const QString& name) const
    {
        return QDir(scratch_->path()).filePath(name + QStringLiteral(".log"));
    }

    static void startLog(const QString& path)
    {
        std::snprintf(crashLog, sizeof crashLog, "%s", QFile::encodeName(path).constData());
        std::printf("monkey: log in %s\n", qPrintable(path));
    }

    static void report(Monkey& m, const QString& path)
    {
        const monkey::Findings& f = m.findings();
        std::printf("monkey: %d events, %d dialogs answered, %d errors in the error window; slowest event %lld ms "
                    "(%s)\n",
                    f.events, f.dialogs, f.errors, f.slowestMs, qPrintable(f.slowest));
        crashLog[0] = 0;
        if (!f.list.isEmpty()) {
            scratch_->setAutoRemove(false);
            ADD_FAILURE() << "findings:\n  " << f.list.join(QStringLiteral("\n  ")).toStdString() << "\n\nthe log ("
                          << path.toStdString() << "; MONKEY_REPLAY=FILE test_monkey "
                          << "--gtest_filter='Logged/*' replays it, and a copy in tests/monkey/replays/ keeps it):\n"
                          << m.log().join(u'\n').toStdString();
        }
    }

    static QTemporaryDir* scratch_;
    static gallery::Stage* stage_;
    static int used_; // runs on the stage so far
};

QTemporaryDir* MonkeyTest::scratch_ = nullptr;
gallery::Stage* MonkeyTest::stage_ = nullptr;
int MonkeyTest::used_ = 0;

// ---- a random run on each screen ----

class RandomRun : public MonkeyTest, public ::testing::WithParamInterface<QString> {};

TEST_P(RandomRun, LeavesNoCrashNoLostErrorAndASoundDatabase)
{
    const gallery::Screen* screen = screenNamed(GetParam());
    ASSERT_NE(screen, nullptr);
    bool longer = false;
    const double seconds = qEnvironmentVariableIntValue("MONKEY_SECONDS", &longer);
    const QString path = logPath(screen->name);
    startLog(path);
    const quint64 seed = seedOf(screen->name);
    if (const QByteArray given = qgetenv("MONKEY_SEED"); !given.isEmpty())
        std::printf("monkey: MONKEY_SEED=%s\n", given.constData());
    Monkey m(seed, longer ? 0 : kDefaultEvents, longer ? seconds : kDefaultSeconds, path, scratch_->path());
    m.write({QStringLiteral("screen"), screen->name, QString::number(seed)});
    drive(m, *screen);
    // A screen that takes no event was not tried at all.
    if (m.findings().events == 0)
        m.note(QStringLiteral("%1 got no events").arg(screen->name));
    report(m, path);
}

std::vector<QString> screenNames()
{
    std::vector<QString> names;
    for (const gallery::Screen& s : gallery::screens())
        names.push_back(s.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Screens, RandomRun, ::testing::ValuesIn(screenNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return testName(info.param); });

// ---- a logged run replayed: the kept ones, and one that MONKEY_REPLAY names ----

class Replay : public MonkeyTest, public ::testing::WithParamInterface<QString> {};

TEST_P(Replay, RunsTheLoggedSequenceWithNoFinding)
{
    QFile file(GetParam());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << GetParam().toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    const std::optional<Line> head = Line::parse(lines.value(0));
    ASSERT_TRUE(head && head->kind == QLatin1String("screen")) << "the log does not begin with its screen";
    const gallery::Screen* screen = screenNamed(head->target);
    ASSERT_NE(screen, nullptr) << head->target.toStdString();
    const QString path = logPath(QStringLiteral("replay-") + screen->name);
    startLog(path);
    Monkey m(lines.mid(1), path, scratch_->path());
    m.write(*head);
    drive(m, *screen);
    report(m, path);
}

std::vector<QString> replays()
{
    std::vector<QString> files;
    const QDir kept(QStringLiteral(MONKEY_REPLAY_DIR));
    for (const QString& name : kept.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name))
        files.push_back(kept.filePath(name));
    if (const QString named = qEnvironmentVariable("MONKEY_REPLAY"); !named.isEmpty())
        files.push_back(QFileInfo(named).absoluteFilePath());
    return files;
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Replay);
INSTANTIATE_TEST_SUITE_P(Logged, Replay, ::testing::ValuesIn(replays()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return testName(QFileInfo(info.param).completeBaseName());
                         });

} // namespace
