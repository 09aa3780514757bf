#pragma once
// The user's settings (Qt's own among them: QtProject.conf, where the file dialog keeps its column widths) in a
// temporary folder of the test's own while it lives, so that a test neither reads what the running user's
// dialogs left nor writes into their home.
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace screentest {

class UserSettingsFolder {
public:
    UserSettingsFolder()
    {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, folder_.path());
    }
    ~UserSettingsFolder()
    {
        const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, user);
    }
    UserSettingsFolder(const UserSettingsFolder&) = delete;
    UserSettingsFolder& operator=(const UserSettingsFolder&) = delete;

    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

} // namespace screentest
