// Listening copies of the game's sound data: a song or an effect rendered
// through the game's own sound service (what the player hears) into a
// 44100 Hz 16-bit stereo WAV file. Links the game library.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A CMF song played once through (at most maxSeconds), with a short tail.
bool RenderSongPreview(const std::vector<uint8_t>& song, const std::string& path,
                       double maxSeconds = 300);
// A RIFF WAVE effect as the digitized channel plays it.
bool RenderEffectPreview(const std::vector<uint8_t>& effect, const std::string& path);
// Either of the two, told apart by the data's first bytes ("CTMF" or
// "RIFF"); false for anything else.
bool RenderSoundPreview(const std::vector<uint8_t>& data, const std::string& path);

// The same renders in memory, interleaved left/right.
std::vector<int16_t> RenderSong(const std::vector<uint8_t>& song, double maxSeconds,
                                bool repeat = false);
std::vector<int16_t> RenderEffect(const std::vector<uint8_t>& effect);
