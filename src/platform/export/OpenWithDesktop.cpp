/*
 * Hands an existing file to the desktop and returns a Portuguese message for the first obstacle
 * met.
 */
#include "platform/export/OpenWithDesktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace platform::exporting {

QString openWithDefaultApplication(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("Arquivo não encontrado: %1").arg(path);
    // The cast gives null both without an application object and in a console-only one, where
    // openUrl has no desktop integration to use.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QStringLiteral("Não há área de trabalho para abrir o arquivo %1.").arg(path);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())))
        return QStringLiteral("Nenhum aplicativo abriu o arquivo %1.").arg(path);
    return {};
}

} // namespace platform::exporting
