#pragma once
// `mygame --decode-sound FILE OUT`: decodes FILE as this build's mixer
// decodes an effect (44.1 kHz, mono, 16-bit) and writes the samples to OUT,
// raw. The sound tests measure the browser build's decoder with it, which
// is not the desktop's.

namespace platform {

// 0 on success; 1, with a line on stderr, when the file does not decode.
int decodeSound(const char* file, const char* out);

}  // namespace platform
