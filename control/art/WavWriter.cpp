/*
 * Writes 16-bit mono samples as a WAVE file in memory: the RIFF header, the format chunk, then the
 * data chunk.
 */
#include "control/art/WavWriter.h"

#include "control/art/ByteWriter.h"

namespace mottlet::art {

std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    ByteWriter w;
    w.text("RIFF");
    // Counts everything after this field: three samples give 36 + 6 = 42. Two-byte samples keep
    // the data even, so the padding term is 0.
    w.u32(4 + 8 + 16 + 8 + dataBytes + (dataBytes & 1));
    w.text("WAVE");
    w.text("fmt ");
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(1);  // mono
    w.u32(rate);
    w.u32(rate * 2);
    w.u16(2);
    w.u16(16);
    w.text("data");
    w.u32(dataBytes);
    for (std::int16_t s : samples) w.u16(static_cast<std::uint16_t>(s));
    return w.take();
}

}  // namespace mottlet::art
