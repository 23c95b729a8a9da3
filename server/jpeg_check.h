#pragma once
// Whether uploaded bytes are one whole JPEG picture. Qt's reader fills in what a truncated or
// damaged file lacks, so the check decodes with libjpeg itself and takes any complaint, even one
// libjpeg only warns about, as a refusal.
#include <QByteArray>

namespace vardle::server {

// True when `bytes` decode with libjpeg into a picture of exactly `width` x `height`, every
// scanline read, and without a single error or warning (premature end of data, corrupt data, ...).
bool IsWholeJpeg(const QByteArray& bytes, int width, int height);

}  // namespace vardle::server
