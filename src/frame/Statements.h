#pragma once
// The statements of the frame, for the statement catalogue (its test prepares each one and checks its
// plan): every source of this folder that runs SQL lists it in a function declared here, and all() gathers
// them. A source that gets SQL adds its function here and in Statements.cpp.
#include "platform/data/StatementCatalog.h"

namespace frame::catalogue {

using platform::data::StatementList;

StatementList NotificationQueue();
StatementList TDataModule_Library();
StatementList TF_Erro();
StatementList U_TORVA_Busca();
StatementList U_TORVA_Empresa();
StatementList U_TORVA_Pesagem();
StatementList U_TORVA_SQL();
StatementList U_TORVA_Sessao();

StatementList all();

} // namespace frame::catalogue
