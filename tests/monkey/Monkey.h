#pragma once
// Random but plausible input on a screen: clicks on enabled buttons, check boxes, tabs and grid cells, text
// typed into enabled edits, keys, combo choices, and every dialog the screen asks answered through the dialog
// service. Each event and each answer is written to the log before it is sent, one line each, so that a run
// replays from its log: a Monkey made with a log instead of a seed takes its events and answers from it. The
// error window's first line is logged too ("shows"); a replay that shows another one has a finding.
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <random>

class QDialog;
class QWidget;

namespace monkey {

// One line of the log: what is done, to which control (its path in the window), with what.
struct Line {
    QString kind;
    QString target;
    QString arg;

    QString text() const;
    static std::optional<Line> parse(const QString& text);
};

// What a run must not do; each finding is one line for the failure message.
struct Findings {
    QStringList list;
    int errors = 0;  // errors that reached the error window
    int dialogs = 0; // dialogs answered
    int events = 0;  // events sent
    qint64 slowestMs = 0;
    QString slowest;
};

class Monkey {
public:
    // A random run of at most `events` events or `seconds` from its first event (0: no bound on that), but
    // of a few events at least, written to `logPath`.
    Monkey(quint64 seed, int events, double seconds, const QString& logPath, QString scratch);
    // A replay of a log's lines (read from the file); the replay is written to `logPath` again.
    Monkey(const QStringList& replay, const QString& logPath, QString scratch);
    ~Monkey();

    // Drives the screen until the budget (or the replayed log's part for this opening) ends or the screen
    // closes. Returns true when the run is to go on on the screen opened again.
    bool run(QWidget& screen);
    bool finished() const;

    Findings& findings() { return findings_; }
    const QStringList& log() const { return written_; }
    void note(const QString& finding) { findings_.list << finding; }
    void write(const Line& line);

private:
    bool replaying() const { return replay_ != nullptr; }
    bool budgetLeft() const;
    std::optional<Line> nextEvent(QWidget& front);
    std::optional<Line> randomEvent(QWidget& front);
    std::optional<Line> replayed(const QString& kind);
    void perform(QWidget& front, const Line& event);
    // Events on the window until it closes, `limit` of them (-1: until the budget or the log's part ends).
    void drive(QWidget& front, int limit);
    int modal(QDialog& dialog);
    void installResponder();

    std::mt19937_64 random_;
    int maxEvents_ = 0;
    double seconds_ = 0;
    QElapsedTimer clock_;
    std::unique_ptr<QStringList> replay_;
    qsizetype at_ = 0;
    QFile file_;
    QStringList written_;
    QString scratch_; // where file dialogs are answered
    Findings findings_;
    int depth_ = 0;
    int files_ = 0;
    int reopened_ = 0;
    bool diverged_ = false;
};

// The control at a path of the window, or null; and a control's path, as the log names it.
QWidget* resolve(QWidget& window, const QString& path);
QString pathOf(const QWidget& control, const QWidget& window);

} // namespace monkey
