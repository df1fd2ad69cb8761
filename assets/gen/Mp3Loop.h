#pragma once
// Run-on loops as MP3s that every decoder plays alike.
//
// A decoder that reads the encoder's delay and padding from LAME's tag
// (mpg123, minimp3's extended API) plays exactly the samples that were
// encoded; one that does not (dr_mp3) also plays the tag's silent frame, the
// encoder's delay and its padding: some 50 ms of silence at every pass of a
// loop. So a run-on loop is encoded three times over, with no tag and no bit
// reservoir (each frame decodes on its own), and the frames of the middle
// pass are kept: a whole number of frames that every decoder plays from the
// first to the last. What none of them can play is the first few
// milliseconds, where a decoder starts from silence; the loop is turned so
// that its quietest moment lies there.
#include <cstddef>
#include <string>
#include <vector>

namespace assetgen {

// LAME's delay from its input to a decoder's output, in samples: its own
// 576 and the decoder's 529.
constexpr size_t kLameDelay = 576 + 529;

// The loop turned so that it starts at its quietest 10 ms.
std::vector<float> startAtQuietest(const std::vector<float>& loop);

// What to give the encoder for `loop` (a whole number of frames long): three
// passes, shifted by the encoder's delay, so that the middle pass's frames
// decode to the loop from its first sample.
std::vector<float> runOnEncoderInput(const std::vector<float>& loop);

// The frames [frames, 2 * frames) of an MPEG-1 Layer III stream: the middle
// pass. Empty, with `why` set, when the stream is not such a stream or is
// too short.
std::vector<unsigned char> middlePass(const std::vector<unsigned char>& mp3, size_t frames, std::string& why);

}  // namespace assetgen
