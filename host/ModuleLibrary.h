#pragma once
// The module, loaded with dlopen from the host's own folder, and its entry points. Each call reports an
// error of the module (its romaneio_last_error text) by throwing ModuleError.
#include <QString>

#include <stdexcept>

class QSqlDatabase;
class QWidget;

class ModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ModuleLibrary {
public:
    // The entry points by their C signatures.
    struct EntryPoints {
        void (*DBSync)(void*, void*, void*);
        void (*LibExit)();
        void (*executa_romaneio)(void*, bool);
        void (*ex_Impressao_Frete_CTRC_Colmisto)(void*);
        void (*ex_impressao_frete_ctrc_druvane)(void*);
        const char* (*romaneio_last_error)();
    };

    ModuleLibrary() = default;
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    void load(const QString& path);
    // The module linked into the program itself (a tool that builds with the module's code): its entry
    // points are called as the loaded library's are, and unload() calls LibExit.
    void adopt(const EntryPoints& linked);
    bool isLoaded() const { return handle_ != nullptr || linked_; }

    void DBSync(const QSqlDatabase* hostDb);
    void executa_romaneio(bool modal);
    void ex_Impressao_Frete_CTRC_Colmisto(QWidget* form);
    void ex_impressao_frete_ctrc_druvane(QWidget* form);
    // LibExit, then unloads the library.
    void unload();

private:
    void* symbol(const char* name) const;
    void check() const;

    void* handle_ = nullptr;
    bool linked_ = false;
    void (*dbSync_)(void*, void*, void*) = nullptr;
    void (*libExit_)() = nullptr;
    void (*executaRomaneio_)(void*, bool) = nullptr;
    void (*colmisto_)(void*) = nullptr;
    void (*druvane_)(void*) = nullptr;
    const char* (*lastError_)() = nullptr;
};
