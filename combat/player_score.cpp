// Score, extends, the item chain and the HELL bullet bonuses. Only the score itself is built yet.
#include "combat/player.h"

#include <cstdint>

// The one way points reach the score. The score display caps it every frame;
// the sum is kept inside 32 bits so no payout can wrap it.
int Player::AddPlayerScore(int32_t points) {
    int64_t sum = static_cast<int64_t>(score) + points;
    if (sum > INT32_MAX) sum = INT32_MAX;
    if (sum < INT32_MIN) sum = INT32_MIN;
    score = static_cast<int32_t>(sum);
    return 0;
}

int Player::AwardPlayerExtends() { return 0; }
int Player::AddPlayerChain() { return 0; }
int Player::UpdatePlayerChain() { return 0; }
int Player::UpdatePlayerBulletBonus() { return 0; }
// With nothing paid yet, the payout reports itself done so the stage clear moves on.
int Player::PayPlayerLivesBonus() { return 1; }
int Player::GetPlayerAutoGuard() { return 0; }
