/*
 * Wraps dlopen, dlsym and dlclose in an object that owns the library handle. The constructor
 * either loads the library or throws, so lookups work on a loaded handle. Addresses handed out
 * must not be used after the object is destroyed.
 */
#include "platform/net/RuntimeLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace platform::net {

RuntimeLibrary::RuntimeLibrary(const QString& fileName, const QString& folder)
{
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    path_ = QDir(dir).absoluteFilePath(fileName);
    if (!QFileInfo(path_).isFile())
        throw RuntimeLibraryError(RuntimeLibraryError::Kind::MissingFile,
                                  QStringLiteral("Biblioteca não encontrada: %1").arg(path_));
    // Clears an older error, so that the text read after a failure belongs to this load.
    dlerror();
    // An absolute path, so the loader never searches anywhere else.
    handle_ = dlopen(QFile::encodeName(path_).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // Read once and kept, because dlerror clears the message it returns.
        const char* reason = dlerror();
        throw RuntimeLibraryError(RuntimeLibraryError::Kind::LoadFailed,
                                  reason ? QString::fromLocal8Bit(reason)
                                         : QStringLiteral("Não foi possível carregar %1").arg(path_));
    }
}

RuntimeLibrary::~RuntimeLibrary()
{
    if (handle_)
        dlclose(handle_);
}

void* RuntimeLibrary::symbol(const char* name) const
{
    // Cleared first, since an error left from before would make a found symbol look missing.
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address || dlerror())
        throw RuntimeLibraryError(
            RuntimeLibraryError::Kind::MissingFunction,
            QStringLiteral("Função %1 não encontrada em %2").arg(QString::fromLatin1(name), path_));
    return address;
}

} // namespace platform::net
