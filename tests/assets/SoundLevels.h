#pragma once
// Levels of decoded sounds, as the sound tests measure them.
#include <algorithm>
#include <cmath>
#include <vector>

namespace soundlevels {

constexpr int kRate = 44100;

// Levels in dB relative to full scale, over windows of `win` seconds every `hop`.
inline std::vector<double> windowLevels(const std::vector<float>& s, double win, double hop) {
    const size_t w = static_cast<size_t>(win * kRate), h = static_cast<size_t>(hop * kRate);
    std::vector<double> out;
    for (size_t at = 0; at + w <= s.size(); at += h) {
        double sum = 0;
        for (size_t i = at; i < at + w; ++i) sum += double(s[i]) * s[i];
        out.push_back(10 * std::log10(sum / w + 1e-12));
    }
    return out;
}

// Loudness while the sound sounds: the mean power of the 50 ms windows that
// come within 20 dB of the loudest one, so silences and tails do not count.
inline double loudness(const std::vector<float>& s) {
    const std::vector<double> lv = windowLevels(s, 0.05, 0.025);
    if (lv.empty()) return -120;
    const double loudest = *std::max_element(lv.begin(), lv.end());
    double power = 0;
    int n = 0;
    for (double l : lv)
        if (l >= loudest - 20) power += std::pow(10.0, l / 10), ++n;
    return 10 * std::log10(power / n);
}

}  // namespace soundlevels
