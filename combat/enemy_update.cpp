// The enemies' frame update: move, behaviour, hit boxes, shots, screen state
// and the bar's time limit, in that order, for every live enemy and part.
#include "combat/enemy.h"

#include "combat/stage_state.h"

namespace {

// The behaviour of each type; 11, the parts and unknown types have none
// (a part is placed by its parent).
struct BehaviourRow {
    int32_t enemyType;
    int (Enemy::*behaviour)();
};

constexpr BehaviourRow kBehaviours[] = {
    {EnemyTypeSmallFighter, &Enemy::UpdateSmallFighter},
    {EnemyTypeSpreadGunship, &Enemy::UpdateSpreadGunship},
    {EnemyTypeHomingFighter, &Enemy::UpdateHomingFighter},
    {EnemyTypeBurstCraft, &Enemy::UpdateBurstCraft},
    {EnemyTypeTriGunCraft, &Enemy::UpdateTriGunCraft},
    {EnemyTypeVolleyCraft, &Enemy::UpdateVolleyCraft},
    {EnemyTypeGroundDecoration, &Enemy::UpdateGroundDecoration},
    {EnemyTypeWreckage, &Enemy::UpdateWreckage},
    {EnemyTypeCrossingFighter, &Enemy::UpdateCrossingFighter},
    {EnemyTypeRingGunship, &Enemy::UpdateRingGunship},
    {EnemyTypeHoverFighter, &Enemy::UpdateHoverFighter},
    {EnemyTypeSpinnerCraft, &Enemy::UpdateSpinnerCraft},
    {EnemyTypeStage2Battleship, &Enemy::UpdateStage2Battleship},
    {EnemyTypePowerCarrier, &Enemy::UpdatePowerCarrier},
    {EnemyTypeBombCarrier, &Enemy::UpdateBombCarrier},
    {EnemyTypeTwinGunCraft, &Enemy::UpdateTwinGunCraft},
    {EnemyTypeSwoopFighter, &Enemy::UpdateSwoopFighter},
    {EnemyTypeHeavyTank, &Enemy::UpdateHeavyTank},
    {EnemyTypeStage3Battleship, &Enemy::UpdateStage3Battleship},
    {EnemyTypeDropInCraft, &Enemy::UpdateDropInCraft},
    {EnemyTypeBroadsideCraft, &Enemy::UpdateBroadsideCraft},
    {EnemyTypeGroundCannon, &Enemy::UpdateGroundCannon},
    {EnemyTypeStreamGunship, &Enemy::UpdateStreamGunship},
    {EnemyTypeLightTank, &Enemy::UpdateLightTank},
    {EnemyTypeStage4Battleship, &Enemy::UpdateStage4Battleship},
    {EnemyTypeMine, &Enemy::UpdateMine},
    {EnemyTypeWeavingFighter, &Enemy::UpdateWeavingFighter},
    {EnemyTypeStage5Battleship, &Enemy::UpdateStage5Battleship},
    {EnemyTypeSideSweepCraft, &Enemy::UpdateSideSweepCraft},
    {EnemyTypeRingCraft, &Enemy::UpdateRingCraft},
    {EnemyTypeFanCraft, &Enemy::UpdateFanCraft},
    {EnemyTypeMidBoss1, &Enemy::UpdateMidBoss1},
    {EnemyTypeMidBoss2, &Enemy::UpdateMidBoss2},
    {EnemyTypeMidBoss3, &Enemy::UpdateMidBoss3},
    {EnemyTypeMidBoss4, &Enemy::UpdateMidBoss4},
    {EnemyTypeMidBoss5, &Enemy::UpdateMidBoss5},
    {EnemyTypeBoss1, &Enemy::UpdateBoss1},
    {EnemyTypeBoss2, &Enemy::UpdateBoss2},
    {EnemyTypeBoss3, &Enemy::UpdateBoss3},
    {EnemyTypeBoss4, &Enemy::UpdateBoss4},
    {EnemyTypeBoss5, &Enemy::UpdateBoss5},
    {EnemyTypeBoss6, &Enemy::UpdateBoss6},
    {EnemyTypeBoss7, &Enemy::UpdateBoss7},
};

// The area an enemy counts as on screen in: the playfield's width, and from
// the top of the screen (40 pixels above the playfield) to its bottom.
constexpr double kScreenAreaLeft = 170;
constexpr double kScreenAreaRight = 470;
constexpr double kScreenAreaTop = 0;
constexpr double kScreenAreaBottom = 440;

}  // namespace

int Enemy::UpdateEnemy() {
    // Patterns know three difficulties: DOOM fires HELL's. (A difficulty
    // outside the four is held to the nearest, never used as it stands.)
    patternLevel = stageState.difficulty;
    if (patternLevel > DifficultyHell) patternLevel = DifficultyHell;
    if (patternLevel < DifficultyHeaven) patternLevel = DifficultyHeaven;
    posX += velX;
    posY += velY;
    centerX = posX + width / 2;
    centerY = posY + height / 2;
    for (const BehaviourRow& row : kBehaviours) {
        if (row.enemyType != enemyType) continue;
        (this->*row.behaviour)();
        break;
    }
    return 0;
}

int Enemy::UpdateEnemyScreenState() {
    switch (screenState) {
        case EnemyScreenStatePending: {
            // The centre must be strictly inside before shots can hurt it.
            double midX = posX + width / 2;
            double midY = posY + height / 2;
            if (midY > kScreenAreaTop && midY < kScreenAreaBottom && midX > kScreenAreaLeft &&
                midX < kScreenAreaRight)
                screenState = EnemyScreenStateOnScreen;
            // Wreckage left wholly below the field can never come on: it goes unpaid.
            else if (enemyType == EnemyTypeWreckage && posY > kScreenAreaBottom)
                KillEnemy();
            break;
        }
        case EnemyScreenStateOnScreen:
            // Gone once the whole body is outside; touching a border still counts.
            if (posY + height < kScreenAreaTop || posY > kScreenAreaBottom || posX + width < kScreenAreaLeft ||
                posX > kScreenAreaRight) {
                screenState = EnemyScreenStateExited;
                // A mid-boss that flies off leaves without items or bonus.
                if (enemyClass == EnemyClassMidBoss) timedOut = 1;
            }
            break;
        case EnemyScreenStateExited:
            KillEnemy();  // not on screen: the removal pays nothing
            break;
        default:
            break;
    }
    return 0;
}

// Each step runs only while the enemy is still there: a step that removed it
// ends its frame.
int UpdateEnemyParts() {
    for (Enemy& part : partPool) {
        if (part.active != 1) continue;
        part.UpdateEnemy();
        // Drawn inside their update, under everything DrawFrame draws later.
        if (part.active == 1) part.DrawEnemy();
        if (part.active == 1) part.UpdateEnemyHitBoxes();
        if (part.active == 1) part.CollideEnemyWithShots();
        if (part.active == 1) part.UpdateEnemyScreenState();
        if (part.active == 1) part.DrawEnemyLifeGauge();
    }
    return 0;
}

int UpdateEnemies() {
    for (Enemy& enemy : enemyPool) {
        if (enemy.active != 1) continue;
        enemy.UpdateEnemy();
        if (enemy.active == 1) enemy.UpdateEnemyHitBoxes();
        if (enemy.active == 1) enemy.CollideEnemyWithShots();
        if (enemy.active == 1) enemy.UpdateEnemyScreenState();
        if (enemy.active == 1) enemy.TickEnemyPhaseTimer();
    }
    return 0;
}
