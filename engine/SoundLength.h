#pragma once
// How long a sound file plays, told from its headers without decoding it:
// an effect is decoded whole and kept, so one that plays for minutes would
// cost its length in memory (about 10 MB a minute once decoded for the
// mixer) before anything could tell.
#include <cstdint>
#include <string>

namespace engine {

// The longest effect taken. The game's own effects play for two and a half
// seconds at most; a minute is far beyond any (music streams, unbounded).
constexpr double kMaxEffectSeconds = 60;
// Beyond this a sound file is not looked into: its length could only be
// told by reading all of it. The game's effects are a few tens of kilobytes.
constexpr uintmax_t kMaxEffectFileBytes = uintmax_t{16} << 20;
// An effect in a format whose length its headers do not tell here (neither
// WAV nor MP3) is taken when its file is no larger than this.
constexpr uintmax_t kMaxUntoldEffectBytes = uintmax_t{1} << 20;

// Seconds the sound file at `path` plays for: a WAV file's by its format and
// data chunk; an MP3 file's by its frames, counted until they pass `atMost`
// seconds (what follows is not read). A negative number for any other
// format, or a file that cannot be read.
double soundSeconds(const std::string& path, double atMost);

// False, after one warning naming `file`, when the effect at `path` would
// cost more than an effect may: it plays longer than kMaxEffectSeconds, its
// file is larger than kMaxEffectFileBytes, or its length cannot be told and
// its file is larger than kMaxUntoldEffectBytes. A file that cannot be read
// at all is left to the decoder, which says so.
bool effectWithinLimits(const std::string& path, const std::string& file);

}  // namespace engine
