#include "platform/ui/TextWidths.h"
#include <QCoreApplication>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace platform::ui {

namespace {

// Enough for the texts of many lists; dropped whole when full, so that a long session stays small.
constexpr qsizetype kMaxTexts = 20000;

using Sets = std::unordered_map<QString, std::unique_ptr<TextWidths>>;

// Fonts go with the application: the sets are dropped when it ends, not after it.
Sets*& sets()
{
    static Sets* all = nullptr;
    return all;
}

} // namespace

TextWidths& TextWidths::of(const QFont& font)
{
    Sets*& all = sets();
    if (!all) {
        all = new Sets;
        qAddPostRoutine([] {
            delete sets();
            sets() = nullptr;
        });
    }
    std::unique_ptr<TextWidths>& set = (*all)[font.key()];
    if (!set)
        set.reset(new TextWidths(font));
    return *set;
}

TextWidths::TextWidths(const QFont& font) : metrics_(font), exact_(font), widestDigit_(u'0')
{
    qreal widest = -1;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        if (const qreal w = exact_.horizontalAdvance(QChar(d)); w > widest) {
            widest = w;
            widestDigit_ = QChar(d);
        }
}

int TextWidths::advance(const QString& text)
{
    if (text.isEmpty())
        return 0;
    if (const auto it = widths_.constFind(text); it != widths_.constEnd())
        return *it;
    if (widths_.size() >= kMaxTexts)
        widths_.clear();
    const int width = int(std::ceil(exact_.horizontalAdvance(text)));
    widths_.insert(text, width);
    return width;
}

int TextWidths::shapeAdvance(const QString& text)
{
    // Written into a buffer kept between calls: a shape seen before costs no allocation.
    shape_.resize(text.size());
    const QChar* in = text.constData();
    QChar* out = shape_.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = in[i] >= u'0' && in[i] <= u'9' ? widestDigit_ : in[i];
    return advance(shape_);
}

} // namespace platform::ui
