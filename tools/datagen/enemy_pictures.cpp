/*
 * Draws every stage's machine pictures and then the final figures, combining their results so a
 * nonzero return means some step failed.
 */
#include "machine_sheets.h"
#include "pictures.h"

int GenerateEnemyPictures(const std::string& gameFolder) {
    int failed = DrawStage1Machines(gameFolder);
    // Bitwise OR does not short-circuit, so every later sheet is still drawn after an earlier
    // failure.
    failed |= DrawStage2Machines(gameFolder);
    failed |= DrawStage3Machines(gameFolder);
    failed |= DrawStage4Machines(gameFolder);
    failed |= DrawStage5Machines(gameFolder);
    failed |= DrawFinalFigures(gameFolder);
    return failed;
}
