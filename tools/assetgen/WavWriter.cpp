/*
 * Serialises a clip as a 44-byte header followed by its samples in stored order. The put helpers
 * write the low byte first, as RIFF requires, whatever the host's byte order. encode does not
 * check the clip; write rejects an empty or malformed one before calling it.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>

#include "FileWriter.h"

namespace assetgen {

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> WavWriter::encode(const AudioClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const uint16_t channels = static_cast<uint16_t>(clip.channels);
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field, so the first 8 of the 44 header bytes are left out. One
    // second of mono at 44100 Hz gives 88200 data bytes and 88236 here.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : clip.samples) {
        float v = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
        // Goes through int16_t to keep the two's complement bits: -0.5 becomes -16384, stored as
        // 00 C0.
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v))));
    }
    return out;
}

bool WavWriter::write(const AudioClip& clip, const std::filesystem::path& file,
                      std::string* error) {
    if (clip.channels <= 0 || clip.sampleRate <= 0 || clip.samples.empty()) {
        if (error) *error = "empty sound";
        return false;
    }
    return FileWriter::write(file, encode(clip), error);
}

}  // namespace assetgen
