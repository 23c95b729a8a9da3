// Sound clips (the voice library's WAV files): any bytes are read without a fault, and a clip that
// is taken has a shape the player can play.
#include "sound/wav.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    vardle::PcmClip clip;
    QString problem;
    if (!vardle::ParseWav(file, clip, &problem)) {
        if (problem.isEmpty() || !clip.samples.empty()) std::abort();
        return 0;
    }
    if (clip.channels < 1 || clip.channels > 2 || clip.rate < vardle::LeastClipRate || clip.rate > vardle::MostClipRate)
        std::abort();
    if (clip.samples.size() % static_cast<std::size_t>(clip.channels) != 0) std::abort();
    if (clip.samples.size() > size) std::abort();  // at most one sample per byte of the file
    return 0;
}
