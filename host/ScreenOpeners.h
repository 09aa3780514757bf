#pragma once
// The screens --open reaches, each by a name and, for a screen of one manifest, the manifest's number
// ("detalhe:1001"). Each is reached the way a user reaches it: the host's menu, then the register's
// filter and list, then the buttons of each screen on the way. A screen is one line of the table in
// ScreenOpeners.cpp, of the steps of ScreenPath.h.
#include "ScreenPath.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class MainWindow;
class QSqlDatabase;
class QWidget;

struct ScreenTarget {
    QString name;
    QString key; // empty for a screen that takes none
};

// "name" or "name:key" as typed; an empty name when it names no screen, with the reason in *error.
ScreenTarget parseScreenTarget(const QString& text, QString* error);
// One line per screen: its name (with ":N" when it takes a manifest) and what it shows.
QStringList screenHelp();
// The steps of the way to the screen of that name (empty when there is none), for a longer way.
std::vector<Step> screenSteps(const QString& name);

// Opens the target. With `scripted`, every dialog on the way is answered by a script (nothing blocks) and
// `reached` gets the screen as soon as it is shown with its data, still open; without it the dialogs are
// real and the screen is left open for the user. `failed` gets the reason when the way is refused.
class ScreenOpener {
public:
    ScreenOpener(MainWindow& main, const QSqlDatabase& hostDb, ScreenTarget target, bool scripted);
    // A way of further steps; `key` is what a step reads as the way's key (a manifest's number).
    ScreenOpener(MainWindow& main, const QSqlDatabase& hostDb, std::vector<Step> steps, QString key, bool scripted);
    ~ScreenOpener();

    std::function<void(QWidget& screen)> reached;
    std::function<void(const QString& reason)> failed;
    // The session user's password, typed in a re-login on the way.
    QString password;

    void open();
    // The last message box or error window the script answered (its text, caption and kind), for a picture
    // of a refusal.
    std::unique_ptr<QWidget> lastMessageBox() const;
    // Its text, or empty.
    QString lastMessage() const;
    // From now on the script answers quietly (the screens closing after the picture).
    void quiet();

private:
    std::unique_ptr<ScreenPath> path_;
};
