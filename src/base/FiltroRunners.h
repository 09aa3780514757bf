#pragma once
// Installs the filter dialogs as the list screens' filter runners (done once when the module is loaded;
// tests call it themselves).
void Filtro_InstalaRunners();
