#pragma once
// The four search dialogs' part of the module's start-up and exit: created into their globals in this order
// (F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report), freed in the same
// order with each global cleared before its object goes.
void Pesquisa_CriaGlobais();
void Pesquisa_LiberaGlobais();

// Hands the two to the frame's start-up and LibExit (done once when the module is loaded; tests call it
// themselves). A module already started gets its dialogs at once.
void Pesquisa_RegistraGlobais();
