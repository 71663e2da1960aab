/*
 * Generates the whole picture set, interface then enemies; non-zero on any failure.
 */
#include "datagen.h"
#include "pictures.h"

int GeneratePictures(const std::string& gameFolder) {
    int failed = GenerateInterfacePictures(gameFolder);
    // OR keeps an earlier failure, and the enemy pictures are still made.
    failed |= GenerateEnemyPictures(gameFolder);
    return failed;
}
