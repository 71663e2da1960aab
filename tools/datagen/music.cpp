// The game's fifteen pieces of music, each written as a standard MIDI file
// under bgm/ with the name the game plays it by.
#include <cstdio>
#include <vector>

#include "datagen.h"
#include "music_kit.h"
#include "written_files.h"

namespace {

struct MusicPiece {
    const char* file;
    std::vector<uint8_t> (*compose)();
    // Up or down in decibels, so every piece plays about as loud as the
    // others through a General MIDI SoundFont (measured with FluidR3_GM and
    // tools/sound_levels).
    double levelDb;
};

// In the order of the game's music table.
constexpr MusicPiece kMusicPieces[] = {
    {"bgm/foul authority.mid", ComposeFoulAuthority, -1.6},                     // title
    {"bgm/village of senior fisherman.mid", ComposeVillageOfSeniorFisherman, -3.1}, // difficulty select
    {"bgm/skyblue.mid", ComposeSkyblue, -8.8},                                   // stage 1
    {"bgm/rubber plant.mid", ComposeRubberPlant, -1.6},                          // stage 2
    {"bgm/religion state.mid", ComposeReligionState, -1.7},                      // stage 3
    {"bgm/powder snow(trance remix).mid", ComposePowderSnow, -11.0},             // stage 4
    {"bgm/look for the peace 2005.mid", ComposeLookForThePeace, -2.6},           // stage 5
    {"bgm/controlled society.mid", ComposeControlledSociety, -3.8},              // stage 5, second part
    {"bgm/emergency.mid", ComposeEmergency, -7.4},                               // stage bosses
    {"bgm/underground church.mid", ComposeUndergroundChurch, -3.0},              // final boss, first form
    {"bgm/lost shrine(battle mix).mid", ComposeLostShrine, -2.9},                // final boss, second form
    {"bgm/presentiment.mid", ComposePresentiment, -7.3},                         // extra boss
    {"bgm/outside of wall.mid", ComposeOutsideOfWall, 0.5},                      // ending
    {"bgm/me-sleeping.mid", ComposeMeSleeping, -3.6},                            // stage clear, once
    {"bgm/recapture(pianosolo-remix).mid", ComposeRecapture, 3.0},              // continue refused
};

} // namespace

int GenerateMusic(const std::string& gameFolder) {
    int failed = 0;
    for (const MusicPiece& piece : kMusicPieces) {
        Piece::faulty = false;
        Piece::levelDb = piece.levelDb;
        std::vector<uint8_t> bytes = piece.compose();
        if (Piece::faulty) {
            std::fprintf(stderr, "music: %s was written wrongly\n", piece.file);
            failed = 1;
        }
        failed |= WriteDataFile(gameFolder + "/" + piece.file, bytes);
    }
    return failed;
}
