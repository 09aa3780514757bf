#pragma once
// The module's entry points as the host calls them: plain C functions, exported by libromaneio.so. A
// program that links the module's code itself (the screen gallery) calls them directly.
#include <QtGlobal>

extern "C" {

Q_DECL_EXPORT void DBSync(void*, void* hostDb, void*);
Q_DECL_EXPORT void LibExit();
Q_DECL_EXPORT void executa_romaneio(void*, bool modal);
Q_DECL_EXPORT void ex_Impressao_Frete_CTRC_Colmisto(void* form);
Q_DECL_EXPORT void ex_impressao_frete_ctrc_druvane(void* form);
Q_DECL_EXPORT const char* romaneio_last_error();
}
