#pragma once
// A PDF output for forms written over and over with other values (one file per document): what the
// files written before drew the same, the form's fixed texts, rules and pictures and the fonts and
// images they use, is taken from bytes kept from them, and only what differs is drawn for the file.
#include <QString>

class QFileDevice;

namespace platform::report {

class Report;

// Writes every page to a PDF file as writePdf does, replacing it. Throws std::runtime_error when it
// cannot be written.
void writeFormPdf(Report& report, const QString& path);
// The same into a file open for writing, from where it stands.
void writeFormPdf(Report& report, QFileDevice& out);

} // namespace platform::report
