// Where each enemy type can be hit: up to four boxes (A to D) around its
// centre, some of them only in certain phases or body forms.
#include "combat/enemy.h"

namespace {

// When a box is there. A box whose condition fails is switched off (four
// zeros), so it can never touch a shot inside the field.
enum BoxWhen : int32_t {
    BoxAlways,
    // Mirroring negates and swaps the horizontal offsets only, so HeavyTank box A at -56..-24
    // becomes 24..56 for variant 1, while its top and bottom stay -48 and 48.
    BoxMirroredByVariant,   // given for variant 0; variant 1 or more mirrors it left to right
    BoxBeforePhase2,        // phases 0 and 1
    BoxInBodyForm0,
    BoxInOtherBodyForms,
    BoxInPhase2Or3OnCore,   // relative to the core's centre, not the body's
    BoxInPhases1To4,
    BoxInPhase5BodyForm2,
};

// Box letters are slot numbers into the four-entry hitLeft, hitTop, hitRight and hitBottom arrays,
// so they must stay within 0 to 3.
constexpr int32_t A = 0, B = 1, C = 2, D = 3;

// One table row gives a type one box as offsets from an origin, plus the condition under which it
// is placed. A type may have several rows for the same box; for each box, the first row in table
// order whose condition holds is the one used.
struct HitBoxRow {
    int32_t enemyType;
    int32_t box;
    // The offsets are added to the origin as given, so left is expected below right and top below
    // bottom.
    double left, top, right, bottom;
    int32_t when;
};

// Types without a row (6, 7, 11 and any unknown value) have no box at all.
constexpr HitBoxRow kHitBoxes[] = {
    {EnemyTypeSmallFighter, A, -16, -16, 16, 16, BoxAlways},
    {EnemyTypeSpreadGunship, A, -96, -16, 96, 24, BoxAlways},
    {EnemyTypeHomingFighter, A, -12, -12, 12, 12, BoxAlways},
    {EnemyTypeBurstCraft, A, -32, -36, 32, 12, BoxAlways},
    {EnemyTypeTriGunCraft, A, -32, -24, 32, 12, BoxAlways},
    {EnemyTypeVolleyCraft, A, -40, -24, 40, 20, BoxAlways},
    {EnemyTypeVolleyCraft, B, -16, 20, 16, 44, BoxAlways},
    {EnemyTypeCrossingFighter, A, -16, -16, 16, 16, BoxAlways},
    {EnemyTypeRingGunship, A, -56, -12, 56, 64, BoxAlways},
    {EnemyTypeRingGunship, B, -32, -60, 32, -12, BoxAlways},
    {EnemyTypeHoverFighter, A, -12, -12, 12, 12, BoxAlways},
    {EnemyTypeSpinnerCraft, A, -40, 8, 40, 40, BoxAlways},
    {EnemyTypeSpinnerCraft, B, -12, -24, 12, 8, BoxAlways},
    {EnemyTypeStage2Battleship, A, -80, 8, 80, 40, BoxAlways},
    {EnemyTypeStage2Battleship, B, -48, -48, 48, 8, BoxAlways},
    {EnemyTypeStage2Battleship, C, -48, 40, 48, 72, BoxAlways},
    {EnemyTypePowerCarrier, A, -40, -24, 40, 24, BoxAlways},
    {EnemyTypeBombCarrier, A, -40, -24, 40, 24, BoxAlways},
    {EnemyTypeTwinGunCraft, A, -40, -16, 40, 16, BoxAlways},
    {EnemyTypeTwinGunCraft, B, -16, 16, 16, 32, BoxAlways},
    {EnemyTypeSwoopFighter, A, -16, -16, 16, 16, BoxAlways},
    // The tank's turrets swap sides with its variant.
    {EnemyTypeHeavyTank, A, -56, -48, -24, 48, BoxMirroredByVariant},
    {EnemyTypeHeavyTank, B, -16, -64, 16, 32, BoxMirroredByVariant},
    {EnemyTypeHeavyTank, C, 24, -80, 56, 16, BoxMirroredByVariant},
    {EnemyTypeStage3Battleship, A, -88, -48, 88, 32, BoxAlways},
    {EnemyTypeStage3Battleship, B, -12, 32, 12, 64, BoxAlways},
    {EnemyTypeDropInCraft, A, -40, -24, 40, 24, BoxAlways},
    {EnemyTypeBroadsideCraft, A, -40, -48, 40, 48, BoxAlways},
    {EnemyTypeBroadsideCraft, B, -32, 48, 32, 72, BoxAlways},
    {EnemyTypeGroundCannon, A, -24, -36, 24, 36, BoxAlways},
    {EnemyTypeStreamGunship, A, -40, -40, 40, 40, BoxAlways},
    {EnemyTypeStreamGunship, B, -64, -28, -40, 20, BoxAlways},
    {EnemyTypeStreamGunship, C, 40, -28, 64, 20, BoxAlways},
    {EnemyTypeLightTank, A, -16, -16, 16, 16, BoxAlways},
    {EnemyTypeStage4Battleship, A, -96, -40, 96, 24, BoxAlways},
    {EnemyTypeStage4Battleship, B, -40, 24, 40, 48, BoxAlways},
    {EnemyTypeMine, A, -16, -16, 16, 16, BoxAlways},
    {EnemyTypeWeavingFighter, A, -16, -16, 16, 16, BoxAlways},
    {EnemyTypeStage5Battleship, A, -80, -56, 80, 8, BoxAlways},
    {EnemyTypeSideSweepCraft, A, -56, -36, 56, -12, BoxAlways},
    {EnemyTypeSideSweepCraft, B, -12, -12, 12, 36, BoxAlways},
    {EnemyTypeRingCraft, A, -40, -24, 40, 24, BoxAlways},
    {EnemyTypeFanCraft, A, -40, -24, 40, 24, BoxAlways},

    {EnemyTypeMidBoss1, A, -48, -48, 48, 48, BoxAlways},
    {EnemyTypeMidBoss1, B, 48, -56, 96, -8, BoxAlways},
    {EnemyTypeMidBoss1, C, -96, -56, -48, -8, BoxAlways},
    {EnemyTypeMidBoss1LeftPart, A, -24, -24, 48, 8, BoxAlways},
    {EnemyTypeMidBoss1RightPart, A, -48, -24, 24, 8, BoxAlways},
    {EnemyTypeMidBoss2, A, -48, -24, 48, 24, BoxAlways},
    {EnemyTypeMidBoss2, B, -24, 24, 24, 40, BoxAlways},
    {EnemyTypeMidBoss2OrbitPart, A, -12, -12, 12, 12, BoxAlways},
    {EnemyTypeMidBoss3, A, -48, -60, 48, 36, BoxAlways},
    {EnemyTypeMidBoss3, B, -12, 36, 12, 60, BoxAlways},
    {EnemyTypeMidBoss3UpperLeftPart, A, -20, -12, -4, 12, BoxAlways},
    {EnemyTypeMidBoss3UpperLeftPart, B, -4, -8, 12, 16, BoxAlways},
    {EnemyTypeMidBoss3UpperRightPart, A, -12, -8, 4, 16, BoxAlways},
    {EnemyTypeMidBoss3UpperRightPart, B, 4, -12, 20, 12, BoxAlways},
    {EnemyTypeMidBoss3MiddleLeftPart, A, -24, -12, 0, 20, BoxAlways},
    {EnemyTypeMidBoss3MiddleLeftPart, B, 0, -20, 16, 12, BoxAlways},
    {EnemyTypeMidBoss3MiddleRightPart, A, 0, -12, 24, 20, BoxAlways},
    {EnemyTypeMidBoss3MiddleRightPart, B, -16, -20, 0, 12, BoxAlways},
    {EnemyTypeMidBoss3LowerLeftPart, A, 4, -32, 28, 8, BoxAlways},
    {EnemyTypeMidBoss3LowerRightPart, A, -28, -32, -4, 8, BoxAlways},
    // MidBoss4 loses its side pods at its break.
    {EnemyTypeMidBoss4, A, -40, -48, 40, 32, BoxAlways},
    {EnemyTypeMidBoss4, B, -12, 32, 12, 64, BoxAlways},
    {EnemyTypeMidBoss4, C, -128, -32, -80, 48, BoxBeforePhase2},
    {EnemyTypeMidBoss4, D, 80, -32, 128, 48, BoxBeforePhase2},
    {EnemyTypeMidBoss5, A, -96, -48, 80, 48, BoxAlways},
    {EnemyTypeMidBoss5, B, -132, 64, -76, 104, BoxInBodyForm0},
    {EnemyTypeMidBoss5, C, 68, 64, 124, 104, BoxInBodyForm0},

    {EnemyTypeBoss1, A, -80, -56, 80, 32, BoxAlways},
    {EnemyTypeBoss1, B, 80, -80, 128, -32, BoxInBodyForm0},
    {EnemyTypeBoss1, C, -128, -80, -80, -32, BoxInBodyForm0},
    {EnemyTypeBoss2, A, -32, -48, 32, 60, BoxAlways},
    {EnemyTypeBoss2, B, 32, -32, 144, 16, BoxAlways},
    {EnemyTypeBoss2, C, -144, -32, -32, 16, BoxAlways},
    {EnemyTypeBoss3, A, -32, -48, 32, 48, BoxAlways},
    {EnemyTypeBoss3, B, -96, -48, -32, 0, BoxAlways},
    {EnemyTypeBoss3, C, 32, -48, 96, 0, BoxAlways},
    {EnemyTypeBoss3, D, -32, -24, 32, 24, BoxInPhase2Or3OnCore},
    // Boss4's wings point down, or up once it has turned over.
    {EnemyTypeBoss4, A, -20, -48, 20, 60, BoxAlways},
    {EnemyTypeBoss4, B, 20, -44, 116, 4, BoxInBodyForm0},
    {EnemyTypeBoss4, C, -116, -44, -20, 4, BoxInBodyForm0},
    {EnemyTypeBoss4, B, 20, -4, 116, 44, BoxInOtherBodyForms},
    {EnemyTypeBoss4, C, -116, -4, -20, 44, BoxInOtherBodyForms},
    {EnemyTypeBoss5, A, -128, -64, 128, -16, BoxAlways},
    {EnemyTypeBoss5, B, -72, -16, 72, 8, BoxAlways},
    // Boss6 can be hit only while it fights, and widely only in its last form.
    {EnemyTypeBoss6, A, -64, -40, 64, -8, BoxInPhases1To4},
    {EnemyTypeBoss6, A, -120, -40, 120, -8, BoxInPhase5BodyForm2},
    {EnemyTypeBoss7, A, -96, -40, 96, -8, BoxAlways},
};

// Any condition code outside the listed cases counts as off, so a row with an unknown code ends up
// as a zeroed box unless another row for that box places it.
bool BoxIsOn(const Enemy& e, int32_t when) {
    switch (when) {
        case BoxAlways:
        case BoxMirroredByVariant: return true;
        // With phase below 2, MidBoss4's side pods C and D are placed; from phase 2 onward they
        // are zeroed.
        case BoxBeforePhase2: return e.phase < 2;
        case BoxInBodyForm0: return e.bodyForm == 0;
        case BoxInOtherBodyForms: return e.bodyForm != 0;
        // Only this condition also moves the origin to the core's centre, as the update below
        // checks.
        case BoxInPhase2Or3OnCore: return e.phase == 2 || e.phase == 3;
        case BoxInPhases1To4: return e.phase >= 1 && e.phase <= 4;
        case BoxInPhase5BodyForm2: return e.phase == 5 && e.bodyForm == 2;
        default: return false;
    }
}

}  // namespace

