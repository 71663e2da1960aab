// Shows one enemy of every type in a grid, drawn by the game's own DrawEnemy
// from the pictures the game loads, in a real window to look at and take
// screenshots of. Run it in the run folder (it loads png/ from there):
//   enemy_gallery PAGE [seconds]
// Pages: 1 small enemies and mid-boss parts, 2 and 3 large enemies,
// 4 to 6 mid-bosses and bosses. Each cell is labelled with its type number.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "combat/boss_gauge.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "combat/stage_state.h"
#include "platform/platform.h"
#include "runtime/assets.h"
#include "runtime/draw_helpers.h"

namespace {

struct Page {
    int columns, rows;
    std::vector<int32_t> types;
};

const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = {
        {7, 4,
         {0, 2, 3, 4, 5, 6, 7, 8, 10, 14, 15, 17, 20, 22, 24, 26, 27, 101, 102, 111, 121, 122, 123, 124, 125, 126}},
        {4, 2, {1, 9, 12, 13, 16, 18, 19, 21}},
        {3, 2, {23, 25, 28, 29, 30, 31}},
        {2, 2, {100, 110, 120, 130}},
        {2, 2, {140, 200, 210, 220}},
        {2, 2, {230, 240, 250, 260}},
    };
    return pages;
}

bool IsPart(int32_t type) { return type == 101 || type == 102 || type == 111 || (type >= 121 && type <= 126); }

// Puts the drawing states that the behaviours would set where the pictures
// show: the mid-boss that fades in, the final forms with their strips,
// shield and gun points.
void ShowOff(Enemy& e) {
    switch (e.enemyType) {
        case EnemyTypeMidBoss5: e.alpha = 255; break;
        case EnemyTypeBoss3:
            e.coreCenterX = e.centerX;
            e.coreCenterY = e.centerY + 8;
            break;
        case EnemyTypeBoss6:
            e.visualState = 2;
            e.bodyForm = 2;
            break;
        case EnemyTypeBoss7:
            e.visualState = 2;
            e.alpha = 155;
            e.bodyForm = 1;
            e.shielded = 1;
            e.orbitVisible = 1;
            for (int i = 0; i < 18; ++i) {
                e.gunX[i] = e.centerX + 90 * std::cos(i * 20 * 0.017453293005625408);
                e.gunY[i] = e.centerY + 60 * std::sin(i * 20 * 0.017453293005625408);
            }
            break;
        default: break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int page = argc > 1 ? std::atoi(argv[1]) : 1;
    double seconds = argc > 2 ? std::atof(argv[2]) : 5.0;
    if (page < 1 || page > static_cast<int>(Pages().size())) {
        std::fprintf(stderr, "usage: %s PAGE(1..%zu) [seconds]\n", argv[0], Pages().size());
        return 2;
    }
    ChangeWindowMode(1);
    SetWindowTitle("Tarn's Hollow enemies");
    if (InitLibrary() != 0) return 1;
    SetScreenMode(640, 480, 16, 60);
    SetDrawTarget(-2);
    LoadImages();
    ResetGame();
    stageState.difficulty = DifficultyOriginal;
    // The player below the middle, so the fighters that aim turn toward it.
    player.centerX = 320;
    player.centerY = 470;

    const Page& p = Pages()[page - 1];
    double cellWidth = 640.0 / p.columns, cellHeight = 480.0 / p.rows;
    // The records shown, kept here: there are more part types than partPool
    // has slots, so each part is spawned, copied out and its slot freed.
    std::vector<Enemy> shown;
    shown.reserve(p.types.size());
    for (size_t i = 0; i < p.types.size(); ++i) {
        int32_t type = p.types[i];
        // Cell centres in playfield coordinates, as spawns take them.
        double x = cellWidth * (i % p.columns + 0.5) - kPlayfieldLeft;
        double y = cellHeight * (i / p.columns + 0.5) - kPlayfieldTop;
        Enemy* e = nullptr;
        if (IsPart(type)) {
            SpawnEnemyPart(x, y, type, 0, 0, 0);
            e = &partPool[0];
        } else {
            int slot = SpawnEnemy(x, y, type, 0);
            if (slot >= 0) e = &enemyPool[slot];
        }
        if (!e || e->active != 1) continue;
        e->UpdateEnemy();  // behaviours are still: this only works out the centre
        ShowOff(*e);
        shown.push_back(*e);
        e->ResetEnemy();
    }
    bossGauge.active = 0;

    unsigned backdrop = MakeColor(54, 60, 76), grid = MakeColor(80, 88, 108);
    int start = GetMilliseconds(0);
    while (PumpMessages() == 0) {
        ClearDrawTarget();
        DrawRectangle(0, 0, 640, 480, backdrop, 1);
        for (int c = 1; c < p.columns; ++c)
            DrawRectangle(static_cast<int>(c * cellWidth), 0, static_cast<int>(c * cellWidth) + 1, 480, grid, 1);
        for (int r = 1; r < p.rows; ++r)
            DrawRectangle(0, static_cast<int>(r * cellHeight), 640, static_cast<int>(r * cellHeight) + 1, grid, 1);
        for (Enemy& e : shown) e.DrawEnemy();
        for (size_t i = 0; i < p.types.size(); ++i) {
            char label[8];
            std::snprintf(label, sizeof label, "%d", p.types[i]);
            int x = static_cast<int>(cellWidth * (i % p.columns)) + 4 - kPlayfieldLeft;
            int y = static_cast<int>(cellHeight * (i / p.columns)) + 4 - kPlayfieldTop;
            DrawBitmapText(label, x, y, 255, 1, BitmapFontText);
        }
        PresentBackBuffer();
        WaitMilliseconds(17);
        if (GetMilliseconds(0) - start > seconds * 1000) break;
    }
    ShutDownLibrary();
    return 0;
}
