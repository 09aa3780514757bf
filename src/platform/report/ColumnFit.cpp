#include "platform/report/ColumnFit.h"

#include "platform/report/Report.h"
#include "platform/report/RowSource.h"
#include "platform/report/TextMeasure.h"
#include "platform/report/ValueFormat.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>

namespace platform::report {

namespace {

// Enough of the texts widest at the design size to hold the widest at any other.
constexpr int kCandidates = 8;
constexpr double kPointStep = 0.5;
// At the least size: as many lines as a text takes.
constexpr int kMostLines = 60;
// How the columns' texts may go onto further lines, from the best looking to the last resort.
constexpr int kTitlesOnOneLine = 0;
constexpr int kTitlesWrapped = 1; // at their words
constexpr int kValuesWrapped = 2; // every value at its words too (a date and its time of day)
constexpr int kWordsBroken = 3;   // a word wider than all the room its column can get goes on onto the next line

double pointSize(const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75; }

QFont scaled(const QFont& design, double k)
{
    QFont f = design;
    f.setPointSizeF(pointSize(design) * k);
    return f;
}

QStringList wordsOf(const QString& text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.split(space, Qt::SkipEmptyParts);
}

// The `kCandidates` widest of `texts` in `font`.
QStringList widestOf(const QSet<QString>& texts, const QFont& font, double upi)
{
    std::vector<std::pair<double, QString>> measured;
    measured.reserve(size_t(texts.size()));
    for (const QString& t : texts)
        measured.emplace_back(textWidth(font, t, upi), t);
    const size_t n = std::min(measured.size(), size_t(kCandidates));
    std::partial_sort(measured.begin(), measured.begin() + std::ptrdiff_t(n), measured.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList out;
    for (size_t i = 0; i < n; ++i)
        out << measured[i].second;
    return out;
}

} // namespace

ColumnFit::ColumnFit(Report& report) : report_(report) {}

void ColumnFit::keepBandHeight(Design& d)
{
    d.band = report_.bandOf(*d.item);
    if (!d.band)
        return;
    for (const BandHeight& b : bandHeights_)
        if (b.band == d.band)
            return;
    bandHeights_.push_back({d.band, d.band->height});
}

void ColumnFit::addColumn(Label& title, DataField& field, bool wraps)
{
    Column c;
    c.title = Design{&title, nullptr, title.font, title.geometry, title.wordWrap, false};
    c.field = Design{&field, nullptr, field.font, field.geometry, field.wordWrap, field.stretch};
    c.wraps = wraps;
    keepBandHeight(c.title);
    keepBandHeight(c.field);
    columns_.push_back(std::move(c));
}

void ColumnFit::addFollower(ReportItem& item, int column)
{
    Design d{&item, nullptr, item.font, item.geometry, false, false};
    keepBandHeight(d);
    columns_.at(size_t(column)).followers.push_back(d);
}

void ColumnFit::restore()
{
    for (const BandHeight& b : bandHeights_)
        b.band->height = b.height;
    const auto back = [](const Design& d) {
        d.item->font = d.font;
        d.item->geometry = d.geometry;
    };
    for (Column& c : columns_) {
        back(c.title);
        static_cast<Label*>(c.title.item)->wordWrap = c.title.wordWrap;
        back(c.field);
        auto* f = static_cast<DataField*>(c.field.item);
        f->wordWrap = c.field.wordWrap;
        f->stretch = c.field.stretch;
        for (const Design& d : c.followers)
            back(d);
    }
}

void ColumnFit::collectTexts(double scale)
{
    const double upi = unitsPerInch(report_.unit());
    std::vector<QSet<QString>> values(columns_.size());
    // Per follower: its texts, and its total when it is one.
    std::vector<std::vector<QSet<QString>>> followerTexts(columns_.size());
    std::vector<std::vector<double>> totals(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) {
        followerTexts[i].resize(columns_[i].followers.size());
        totals[i].assign(columns_[i].followers.size(), 0.0);
    }
    if (RowSource* rows = report_.source) {
        for (rows->first(); !rows->eof(); rows->next()) {
            for (size_t i = 0; i < columns_.size(); ++i) {
                const auto* f = static_cast<const DataField*>(columns_[i].field.item);
                if (!f->source)
                    values[i].insert(dataFieldText(*f, *rows));
                for (size_t j = 0; j < columns_[i].followers.size(); ++j) {
                    const ReportItem* item = columns_[i].followers[j].item;
                    if (item->kind() != ItemKind::DataField)
                        continue;
                    const auto* g = static_cast<const DataField*>(item);
                    if (g->source)
                        continue;
                    if (g->aggregate == Aggregate::None) {
                        followerTexts[i][j].insert(dataFieldText(*g, *rows));
                        continue;
                    }
                    const QVariant v = rows->value(g->field);
                    if (!v.isNull())
                        totals[i][j] += g->aggregate == Aggregate::Count ? 1.0 : v.toDouble();
                }
            }
        }
    }
    for (size_t i = 0; i < columns_.size(); ++i) {
        Column& c = columns_[i];
        c.titleText = static_cast<const Label*>(c.title.item)->caption;
        const QFont fieldFont = scaled(c.field.font, scale);
        c.widestValues = widestOf(values[i], fieldFont, upi);
        QSet<QString> words;
        for (const QString& v : values[i])
            for (const QString& w : wordsOf(v))
                words.insert(w);
        c.widestWords = widestOf(words, fieldFont, upi);
        c.followerTexts.clear();
        for (size_t j = 0; j < c.followers.size(); ++j) {
            const ReportItem* item = c.followers[j].item;
            QString text;
            if (item->kind() == ItemKind::Label) {
                text = static_cast<const Label*>(item)->caption;
            } else if (item->kind() == ItemKind::DataField) {
                const auto* g = static_cast<const DataField*>(item);
                if (g->aggregate != Aggregate::None)
                    text = totalText(*g, totals[i][j]);
                else if (const QStringList w = widestOf(followerTexts[i][j], scaled(c.followers[j].font, scale), upi);
                         !w.isEmpty())
                    text = w.first();
            }
            c.followerTexts << text;
        }
    }
}

std::vector<ColumnFit::Widths> ColumnFit::measure(double scale) const
{
    const double upi = unitsPerInch(report_.unit());
    // A little more than the text: the devices' fonts round their advances unlike the measure's.
    const auto width = [upi](const QFont& font, const QString& text) {
        return text.isEmpty() ? 0.0 : textWidth(font, text, upi) * 1.01 + upi / 100;
    };
    std::vector<Widths> out;
    out.reserve(columns_.size());
    for (const Column& c : columns_) {
        Widths w;
        const QFont titleFont = scaled(c.title.font, scale);
        w.titleLine = width(titleFont, c.titleText);
        for (const QString& word : wordsOf(c.titleText))
            w.titleWord = std::max(w.titleWord, width(titleFont, word));
        const QFont fieldFont = scaled(c.field.font, scale);
        for (const QString& v : c.widestValues)
            w.value = std::max(w.value, width(fieldFont, v));
        for (const QString& word : c.widestWords)
            w.valueWord = std::max(w.valueWord, width(fieldFont, word));
        for (size_t j = 0; j < c.followers.size(); ++j)
            w.follower = std::max(w.follower, width(scaled(c.followers[j].font, scale), c.followerTexts[j]));
        out.push_back(w);
    }
    return out;
}

bool ColumnFit::fitsIn(const Column& c, double scale, int level, int lines, double width) const
{
    const double upi = unitsPerInch(report_.unit());
    const auto linesOf = [&](const QFont& font, const QString& text) {
        return int(
            std::lround(textHeight(font, text, width, true, upi) / textHeight(font, QString(), width, false, upi)));
    };
    if (lines >= kMostLines)
        return true;
    if (c.wraps || level >= kValuesWrapped) {
        const QFont font = scaled(c.field.font, scale);
        for (const QString& v : c.widestValues)
            if (linesOf(font, v) > lines)
                return false;
    }
    // A title is printed once a page: it may take more lines than a row's values.
    return level == kTitlesOnOneLine || linesOf(scaled(c.title.font, scale), c.titleText) <= std::max(lines, maxLines);
}

std::optional<std::vector<double>> ColumnFit::wordsWithin(const std::vector<Widths>& w, double room) const
{
    // Every column as wide as its widest word, but none wider than the cap at which they fill the band:
    // only the words wider than all the room the others leave their column are broken, and the widest
    // first. A total under a column never wraps.
    const double upi = unitsPerInch(report_.unit());
    std::vector<double> fixed, wanted;
    double least = 0, most = 0;
    for (const Widths& x : w) {
        fixed.push_back(std::max(x.follower, upi / 100));
        wanted.push_back(std::max({x.titleWord, x.valueWord, fixed.back()}));
        least += fixed.back();
        most = std::max(most, wanted.back());
    }
    if (least > room)
        return std::nullopt;
    const auto capped = [&](double cap) {
        std::vector<double> out;
        for (size_t i = 0; i < w.size(); ++i)
            out.push_back(std::max(fixed[i], std::min(wanted[i], cap)));
        return out;
    };
    const auto total = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    if (total(capped(most)) <= room)
        return capped(most);
    double lo = 0, hi = most;
    for (int iteration = 0; iteration < 40; ++iteration) {
        const double mid = (lo + hi) / 2;
        (total(capped(mid)) > room ? hi : lo) = mid;
    }
    return capped(lo);
}

std::optional<std::vector<double>> ColumnFit::share(const std::vector<Widths>& w, double scale, int level, int lines,
                                                    double room) const
{
    const size_t n = w.size();
    const double upi = unitsPerInch(report_.unit());
    std::vector<double> least(n), whole(n), out(n);
    double needed = 0;
    const std::optional<std::vector<double>> broken =
        level == kWordsBroken ? wordsWithin(w, room) : std::optional<std::vector<double>>();
    if (level == kWordsBroken && !broken)
        return std::nullopt;
    for (size_t i = 0; i < n; ++i) {
        const Column& c = columns_[i];
        whole[i] = std::max({w[i].titleLine, w[i].value, w[i].follower});
        const double title = level == kTitlesOnOneLine ? w[i].titleLine : w[i].titleWord;
        const double value = !c.wraps && level < kValuesWrapped ? w[i].value : w[i].valueWord;
        least[i] = broken ? (*broken)[i] : std::max({title, value, w[i].follower, upi / 100});
        needed += least[i];
    }
    if (needed > room + 1e-9)
        return std::nullopt;
    needed = 0;
    for (size_t i = 0; i < n; ++i) {
        const Column& c = columns_[i];
        // The narrowest width within them at which the column's texts take no more lines than allowed.
        double lo = least[i], hi = whole[i];
        if (hi > lo && !fitsIn(c, scale, level, lines, lo)) {
            for (int iteration = 0; iteration < 14; ++iteration) {
                const double mid = (lo + hi) / 2;
                (fitsIn(c, scale, level, lines, mid) ? hi : lo) = mid;
            }
            out[i] = hi;
        } else {
            out[i] = lo;
        }
        needed += out[i];
        if (needed > room)
            return std::nullopt;
    }
    // The room left makes whole the columns it can, the smallest need first, and widens the rest alike;
    // with all whole it goes to the long texts, so that the columns span the band.
    double left = room - needed;
    std::vector<size_t> byNeed(n);
    std::iota(byNeed.begin(), byNeed.end(), size_t(0));
    std::sort(byNeed.begin(), byNeed.end(), [&](size_t a, size_t b) { return whole[a] - out[a] < whole[b] - out[b]; });
    for (size_t i : byNeed)
        if (const double need = whole[i] - out[i]; need > 0 && need <= left) {
            out[i] = whole[i];
            left -= need;
        }
    double needs = 0;
    for (size_t i = 0; i < n; ++i)
        needs += whole[i] - out[i];
    const auto wrapping =
        double(std::count_if(columns_.begin(), columns_.end(), [](const Column& c) { return c.wraps; }));
    for (size_t i = 0; i < n; ++i)
        if (needs > 0)
            out[i] += left * (whole[i] - out[i]) / needs;
        else if (columns_[i].wraps)
            out[i] += left / wrapping;
    return out;
}

void ColumnFit::apply(double scale, int level, const std::vector<double>& widths)
{
    const double upi = unitsPerInch(report_.unit());
    std::map<Band*, double> titleGrowth;
    double x = left;
    for (size_t i = 0; i < columns_.size(); ++i) {
        Column& c = columns_[i];
        const double w = widths[i];
        auto* title = static_cast<Label*>(c.title.item);
        title->font = scaled(c.title.font, scale);
        title->geometry = QRectF(x, c.title.geometry.top(), w, c.title.geometry.height());
        title->wordWrap = c.title.wordWrap || level > kTitlesOnOneLine;
        const double titleHeight = textHeight(title->font, title->caption, w, title->wordWrap, upi);
        double& growth = titleGrowth[c.title.band];
        growth = std::max(growth, titleHeight - c.title.geometry.height());

        auto* field = static_cast<DataField*>(c.field.item);
        field->font = scaled(c.field.font, scale);
        const double line = textHeight(field->font, QString(), w, false, upi);
        field->geometry = QRectF(x, c.field.geometry.top(), w, std::max(c.field.geometry.height(), line));
        if (c.wraps || level >= kValuesWrapped) {
            field->wordWrap = field->stretch = true;
            // One line's height where the design puts its line, so that a row grown by wrapping keeps the
            // room its design leaves below the text.
            const double spare = field->geometry.height() - line;
            if (field->alignment & Qt::AlignVCenter)
                field->geometry.adjust(0, spare / 2, 0, -spare / 2);
            else if (field->alignment & Qt::AlignBottom)
                field->geometry.adjust(0, spare, 0, 0);
            else
                field->geometry.setHeight(line);
        }
        if (c.field.band && field->geometry.bottom() > c.field.band->height)
            c.field.band->height = field->geometry.bottom();

        for (const Design& d : c.followers) {
            d.item->font = scaled(d.font, scale);
            d.item->geometry = QRectF(x, d.geometry.top(), w, d.geometry.height());
        }
        x += w + gap;
    }
    for (const auto& [band, growth] : titleGrowth) {
        if (growth <= 0)
            continue;
        for (Column& c : columns_)
            if (c.title.band == band)
                c.title.item->geometry.setHeight(c.title.geometry.height() + growth);
        if (band)
            band->height += growth;
    }
}

void ColumnFit::fit()
{
    restore();
    if (columns_.empty())
        return;
    double smallest = 1e9;
    for (const Column& c : columns_) {
        smallest = std::min({smallest, pointSize(c.title.font), pointSize(c.field.font)});
        for (const Design& d : c.followers)
            smallest = std::min(smallest, pointSize(d.font));
    }
    // The design's size, raised to the least readable one; smaller only down to that.
    const double floor = minPointSize / smallest;
    const double design = std::max(1.0, floor);
    collectTexts(design);
    const double room = report_.bandWidth() - left - gap * double(columns_.size() - 1);

    // The largest size at which the long texts take at most `maxLines` lines, as few as they can, titles
    // whole where they can; at the least size as many lines as it takes.
    for (double k = design;; k = std::max(floor, k - kPointStep / smallest)) {
        const std::vector<Widths> w = measure(k);
        const int most = k <= floor ? kMostLines : maxLines;
        for (int lines = 1; lines <= most; ++lines)
            for (int level : {kTitlesOnOneLine, kTitlesWrapped})
                if (std::optional<std::vector<double>> widths = share(w, k, level, lines, room)) {
                    apply(k, level, *widths);
                    return;
                }
        if (k <= floor)
            break;
    }
    // At the least size every value wraps at its words, in as few lines as it can (more lines never need
    // more room); only when even its words do not fit is a word wider than its column can be broken across
    // lines, never printed smaller.
    const std::vector<Widths> w = measure(floor);
    if (std::optional<std::vector<double>> widths = share(w, floor, kValuesWrapped, kMostLines, room)) {
        for (int fewest = 1, most = kMostLines; fewest < most;) {
            const int lines = (fewest + most) / 2;
            if (std::optional<std::vector<double>> fewer = share(w, floor, kValuesWrapped, lines, room)) {
                widths = std::move(fewer);
                most = lines;
            } else {
                fewest = lines + 1;
            }
        }
        apply(floor, kValuesWrapped, *widths);
        return;
    }
    if (std::optional<std::vector<double>> widths = share(w, floor, kWordsBroken, kMostLines, room)) {
        apply(floor, kWordsBroken, *widths);
        return;
    }
    // Not even that fits (the totals under the columns are wider than the band): every column its share
    // of the band, in proportion to its least.
    std::vector<double> widths;
    for (const Widths& x : w)
        widths.push_back(std::max({x.titleWord, x.valueWord, x.follower}));
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    for (double& x : widths)
        x = std::max(0.0, total > 0 ? x * room / total : room / double(widths.size()));
    apply(floor, kWordsBroken, widths);
}

} // namespace platform::report
