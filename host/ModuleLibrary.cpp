#include "ModuleLibrary.h"

#include <QSqlDatabase>

#include <dlfcn.h>

ModuleLibrary::~ModuleLibrary()
{
    if (handle_) {
        try {
            unload();
        } catch (const std::exception&) {
        }
    }
}

void ModuleLibrary::load(const QString& path)
{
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

void* ModuleLibrary::symbol(const char* name) const
{
    void* s = dlsym(handle_, name);
    if (!s)
        throw ModuleError(std::string("The module has no entry point ") + name);
    return s;
}

void ModuleLibrary::check() const
{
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
    if (!handle_)
        return;
    libExit_();
    const std::string error = lastError_();
    dlclose(handle_);
    handle_ = nullptr;
    if (!error.empty())
        throw ModuleError(error);
}
