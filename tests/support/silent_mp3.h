#pragma once

#include <string>

/// An MP3 file of silence. Each frame lasts 24 ms.
inline std::string silentMp3(int frames) {
    // MPEG-1 Layer III, 32 kbit/s, 48 kHz, mono.
    std::string frame("\xff\xfb\x14\xc0");
    frame.resize(96);
    std::string file;
    while (frames-- > 0) file += frame;
    return file;
}
