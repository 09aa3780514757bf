#pragma once
// A shared library loaded at run time by absolute path, resolved by function name, unloaded when the
// object goes. The folder defaults to the application's own, where the host keeps such libraries.
#include <QString>

#include <stdexcept>

namespace platform::net {

class RuntimeLibraryError : public std::runtime_error {
public:
    enum class Kind { MissingFile, LoadFailed, MissingFunction };
    RuntimeLibraryError(Kind kind, const QString& message) : std::runtime_error(message.toStdString()), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class RuntimeLibrary {
public:
    // Loads folder/fileName (folder: QCoreApplication::applicationDirPath() when empty).
    // Throws RuntimeLibraryError: MissingFile when no such file, LoadFailed with the system's text.
    explicit RuntimeLibrary(const QString& fileName, const QString& folder = {});
    ~RuntimeLibrary();
    RuntimeLibrary(const RuntimeLibrary&) = delete;
    RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

    const QString& path() const { return path_; }

    // Throws RuntimeLibraryError (MissingFunction) when the library has no such symbol.
    void* symbol(const char* name) const;

    template <typename Function>
    Function* function(const char* name) const
    {
        return reinterpret_cast<Function*>(symbol(name));
    }

private:
    QString path_;
    void* handle_ = nullptr;
};

} // namespace platform::net
