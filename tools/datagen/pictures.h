// The two halves of the picture set.
#pragma once

#include <string>

// The ship and its shots, enemy bullets, effects, items, the HUD atlas,
// fonts, text pictures, the wall, backgrounds, title and menu pictures.
int GenerateInterfacePictures(const std::string& gameFolder);

// Every regular enemy, mid-boss, boss part and boss sheet (emy*, mboss*, boss*).
int GenerateEnemyPictures(const std::string& gameFolder);
