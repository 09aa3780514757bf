#pragma once
// Installs the grid listings as the list screens' listing runner (done once when the module is loaded;
// tests call it themselves), and the print pack's own preview that the listings are shown in.
namespace platform::report {
class Report;
}

void Listagem_InstalaRunner();

// The report in the pack's preview window, with printing (print dialog first) and saving as PDF.
void Listagem_Visualiza(platform::report::Report& report);
