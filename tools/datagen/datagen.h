// The game-data generator: every picture, sound effect and piece of music of
// the game, made by code, the same bytes on every run.
#pragma once

#include <string>

// Each writes its files under the run folder and returns 0, or non-zero after
// printing what failed.
int GeneratePictures(const std::string& gameFolder);     // png/*.g
int GenerateSoundEffects(const std::string& gameFolder); // se/*.wav
int GenerateMusic(const std::string& gameFolder);        // bgm/*.mid
