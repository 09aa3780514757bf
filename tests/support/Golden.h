#pragma once
// Golden files: a text a test makes, compared with golden/<name> of the test's own folder. With
// GOLDEN_UPDATE=1 in the environment the file is written instead. Both sides are compared as UTF-8 text
// with "\n" line ends and without blanks at the ends of lines or of the text, so an editor's or a printer's
// padding never counts; a test that cares about line ends or padding checks them itself. A golden file
// holds no date of the run: a test that prints one sets the clock it reads or replaces the date it read.
#include <QString>

namespace testsupport {

// The text as the comparison sees it (and as an update writes it, with one final line end).
QString goldenText(const QString& text);

// Compares `text` with `folder`/`name` (or writes it, see above).
void expectGoldenIn(const QString& folder, const QString& name, const QString& text);

#ifdef TEST_GOLDEN_DIR
// The golden folder of the test executable's own folder (set by the build).
inline void expectGolden(const QString& name, const QString& text)
{
    expectGoldenIn(QStringLiteral(TEST_GOLDEN_DIR), name, text);
}
#endif

} // namespace testsupport
