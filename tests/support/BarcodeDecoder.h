#pragma once
// Reads the digits of an Interleaved 2 of 5 barcode back from a pixel row of its bitmap, as a
// scanner would: the widths of the bars and spaces, a start of four narrow elements and a stop
// of wide bar, narrow space, narrow bar. "" when the row holds too few elements, "bad start" or
// "bad stop" when those are wrong, "?" for a pair that is no digit.

#include "platform/reports/Barcode.h"

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

inline std::string DecodeInterleaved2of5Row(const reports::Bitmap& bitmap, int y) {
    // Narrow (N) and wide (W) elements of each digit.
    static const char* const kPatterns[] = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                            "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};
    const auto digitOf = [](const std::string& pattern) {
        for (int d = 0; d < 10; ++d) {
            if (pattern == kPatterns[d]) {
                return static_cast<char>('0' + d);
            }
        }
        return '?';
    };
    std::vector<int> runs; // alternating bar, space, bar ... from the first bar
    int x = 0;
    while (x < bitmap.width && !bitmap.Black(x, y)) {
        ++x;
    }
    int lastBar = bitmap.width - 1;
    while (lastBar >= 0 && !bitmap.Black(lastBar, y)) {
        --lastBar;
    }
    while (x <= lastBar) {
        const bool black = bitmap.Black(x, y);
        int n = 0;
        while (x <= lastBar && bitmap.Black(x, y) == black) {
            ++n;
            ++x;
        }
        runs.push_back(n);
    }
    if (runs.size() < 7) {
        return "";
    }
    const int narrow = runs[0];
    auto kind = [&](int w) { return w > 2 * narrow ? 'W' : 'N'; };
    for (int i = 0; i < 4; ++i) {
        if (kind(runs[static_cast<std::size_t>(i)]) != 'N') {
            return "bad start";
        }
    }
    const std::size_t stop = runs.size() - 3;
    if (kind(runs[stop]) != 'W' || kind(runs[stop + 1]) != 'N' || kind(runs[stop + 2]) != 'N') {
        return "bad stop";
    }
    std::string digits;
    for (std::size_t i = 4; i + 10 <= stop; i += 10) {
        std::string bars, spaces;
        for (std::size_t k = 0; k < 5; ++k) {
            bars += kind(runs[i + 2 * k]);
            spaces += kind(runs[i + 2 * k + 1]);
        }
        digits += digitOf(bars);
        digits += digitOf(spaces);
    }
    return digits;
}

// The digits a scanner reads from a deposit slip's bar-code picture as its work row stores it
// (BMP bytes); "" when the bytes hold no picture.
inline std::string DigitsOfSlipBarcode(const reports::Bytes& bmp) {
    const std::optional<reports::Bitmap> bitmap = reports::DecodeBmp(bmp);
    return bitmap ? DecodeInterleaved2of5Row(*bitmap, 10) : std::string();
}

} // namespace testsupport
