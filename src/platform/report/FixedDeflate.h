#pragma once
// zlib streams in deflate's fixed codes, written without zlib's trees and search: for the small streams
// that differ from file to file, where setting zlib to work costs more than the few bytes it would save.
#include <QByteArray>
#include <QByteArrayView>

namespace platform::report::pdf {

// `unit` written `count` times over (the rows of a bar code are all alike): the unit, then copies of it.
// The unit is at most 32 KB, and a unit written more than once at least 3 bytes in all.
QByteArray deflateRepeated(QByteArrayView unit, qsizetype count);

// Any bytes, each repeat found at its first look-up: a few times quicker than zlib's fastest level, for
// a stream somewhat larger.
QByteArray deflateQuick(QByteArrayView data);

// The Adler-32 sum that ends a zlib stream, as zlib's adler32 gives it.
quint32 adler32Of(QByteArrayView data);

} // namespace platform::report::pdf
