#pragma once
// The bytes of an XML text as it is written: UTF-8 in one growing buffer, escaped as Qt's XML writer
// escapes it.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform::soap {

// Copies n bytes and returns the end. Names, prefixes and markup are short: fixed-size moves that may
// overlap cost less than a call to memcpy for each of them.
inline char* copyShort(char* d, const char* s, qsizetype n)
{
    const auto move = [](char* to, const char* from, auto word) {
        std::memcpy(&word, from, sizeof word);
        std::memcpy(to, &word, sizeof word);
    };
    if (n > 32) {
        std::memcpy(d, s, std::size_t(n));
    } else if (n >= 16) {
        struct Wide {
            char b[16];
        };
        move(d, s, Wide{});
        move(d + n - 16, s + n - 16, Wide{});
    } else if (n >= 8) {
        move(d, s, quint64{});
        move(d + n - 8, s + n - 8, quint64{});
    } else if (n >= 4) {
        move(d, s, quint32{});
        move(d + n - 4, s + n - 4, quint32{});
    } else if (n > 0) {
        d[0] = s[0];
        d[n / 2] = s[n / 2];
        d[n - 1] = s[n - 1];
    }
    return d + n;
}

// An XML text's bytes, UTF-8, in one buffer that grows by doubling.
class XmlBytes {
public:
    XmlBytes() { m_b.resize(8192); }

    // Room for n more bytes at the end; advance() says how many were written.
    char* room(qsizetype n)
    {
        if (m_n + n > m_b.size())
            m_b.resize(std::max(m_b.size() * 2, m_n + n));
        return m_b.data() + m_n;
    }
    void advance(char* end) { m_n = end - m_b.constData(); }
    void put(QByteArrayView s)
    {
        copyShort(room(s.size()), s.data(), s.size());
        m_n += s.size();
    }
    void put(char c)
    {
        *room(1) = c;
        ++m_n;
    }
    // UTF-16 text as UTF-8, escaped as Qt's XML writer escapes it: markup characters become references; in
    // an attribute value so do tab, line feed and carriage return. Other controls, U+FFFE and U+FFFF are
    // left out; a surrogate without its pair becomes "?", as QString::toUtf8 writes it.
    void escaped(QStringView s, bool attribute)
    {
        constexpr qsizetype kChunk = 4096; // bounds the room asked for at once
        for (qsizetype at = 0; at < s.size();) {
            qsizetype n = std::min(kChunk, s.size() - at);
            if (at + n < s.size() && QChar::isHighSurrogate(s[at + n - 1].unicode()))
                ++n; // a pair stays whole
            escapedChunk(s.sliced(at, n), attribute);
            at += n;
        }
    }
    // Text of printable ASCII without markup characters, the common case, copied in one pass; false (and
    // nothing written) for any other.
    bool plainAscii(QStringView s)
    {
        char* d = room(s.size());
        if (!copyPlain(d, s))
            return false;
        advance(d + s.size());
        return true;
    }
    // The same into room made already at `d`.
    static bool copyPlain(char* d, QStringView s)
    {
        const char16_t* p = s.utf16();
        qsizetype i = 0;
#ifdef __SSE2__
        // Eight characters at a time: any outside the plain range sends the text the long way.
        const __m128i below = _mm_set1_epi16(0x20);
        const __m128i above = _mm_set1_epi16(0x7F);
        for (; i + 8 <= s.size(); i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            __m128i bad = _mm_or_si128(_mm_cmplt_epi16(v, below), _mm_cmpgt_epi16(v, above)); // signed: >= 0x8000 too
            bad = _mm_or_si128(bad, _mm_cmpeq_epi16(v, _mm_set1_epi16('<')));
            bad = _mm_or_si128(bad, _mm_cmpeq_epi16(v, _mm_set1_epi16('>')));
            bad = _mm_or_si128(bad, _mm_cmpeq_epi16(v, _mm_set1_epi16('&')));
            bad = _mm_or_si128(bad, _mm_cmpeq_epi16(v, _mm_set1_epi16('"')));
            if (_mm_movemask_epi8(bad))
                return false;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(v, v));
        }
#endif
        for (; i < s.size(); ++i) {
            const char16_t c = p[i];
            if (c < 0x20 || c >= 0x80 || c == u'<' || c == u'>' || c == u'&' || c == u'"')
                return false;
            d[i] = char(c);
        }
        return true;
    }
    // UTF-8 (of QString::toUtf8) escaped the same way, as an attribute value.
    void escapedUtf8(QByteArrayView s)
    {
        char* d = room(s.size() * 6);
        for (qsizetype i = 0; i < s.size(); ++i) {
            const uchar c = uchar(s[i]);
            if (c >= 0x20 && c < 0x80 && c != '<' && c != '>' && c != '&' && c != '"') {
                *d++ = char(c);
            } else if (c < 0x80) {
                d = escapeAscii(d, c, true);
            } else if (c == 0xEF && i + 2 < s.size() && uchar(s[i + 1]) == 0xBF
                       && (uchar(s[i + 2]) == 0xBE || uchar(s[i + 2]) == 0xBF)) {
                i += 2; // U+FFFE, U+FFFF
            } else {
                *d++ = char(c);
            }
        }
        advance(d);
    }
    // UTF-16 text that is markup already.
    void raw(QStringView s) { put(s.toUtf8()); }
    QByteArray take()
    {
        m_b.truncate(m_n);
        return std::move(m_b);
    }

private:
    static char* escapeAscii(char* d, char16_t c, bool attribute)
    {
        const auto lit = [&d](const char* r, std::size_t n) {
            std::memcpy(d, r, n);
            d += n;
        };
        switch (c) {
        case u'<': lit("&lt;", 4); break;
        case u'>': lit("&gt;", 4); break;
        case u'&': lit("&amp;", 5); break;
        case u'"': lit("&quot;", 6); break;
        case u'\t': attribute ? lit("&#9;", 4) : void(*d++ = '\t'); break;
        case u'\n': attribute ? lit("&#10;", 5) : void(*d++ = '\n'); break;
        case u'\r': attribute ? lit("&#13;", 5) : void(*d++ = '\r'); break;
        default:
            if (c >= 0x20)
                *d++ = char(c);
            break;
        }
        return d;
    }
    void escapedChunk(QStringView s, bool attribute)
    {
        char* d = room(s.size() * 6);
        const char16_t* p = s.utf16();
        const char16_t* const end = p + s.size();
        while (p < end) {
            const char16_t c = *p++;
            if (c < 0x80) {
                if (c >= 0x20 && c != u'<' && c != u'>' && c != u'&' && c != u'"')
                    *d++ = char(c);
                else
                    d = escapeAscii(d, c, attribute);
            } else if (c < 0x800) {
                *d++ = char(0xC0 | (c >> 6));
                *d++ = char(0x80 | (c & 0x3F));
            } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
                const char32_t u = QChar::surrogateToUcs4(c, *p++);
                *d++ = char(0xF0 | (u >> 18));
                *d++ = char(0x80 | ((u >> 12) & 0x3F));
                *d++ = char(0x80 | ((u >> 6) & 0x3F));
                *d++ = char(0x80 | (u & 0x3F));
            } else if (QChar::isSurrogate(c)) {
                *d++ = '?';
            } else if (c != 0xFFFE && c != 0xFFFF) {
                *d++ = char(0xE0 | (c >> 12));
                *d++ = char(0x80 | ((c >> 6) & 0x3F));
                *d++ = char(0x80 | (c & 0x3F));
            }
        }
        advance(d);
    }

    QByteArray m_b;
    qsizetype m_n = 0;
};

} // namespace platform::soap
