#pragma once
// The way to a screen as a list of steps, each acting on the window in front as a user does (a menu, a
// button, a page of a page control, an answer to the next question), and the steps the host's screens are
// reached by. ScreenOpeners.h names the host's ways; a tool that links the module's code (the screen
// gallery) builds further ways of the same steps and of its own.
#include "platform/ui/Dialogs.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class MainWindow;
class QSqlDatabase;
class ScreenOpener;

namespace platform::ui {
class DialogScript;
}

class ScreenPath;

// One step of the way: acts on the window in front (`step` is its place in the way) and either goes on at
// once (ScreenPath::run) or presses what opens the next screen (ScreenPath::throughModal).
using Step = std::function<void(ScreenPath& path, size_t step, QWidget& front)>;

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b);

class ScreenPath {
public:
    ScreenPath(ScreenOpener& owner, MainWindow& main, const QSqlDatabase& db, std::vector<Step> steps, QString key,
               bool scripted);
    ~ScreenPath();

    // The step on the window in front; past the last one the screen is reached.
    void run(size_t step, QWidget* front);
    // `action`, on the window `front`, opens `form` (an object name, or a class name for a window that has
    // none) modally; the steps after `step` run on it once it is shown with its data. With the script that
    // is inside its modal run; with real dialogs, from inside the form's own loop.
    void throughModal(size_t step, const QString& form, QWidget& front, const std::function<void()>& action);
    // The next message box on the way is answered so (a real one is the user's to answer).
    void answer(platform::ui::Answer a);
    void fail(const QString& reason);

    ScreenOpener& owner_;
    MainWindow& main;
    const QSqlDatabase& db;
    QString key;
    std::unique_ptr<platform::ui::DialogScript> script;
    bool quiet = false;

private:
    std::vector<Step> steps_;
    bool finished_ = false;
    QString awaiting_; // the form a closing window's button is to open
};

namespace screensteps {

// A control of the window in front by its design name, or by the names of the panels it lies in and its
// own ("CriteriosExpedicao/B_Altera") where a name stands in several panels; fails the way when there is
// none.
template <class T>
T* child(ScreenPath& path, QWidget& front, const char* name)
{
    const QStringList names = QString::fromLatin1(name).split(u'/');
    QObject* panel = &front;
    for (qsizetype i = 0; panel && i + 1 < names.size(); ++i)
        panel = panel->findChild<QObject*>(names.at(i));
    T* found = panel ? panel->findChild<T*>(names.last()) : nullptr;
    if (!found)
        path.fail(QStringLiteral("%1 has no %2").arg(front.objectName(), QString::fromLatin1(name)));
    return found;
}

// The shown top-level window of that object name, or null.
QWidget* topLevel(const QString& name);

// The host's "Romaneios (não modal)": the register beside the host, shown with its list.
Step registro();
// The host's "Fretes".
Step fretes();
// In the register: the manifest of the way's key found by its company, day and state, and picked.
Step manifesto();
// A button of the window in front that opens `form` modally.
Step clica(const char* botao, const char* form);
// The link of a label that opens `form` modally.
Step link(const char* rotulo, const char* form);
// A page of a page control of the window in front.
Step aba(const char* paginas, const char* pagina);
// The answer to the question the next step asks.
Step responde(platform::ui::Answer a);
// The session user's password typed in the re-login of the window in front.
Step senha(const char* edit);

} // namespace screensteps
