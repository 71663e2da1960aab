// The game's fifteen pieces of music, each written as a standard MIDI file
// under bgm/ with the name the game plays it by.
#include <cstdio>
#include <vector>

#include "datagen.h"
#include "music_kit.h"

namespace {

struct MusicPiece {
    const char* file;
    std::vector<uint8_t> (*compose)();
};

// In the order of the game's music table.
constexpr MusicPiece kMusicPieces[] = {
    {"bgm/foul authority.mid", ComposeFoulAuthority},                     // title
    {"bgm/village of senior fisherman.mid", ComposeVillageOfSeniorFisherman}, // difficulty select
    {"bgm/skyblue.mid", ComposeSkyblue},                                   // stage 1
    {"bgm/rubber plant.mid", ComposeRubberPlant},                          // stage 2
    {"bgm/religion state.mid", ComposeReligionState},                      // stage 3
    {"bgm/powder snow(trance remix).mid", ComposePowderSnow},              // stage 4
    {"bgm/look for the peace 2005.mid", ComposeLookForThePeace},           // stage 5
    {"bgm/controlled society.mid", ComposeControlledSociety},              // stage 5, second part
    {"bgm/emergency.mid", ComposeEmergency},                               // stage bosses
    {"bgm/underground church.mid", ComposeUndergroundChurch},              // final boss, first form
    {"bgm/lost shrine(battle mix).mid", ComposeLostShrine},                // final boss, second form
    {"bgm/presentiment.mid", ComposePresentiment},                         // extra boss
    {"bgm/outside of wall.mid", ComposeOutsideOfWall},                     // ending
    {"bgm/me-sleeping.mid", ComposeMeSleeping},                            // stage clear, once
    {"bgm/recapture(pianosolo-remix).mid", ComposeRecapture},              // continue refused
};

} // namespace

int GenerateMusic(const std::string& gameFolder) {
    int failed = 0;
    for (const MusicPiece& piece : kMusicPieces) {
        Piece::faulty = false;
        std::vector<uint8_t> bytes = piece.compose();
        if (Piece::faulty) {
            std::fprintf(stderr, "music: %s was written wrongly\n", piece.file);
            failed = 1;
        }
        std::string path = gameFolder + "/" + piece.file;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
            std::fprintf(stderr, "music: cannot write %s\n", path.c_str());
            failed = 1;
        }
        if (out) std::fclose(out);
    }
    return failed;
}
