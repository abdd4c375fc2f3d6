// The generated clips: playable 16-bit WAV files of sensible length and level that start and
// stop without a click, and background music that loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "GeneratedAssets.h"
#include "WavWriter.h"

namespace assetgen::testing {
namespace {

struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int16_t> samples;
};

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened to unsigned first, because a byte promotes to int and a shift by 24
    // could reach the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Parses the RIFF chunks; an empty string means the file is a well-formed PCM WAV.
std::string parseWav(const std::vector<uint8_t>& b, Wav& wav) {
    // 44 bytes are the 12-byte RIFF header, a 24-byte fmt chunk and the 8-byte data header. The
    // check also makes the fixed offsets read just below valid.
    if (b.size() < 44) return "shorter than a header";
    if (std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return "not RIFF/WAVE";
    }
    // The RIFF size leaves out its own 8 bytes of tag and length.
    if (le32(b, 4) != b.size() - 8) return "RIFF size does not match the file";
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = le32(b, at + 4);
        // Checked before the chunk is used, so that a wrong length cannot lead the data copy past
        // the buffer.
        if (at + 8 + size > b.size()) return "chunk runs past the end";
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            wav.format = le16(b, at + 8);
            wav.channels = le16(b, at + 10);
            wav.rate = static_cast<int>(le32(b, at + 12));
            uint32_t byteRate = le32(b, at + 16);
            uint16_t align = le16(b, at + 20);
            wav.bits = le16(b, at + 22);
            // One frame holds one sample per channel: 2 channels of 16 bits make 4 bytes, and at
            // 44100 Hz the byte rate must be 176400.
            if (align != wav.channels * wav.bits / 8) return "block align inconsistent";
            if (byteRate != static_cast<uint32_t>(wav.rate) * align)
                return "byte rate inconsistent";
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The samples cannot be interpreted without the format, so fmt has to come first.
            if (!haveFormat) return "data before fmt";
            wav.samples.resize(size / 2);
            std::memcpy(wav.samples.data(), b.data() + at + 8, wav.samples.size() * 2);
            return "";
        }
        // Chunks are padded to an even length that the size field leaves out: a size of 5 moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return "no data chunk";
}

// The allowed length and peak level for one clip. The name is also the file name without its
// extension, spaces included.
struct ClipCase {
    const char* name;
    double minSeconds, maxSeconds;
    double minPeakDb, maxPeakDb;
};

// Effects sit near -3 dBFS; the music is mixed quieter.
const ClipCase kClips[] = {
    {"bgm1", 20.0, 40.0, -14.0, -6.0},   {"pass the level", 0.6, 3.0, -4.0, -2.0},
    {"put", 0.05, 0.5, -4.0, -2.0},      {"reset", 0.15, 1.0, -4.0, -2.0},
    {"rotate", 0.05, 0.5, -4.0, -2.0},   {"Button", 0.02, 0.3, -4.0, -2.0},
    {"walk line", 0.3, 2.0, -4.0, -2.0},
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class SoundFiles : public ::testing::TestWithParam<ClipCase> {};

// Level relative to 16-bit full scale: 32767 gives 0 dB and half of that about -6. The small floor
// keeps the logarithm finite for a silent clip.
double db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9) / 32767.0); }