// Walks the whole table once per call. used records each box the type has any row for, and placed
// records each box filled in this call. A box the type has no row for is never written here, so it
// keeps whatever it held before.
int Enemy::UpdateEnemyHitBoxes() {
    bool used[4] = {};
    bool placed[4] = {};
    for (const HitBoxRow& row : kHitBoxes) {
        if (row.enemyType != enemyType) continue;
        used[row.box] = true;
        // The row still marks its box as used before it is skipped, so a box whose every row fails
        // is zeroed after the loop. Once a box is placed, later rows for it are ignored; Boss4's B
        // has one row for body form 0 and one for other forms, and those conditions never overlap.
        if (placed[row.box] || !BoxIsOn(*this, row.when)) continue;
        double left = row.left, right = row.right;
        // Only rows with the mirrored condition look at variant; variant 0 keeps the offsets as
        // written.
        if (row.when == BoxMirroredByVariant && variant > 0) {
            left = -row.right;
            right = -row.left;
        }
        // Each row starts from the body's centre, so a core-relative row moves only the one box it
        // names.
        double originX = centerX, originY = centerY;
        if (row.when == BoxInPhase2Or3OnCore) {
            originX = coreCenterX;
            originY = coreCenterY;
        }
        // For example, SmallFighter box A (-16, -16, 16, 16) on a centre of (100, 200) becomes
        // left 84, top 184, right 116, bottom 216.
        hitLeft[row.box] = originX + left;
        hitTop[row.box] = originY + row.top;
        hitRight[row.box] = originX + right;
        hitBottom[row.box] = originY + row.bottom;
        placed[row.box] = true;
    }
    // Boss6 in phase 0 has both of its A rows fail, so A is set to four zeros here. Boxes with no
    // rows at all are skipped by the used check and left untouched.
    for (int box = 0; box < 4; ++box) {
        if (!used[box] || placed[box]) continue;
        hitLeft[box] = hitTop[box] = hitRight[box] = hitBottom[box] = 0.0;
    }
    // Always returns 0.
    return 0;
}
