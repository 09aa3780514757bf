#include "platform/ui/Headless.h"

#include <QDir>
#include <QTemporaryFile>

namespace platform::ui {

namespace {

constexpr char kLaptop[] = R"({"windowFrameMargins": true,
 "screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

} // namespace

QByteArray offscreenLaptop()
{
    // The platform reads its file when the application starts; the file lives as long as the process.
    static QTemporaryFile* file = [] {
        auto* f = new QTemporaryFile(QDir::temp().filePath(QStringLiteral("offscreen-XXXXXX.json")));
        if (f->open()) {
            f->write(kLaptop);
            f->flush();
        }
        return f;
    }();
    if (file->fileName().isEmpty())
        return QByteArrayLiteral("offscreen");
    return QByteArrayLiteral("offscreen:configfile=") + QFile::encodeName(file->fileName());
}

} // namespace platform::ui
