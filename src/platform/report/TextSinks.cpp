/*
 * Turns a finished text job into bytes and sends them to a file or to a raw printer queue.
 * plainText and encodeEscP build the whole output in memory from the trimmed page lines, and the
 * sinks only transport it. Failures to write or print reach the caller as std::runtime_error with
 * a message for the user.
 */
#include "platform/report/TextSinks.h"

#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <stdexcept>

namespace platform::report {

namespace {
[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

constexpr char ESC = 0x1B;
constexpr char SI = 0x0F;  // condensed on
constexpr char DC2 = 0x12; // condensed off
constexpr char FF = 0x0C;

bool condensedPitch(Pitch p) { return p == Pitch::Cpi17 || p == Pitch::Cpi20; }
} // namespace

QByteArray plainText(const TextJob& job, bool formFeeds)
{
    QString out;
    for (size_t p = 0; p < job.pages.size(); ++p) {
        // Written between pages only: two pages give one form feed, with none at the end.
        if (p > 0 && formFeeds)
            out += QLatin1Char('\f');
        for (const QString& l : job.pages[p].lines()) {
            out += l;
            out += QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

void TextFileSink::deliver(const TextJob& job)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure leaves
    // the old file as it was. Write errors also make commit fail, which is why the write itself is
    // not checked.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path_, file.errorString()));
    file.write(plainText(job, formFeeds_));
    if (!file.commit())
        fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path_, file.errorString()));
}

QByteArray encodeEscP(const TextJob& job)
{
    QByteArray out;
    // Resets the printer first, so that settings left by an earlier job do not carry over.
    out += ESC;
    out += '@';
    if (job.linesPerInch == 6) {
        out += ESC;
        out += '2';
    } else if (job.linesPerInch == 8) {
        out += ESC;
        out += '0';
    } else if (job.linesPerInch > 0) {
        out += ESC;
        out += '3';
        // Spacing is given in 216ths of an inch, in whole steps: 12 lines per inch give 18, and 5
        // give 43. The clamp keeps the value within one byte and above zero.
        out += char(std::clamp(216 / job.linesPerInch, 1, 255));
    }
    // The length is counted in lines of the spacing just set, so it has to follow that command. A
    // length outside the range is not sent.
    if (job.linesPerPage >= 1 && job.linesPerPage <= 127) {
        out += ESC;
        out += 'C';
        out += char(job.linesPerPage);
    }
    out += ESC;
    // Condensed print narrows the base pitch: 17 per inch comes from 10 and 20 from 12, so the
    // base is chosen here and SI adds the rest.
    out += (job.pitch == Pitch::Cpi12 || job.pitch == Pitch::Cpi20) ? 'M' : 'P';
    const bool defaultCondensed = condensedPitch(job.pitch);
    out += defaultCondensed ? SI : DC2;

    for (const TextPage& page : job.pages) {
        // The form feed moves past the unused end of the page, so those lines need not be sent. A
        // blank page still sends its form feed.
        int last = page.lineCount();
        while (last > 0 && page.line(last).isEmpty())
            --last;
        for (int l = 1; l <= last; ++l) {
            const QString text = page.line(l);
            bool condensed = defaultCondensed;
            for (int c = 1; c <= text.size(); ++c) {
                // In a job condensed by default the attribute changes nothing. Otherwise a switch
                // is sent only where the state changes, not for each character.
                const bool want = defaultCondensed || page.attributesAt(l, c).testFlag(TextAttribute::Comp17);
                if (want != condensed) {
                    out += want ? SI : DC2;
                    condensed = want;
                }
                const QChar ch = text[c - 1];
                out += ch.unicode() < 0x100 ? char(ch.unicode()) : '?';
            }
            // Each line starts by assuming the default state, so a line that ends in the other one
            // must switch back.
            if (condensed != defaultCondensed)
                out += defaultCondensed ? SI : DC2;
            out += "\r\n";
        }
        out += FF;
    }
    return out;
}

// Blocks the caller until the print program ends, with up to 10 seconds for its start and two
// minutes for its end.
void RawPrinterSink::deliver(const TextJob& job)
{
    if (queue_.trimmed().isEmpty())
        fail(QStringLiteral("Impressora matricial não configurada."));
    QStringList args{QStringLiteral("-d"), queue_, QStringLiteral("-o"), QStringLiteral("raw")};
    if (!job.title.isEmpty())
        args << QStringLiteral("-t") << job.title;
    QProcess lp;
    lp.start(program_, args);
    if (!lp.waitForStarted(10000))
        fail(QStringLiteral("Não foi possível enviar à impressora \"%1\": %2").arg(queue_, lp.errorString()));
    lp.write(encodeEscP(job));
    // End of input tells the program that the job is complete; without it, it would go on waiting
    // for data.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(120000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        // The program's own error output is preferred; the text from QProcess serves when there is
        // none, as after a timeout.
        const QString err = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        lp.kill();
        fail(QStringLiteral("Não foi possível enviar à impressora \"%1\": %2")
                 .arg(queue_, err.isEmpty() ? lp.errorString() : err));
    }
}

} // namespace platform::report
