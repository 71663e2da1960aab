// The enemy picture sheets, one function per stage's machines. Each writes its
// sheets under <gameFolder>/png/ and returns 0, or non-zero after printing
// what failed.
#pragma once

#include <string>

int DrawStage1Machines(const std::string& gameFolder);  // emy0-emy5, mboss1, boss1
int DrawStage2Machines(const std::string& gameFolder);  // emy6-emy13, mboss2, boss2
int DrawStage3Machines(const std::string& gameFolder);  // emy14-emy18, mboss4, mboss4_2, boss3, boss3_2
int DrawStage4Machines(const std::string& gameFolder);  // emy19-emy23, mboss3, boss4
int DrawStage5Machines(const std::string& gameFolder);  // emy24-emy29, mboss5, mboss5_2, boss5, boss5_2
int DrawFinalFigures(const std::string& gameFolder);    // boss6, boss6_2, boss6_3, boss7, boss7_2, boss7_3
