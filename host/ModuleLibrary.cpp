/*
 * Holds the module's entry points as function pointers, filled by load from a shared library or by
 * adopt from linked code; one of these must come before the calls. After a call, check reads the
 * module's last error text and throws it as a ModuleError.
 */
#include "ModuleLibrary.h"

#include <QSqlDatabase>

#include <dlfcn.h>

ModuleLibrary::~ModuleLibrary()
{
    // An exception leaving a destructor would end the program, so the error unload may throw is
    // dropped.
    if (isLoaded()) {
        try {
            unload();
        } catch (const std::exception&) {
        }
    }
}

void ModuleLibrary::load(const QString& path)
{
    // RTLD_NOW makes an unresolved function fail here and not at a later call.
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw ModuleError(std::string("Cannot load the module: ") + dlerror());
    dbSync_ = reinterpret_cast<decltype(dbSync_)>(symbol("DBSync"));
    libExit_ = reinterpret_cast<decltype(libExit_)>(symbol("LibExit"));
    executaRomaneio_ = reinterpret_cast<decltype(executaRomaneio_)>(symbol("executa_romaneio"));
    colmisto_ = reinterpret_cast<decltype(colmisto_)>(symbol("ex_Impressao_Frete_CTRC_Colmisto"));
    druvane_ = reinterpret_cast<decltype(druvane_)>(symbol("ex_impressao_frete_ctrc_druvane"));
    lastError_ = reinterpret_cast<decltype(lastError_)>(symbol("romaneio_last_error"));
}

void ModuleLibrary::adopt(const EntryPoints& linked)
{
    dbSync_ = linked.DBSync;
    libExit_ = linked.LibExit;
    executaRomaneio_ = linked.executa_romaneio;
    colmisto_ = linked.ex_Impressao_Frete_CTRC_Colmisto;
    druvane_ = linked.ex_impressao_frete_ctrc_druvane;
    lastError_ = linked.romaneio_last_error;
    linked_ = true;
}

void* ModuleLibrary::symbol(const char* name) const
{
    void* s = dlsym(handle_, name);
    if (!s)
        throw ModuleError(std::string("The module has no entry point ") + name);
    return s;
}

void ModuleLibrary::check() const
{
    // Null and an empty text both mean that the call went well.
    const char* error = lastError_();
    if (error && *error)
        throw ModuleError(error);
}

void ModuleLibrary::DBSync(const QSqlDatabase* hostDb)
{
    dbSync_(nullptr, const_cast<QSqlDatabase*>(hostDb), nullptr);
    check();
}

void ModuleLibrary::executa_romaneio(bool modal)
{
    executaRomaneio_(nullptr, modal);
    check();
}

void ModuleLibrary::ex_Impressao_Frete_CTRC_Colmisto(QWidget* form)
{
    colmisto_(form);
    check();
}

void ModuleLibrary::ex_impressao_frete_ctrc_druvane(QWidget* form)
{
    druvane_(form);
    check();
}

void ModuleLibrary::unload()
{
    if (!isLoaded())
        return;
    libExit_();
    // Copied before dlclose, which may take the module's text away with the library.
    const std::string error = lastError_();
    // Null for an adopted module, which has no library to close.
    if (handle_)
        dlclose(handle_);
    handle_ = nullptr;
    linked_ = false;
    // Thrown last, when the state is already cleared, so a second unload does nothing.
    if (!error.empty())
        throw ModuleError(error);
}