TEST_P(SoundFiles, AreCleanPcmClipsOfTheirKind) {
    const ClipCase& c = GetParam();
    const auto& assets = GeneratedAssets::get(GeneratedAssets::Kind::Sounds);
    ASSERT_TRUE(assets.ok);
    const auto file = assets.folder / "Sounds" / (std::string(c.name) + ".wav");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    Wav wav;
    std::string problem = parseWav(readFile(file), wav);
    // Has to stop the test here, since the duration below divides by the channels and the rate
    // that the parser filled in.
    ASSERT_EQ(problem, "") << file;
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_TRUE(wav.channels == 1 || wav.channels == 2);
    EXPECT_TRUE(wav.rate == 44100 || wav.rate == 22050) << wav.rate;
    ASSERT_FALSE(wav.samples.empty());

    // Samples of all channels are interleaved, so the count is divided by the channels before the
    // rate.
    double seconds = static_cast<double>(wav.samples.size()) / wav.channels / wav.rate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);

    int peak = 0;
    // Taken as an int, the lowest sample, -32768, has a magnitude that fits.
    for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767 * 0.95) << "clipped or at full scale";
    EXPECT_GE(db(peak), c.minPeakDb);
    EXPECT_LE(db(peak), c.maxPeakDb);

    // No click: the first and last samples are silent and the first and last few are quiet.
    const size_t edge = 8;
    for (size_t i = 0; i < edge; ++i) {
        // 3277 is about a tenth of full scale; the outermost samples have to stay below 328, about
        // a hundredth.
        EXPECT_LT(std::abs(wav.samples[i]), 3277) << "start, sample " << i;
        EXPECT_LT(std::abs(wav.samples[wav.samples.size() - 1 - i]), 3277) << "end, sample " << i;
    }
    EXPECT_LT(std::abs(wav.samples.front()), 328);
    EXPECT_LT(std::abs(wav.samples.back()), 328);
}

INSTANTIATE_TEST_SUITE_P(Clips, SoundFiles, ::testing::ValuesIn(kClips), [](const auto& info) {
    std::string n = info.param.name;
    // Test names may not contain spaces, so "pass the level" becomes "pass_the_level".
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

TEST(SoundFilesSet, StayWithinTheDownloadBudget) {
    const auto& assets = GeneratedAssets::get(GeneratedAssets::Kind::Sounds);
    uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets.folder / "Sounds")) {
        total += entry.file_size();
    }
    EXPECT_LT(total, 2'500'000u);
}

TEST(BackgroundMusic, LoopsWithoutASeam) {
    Wav wav;
    ASSERT_EQ(parseWav(readFile(GeneratedAssets::get(GeneratedAssets::Kind::Sounds).folder /
                                "Sounds" / "bgm1.wav"),
                       wav),
              "");
    ASSERT_GT(wav.samples.size(), 1000u);
    const auto& s = wav.samples;
    const int channels = wav.channels;
    int peak = 0, largestStep = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        // Compares each sample with the same channel one frame earlier. The first frame has no
        // predecessor, and the unsigned index would wrap around.
        if (i >= static_cast<size_t>(channels)) {
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - channels]));
        }
    }
    // The join from the last frame back to the first is as smooth as the music itself.
    for (int c = 0; c < channels; ++c) {
        // In a stereo clip, channel 1 compares s[1] with the very last sample, the same channel at
        // both ends.
        int join = std::abs(s[c] - s[s.size() - channels + c]);
        // The jump at the loop point may be at most a quarter of the largest step in the music,
        // with 64 as a lower limit for very smooth material.
        EXPECT_LE(join, std::max(largestStep / 4, 64)) << "channel " << c;
    }
    // The end is quiet by itself, so the short fade hides no note being cut off.
    const size_t tail = static_cast<size_t>(wav.rate / 50) * channels;
    int tailPeak = 0;
    for (size_t i = s.size() - tail; i < s.size(); ++i) {
        tailPeak = std::max(tailPeak, std::abs(static_cast<int>(s[i])));
    }
    // A tenth of the peak is 20 dB below the loudest moment.
    EXPECT_LT(tailPeak, peak / 10);
}

TEST(WavEncoding, ClampsOutOfRangeSamplesToFullScale) {
    AudioClip clip;
    clip.sampleRate = 8000;
    clip.channels = 2;
    clip.samples = {0.0f, 1.5f, -2.0f, 0.5f};
    Wav wav;
    ASSERT_EQ(parseWav(WavWriter::encode(clip), wav), "");
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 8000);
    // Clamping is symmetric: 1.5 becomes 32767 and -2 becomes -32767, not -32768. The in-range 0.5
    // scales to 16383.5 and comes out as 16384.
    EXPECT_EQ(wav.samples, (std::vector<int16_t>{0, 32767, -32767, 16384}));
}

}  // namespace
}  // namespace assetgen::testing
