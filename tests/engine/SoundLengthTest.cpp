// How long a sound file plays, told from its headers, and which effects are
// refused before they are decoded whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/Log.h"
#include "engine/SoundLength.h"

namespace fs = std::filesystem;

namespace {

// Lowest byte first, as WAV headers want it whatever the machine's own byte order: 44100 is 0xAC44
// and comes out as 44 AC 00 00.
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

// A PCM WAV file of `frames` frames whose data chunk says `declared` bytes
// (the real length unless told otherwise).
std::string wav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames, int64_t declared = -1) {
    // A frame holds one sample for each channel. Stereo 8-bit gives a block of 2 bytes, so 720000
    // frames are 1440000 bytes, which at 16000 bytes a second last 90 seconds.
    const uint32_t block = channels * bits / 8, data = frames * block;
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36, then the samples.
    put32(out, 36 + data);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * block);
    put16(out, static_cast<uint16_t>(block));
    put16(out, bits);
    out += "data";
    // The parameter has 64 bits so that 0xffffffff stays a positive claim and is not taken for the
    // -1 that means the real length. Only this field changes; the samples appended below keep
    // their true size.
    put32(out, declared < 0 ? data : static_cast<uint32_t>(declared));
    out.append(data, '\0');
    return out;
}

// MPEG-1 layer III frames of 32 kbit/s at 32 kHz: 144 bytes, 36 ms each.
std::string mp3Frames(int frames) {
    // A frame of this layer carries 1152 samples, and 1152 / 32000 is the 0.036 seconds that the
    // expected lengths are multiplied from.
    std::string frame("\xff\xfb\x18\xc4", 4);
    frame.resize(144, '\0');
    std::string out;
    for (int i = 0; i < frames; ++i) out += frame;
    return out;
}

// An ID3v2 tag of `size` bytes after its header.
std::string id3(uint32_t size) {
    std::string out = "ID3";
    out += '\x04';
    out += '\0';
    out += '\0';
    // Tag sizes use seven bits of each byte, highest part first, so the top bit stays clear. A
    // size of 300 is 2 * 128 + 44 and is written as 0, 0, 2, 44.
    for (int shift : {21, 14, 7, 0}) out += static_cast<char>((size >> shift) & 0x7f);
    out.append(size, '\0');
    return out;
}

class SoundLength : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override { dir = testing_support::scratchFolder("mygame-sounds"); }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir / name;
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path is handed to a reader.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
};

}  // namespace

TEST_F(SoundLength, IsToldFromTheHeadersOfWavAndMp3Files) {
    const struct Case {
        const char* what;
        std::string bytes;
        double seconds;  // negative: not told
    } cases[] = {
        {"WAV, mono 16-bit", wav(44100, 1, 16, 88200), 2},
        {"WAV, stereo 8-bit", wav(8000, 2, 8, 8000 * 90), 90},
        {"WAV claiming twenty minutes, cut after one second", wav(8000, 1, 8, 8000, 8000 * 1200), 1},
        {"WAV streamed, its length left open", wav(8000, 1, 8, 8000 * 3, 0xffffffffu), 3},
        {"MP3 of 56 frames", mp3Frames(56), 56 * 0.036},
        {"MP3 after an ID3 tag", id3(300) + mp3Frames(56), 56 * 0.036},
        {"MP3 with a damaged stretch", mp3Frames(20) + std::string(500, '\x33') + mp3Frames(36), 56 * 0.036},
        {"neither", std::string("OggS") + std::string(1000, '\0'), -1},
        {"too short to tell", "RI", -1},
    };
    for (const Case& c : cases) {
        // The name has no extension, so the format has to be told from the bytes. The bound of 600
        // seconds is above every expected length, so it cuts no count short.
        const double seconds = engine::soundSeconds(write("sound", c.bytes), 600);
        if (c.seconds < 0) {
            EXPECT_LT(seconds, 0) << c.what;
        } else {
            EXPECT_NEAR(seconds, c.seconds, 1e-6) << c.what;
        }
    }
}

// Counting stops once the frames pass what is asked about: a file of twenty
// minutes is not read to its end to be told too long.
TEST_F(SoundLength, CountingStopsPastTheLongestAsked) {
    // 33334 frames last 1200.024 seconds. An answer between 60 and 61 shows that counting ended
    // soon after the bound instead of giving the full length.
    const double seconds = engine::soundSeconds(write("long.mp3", mp3Frames(33334)), 60);
    EXPECT_GT(seconds, 60);
    EXPECT_LT(seconds, 61);
}

TEST_F(SoundLength, EffectsLongerOrLargerThanAnEffectMayBeAreRefusedWithOneWarning) {
    const struct Case {
        const char* file;
        std::function<void(const fs::path&)> make;
        bool taken;
    } cases[] = {
        {"tap.wav", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << wav(44100, 1, 16, 44100 / 4); },
         true},
        {"tap.mp3", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << mp3Frames(70); }, true},
        {"twenty-minutes.mp3", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << mp3Frames(33334); },
         false},
        {"twenty-minutes.wav",
         [](const fs::path& p) {
             // The header is written without samples but declares 9600000 bytes; the resize then
             // grows the file to match. The claim is therefore true, and the 1200 seconds are not
             // cut down to the bytes present.
             std::ofstream(p, std::ios::binary) << wav(8000, 1, 8, 0, 8000 * 1200);
             fs::resize_file(p, 44 + 8000 * 1200);  // silence, sparse on disk
         },
         false},
        {"a-gigabyte.wav", [](const fs::path& p) { fs::resize_file(p, uintmax_t{1} << 30); }, false},
        {"small.ogg", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "OggS" << std::string(4000, 'x'); },
         true},
        {"large.ogg",
         [](const fs::path& p) {
             std::ofstream(p, std::ios::binary) << "OggS";
             // No length is told for an OggS file, as the test of the headers shows, so size has
             // to decide: 100 MiB is refused where about 4 kB is taken.
             fs::resize_file(p, uintmax_t{100} << 20);
         },
         false},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / c.file;
        // resize_file needs an existing file, and the gigabyte case does nothing but resize.
        std::ofstream(path).close();
        c.make(path);
        std::vector<std::string> warnings;
        // The sink holds a reference to this round's vector, so it has to be taken out again
        // before the round ends.
        engine::setWarnSink([&warnings](const std::string& line) { warnings.push_back(line); });
        const bool taken = engine::effectWithinLimits(path.string(), c.file);
        engine::setWarnSink(nullptr);
        EXPECT_EQ(taken, c.taken) << c.file;
        // A refusal must give exactly one warning and an accepted effect none.
        ASSERT_EQ(warnings.size(), c.taken ? 0u : 1u) << c.file;
        for (const std::string& warning : warnings) EXPECT_NE(warning.find(c.file), std::string::npos) << warning;
    }
}
