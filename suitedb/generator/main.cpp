// suitedb-demo: makes a large demo database folder that the host opens with --db.
//   suitedb-demo [--years N | --days N] [--seed N] DIR
#include "suitedb/generator/Generator.h"
#include "suitedb/suitedb.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The usage, on stderr after a wrong argument (exit code 2) or on stdout for --help (0).
int usage(bool asked = false)
{
    std::fprintf(asked ? stdout : stderr,
                 "usage: suitedb-demo [--years N | --days N] [--seed N] DIR\n"
                 "Makes in DIR (new, or without a database) the demo database with N years (default 3) or N days\n"
                 "of a meat packer's manifests, orders, invoices and receivables up to today; the same seed and\n"
                 "size make the same rows. Open the host on it with: quillora-host --db DIR\n");
    return asked ? 0 : 2;
}

// Accepts a text only if strtoll consumed all of it: "12x" stops at the x, an empty text leaves
// end at its start, and "-5" fails the sign test. out is written even when the answer is false.
bool number(const char* text, long long& out)
{
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text && out >= 0;
}

// Day 0 is 1899-12-30 and the cast drops the time of day, so 2.75 gives 1900-01-01.
QString date(double day) { return QDate(1899, 12, 30).addDays(qint64(day)).toString(Qt::ISODate); }

// Adds up the files directly in the folder; the iterator is not told to enter subfolders.
qint64 folderBytes(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    suitedb::generator::Options options;
    QString folder;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h"))
            return usage(true);
        long long n = 0;
        // False for an option in last place, so a trailing "--years" matches no branch below and
        // ends in usage().
        const bool valued =
            i + 1 < argc && (!std::strcmp(a, "--years") || !std::strcmp(a, "--days") || !std::strcmp(a, "--seed"));
        if (valued && !number(argv[i + 1], n)) {
            std::fprintf(stderr, "suitedb-demo: %s needs a whole number, not \"%s\"\n", a, argv[i + 1]);
            return 2;
        }
        // A year is 365 days, leap days ignored: 3 gives 1095. A number outside the range falls
        // through to usage(), as the argument starts with a dash. Both options set days, so the
        // later one wins.
        if (valued && !std::strcmp(a, "--years") && n >= 1 && n <= 20)
            options.days = int(n) * 365;
        else if (valued && !std::strcmp(a, "--days") && n >= 1 && n <= 20 * 365)
            options.days = int(n);
        else if (valued && !std::strcmp(a, "--seed"))
            options.seed = std::uint64_t(n);
        else if (a[0] != '-' && folder.isEmpty()) {
            folder = QString::fromLocal8Bit(a);
            // Skips the increment at the end of the loop, which steps over an option's value; a
            // directory has none. A second directory finds folder already set and ends in usage().
            continue;
        } else
            return usage();
        ++i;
    }
    if (folder.isEmpty())
        return usage();

    // Progress is drawn only on a terminal, so a redirected stderr gets no carriage returns.
    const bool terminal = isatty(fileno(stderr));
    QElapsedTimer timer;
    timer.start();
    try {
        const auto counts = suitedb::generator::generate(folder, options, [&](double done) {
            if (terminal)
                std::fprintf(stderr, "\r%3d%%", int(done * 100));
        });
        // Blanks the four characters of "100%" and returns to the start of the line.
        if (terminal)
            std::fprintf(stderr, "\r    \r");
        std::printf("Demo database in %s: %d days of history (%d working days, %s to %s), seed %llu\n",
                    qPrintable(QDir(folder).absolutePath()), options.days, counts.workingDays,
                    qPrintable(date(counts.firstDay)), qPrintable(date(counts.today)),
                    static_cast<unsigned long long>(options.seed));
        for (const auto& [table, rows] : counts.rows)
            std::printf("  %-40s %12lld\n", qPrintable(table), static_cast<long long>(rows));
        // Measured after generate() has returned; GB here means 1e9 bytes, and elapsed() is in
        // milliseconds.
        std::printf("%.2f GB in %.1f s; open the host on it with --db %s\n", folderBytes(folder) / 1e9,
                    timer.elapsed() / 1000.0, qPrintable(QDir(folder).absolutePath()));
    } catch (const std::exception& e) {
        // The progress text has no line end, so the message would otherwise follow it on the same
        // line.
        if (terminal)
            std::fprintf(stderr, "\n");
        std::fprintf(stderr, "%s\n", e.what());
        // 1 tells a failed run from wrong arguments, which give 2.
        return 1;
    }
    return 0;
}
