#pragma once
// Where a finished text job goes: a plain-text file, a raw printer queue (ESC/P), or memory.
#include "platform/report/TextPage.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace platform::report {

class TextJobSink {
public:
    virtual ~TextJobSink() = default;
    virtual void deliver(const TextJob& job) = 0;
};

// Every page as exactly its number of lines (trailing blanks cut), "\n" after each line, in UTF-8;
// with `formFeeds` a form feed starts every page after the first. Replaces the file.
class TextFileSink : public TextJobSink {
public:
    explicit TextFileSink(QString path, bool formFeeds = false) : path_(std::move(path)), formFeeds_(formFeeds) {}
    void deliver(const TextJob& job) override;

private:
    QString path_;
    bool formFeeds_;
};

// The job as Epson ESC/P bytes through `lp -d QUEUE -o raw` (arguments passed as a list, no shell).
class RawPrinterSink : public TextJobSink {
public:
    explicit RawPrinterSink(QString queue, QString program = QStringLiteral("lp"))
        : queue_(std::move(queue)), program_(std::move(program))
    {}
    void deliver(const TextJob& job) override;

private:
    QString queue_;
    QString program_;
};

// Keeps the delivered jobs: tests and the preview.
class MemoryTextSink : public TextJobSink {
public:
    void deliver(const TextJob& job) override { jobs.push_back(job); }
    std::vector<TextJob> jobs;
};

// Hands the job to a function: the screen's preview, from which the user prints.
class CallbackTextSink : public TextJobSink {
public:
    explicit CallbackTextSink(std::function<void(const TextJob&)> fn) : fn_(std::move(fn)) {}
    void deliver(const TextJob& job) override { fn_(job); }

private:
    std::function<void(const TextJob&)> fn_;
};

QByteArray plainText(const TextJob& job, bool formFeeds = false);

// Initialise, line spacing, page length and pitch; per line the compressed cells switched with SI/DC2;
// CR LF after each line and a form feed after each page (its trailing empty lines left out).
QByteArray encodeEscP(const TextJob& job);

} // namespace platform::report
