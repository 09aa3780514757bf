#pragma once
// The statements of the base screens, for the statement catalogue (its test prepares each one and checks
// its plan): every source of this folder that runs SQL lists it in a function declared here, and all()
// gathers them; the frames that wrap a caller's statement are listed around a sample one. A source that
// gets SQL adds its function here and in Statements.cpp.
#include "platform/data/StatementCatalog.h"

namespace base::catalogue {

using platform::data::StatementList;

// The statement the frames are listed around.
inline const char* const kAmostra = "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM TORVA_FIS.EMPRESA";

StatementList Direitos();
StatementList OrdenacaoSql();
StatementList PesquisaSql();
StatementList TF_EntryGrid2();
StatementList TF_EntryGrid5();
StatementList TF_FiltroGlobal();
StatementList TF_Login_Confirmacao();
StatementList TF_ProcessarContabilizacaoInconsistencia();
StatementList U_TORVA_Controles();

StatementList all();

} // namespace base::catalogue
