// Every picture handle the game draws with, cut once at start from the
// sheets under png/. Drawing code picks handles out of these tables by index;
// 0 is an entry never filled, -1 a picture that failed to load.
#pragma once

#include <cstdint>

#include "runtime/draw_helpers.h"  // the glyph tables and wallImage

// Whole pictures: the sheets the colour-dependent tables are cut from, and
// the game-over picture, drawn whole.
extern int32_t playerSheets[5];  // by PlayerColor
extern int32_t bulletSheets[4];  // by BulletColor
extern int32_t gameOverImage;

// Cut again from the sheet of the chosen colour (CutPlayerFrames).
extern int32_t playerImages[52];  // 13 bank columns x 4 rows, row by row
extern int32_t playerRespawnImage;
extern int32_t playerBombPoseImages[4];

// Cut again from the sheet of the chosen colour (CutEnemyBulletFrames).
extern int32_t bulletKind0Images[4];
extern int32_t bulletKind1Images[4];
extern int32_t bulletKind2Images[8];
extern int32_t bulletKind3Images[8];
extern int32_t bulletKind4Images[4];
extern int32_t bulletKind5Images[4];
extern int32_t bulletKind6Images[4];
extern int32_t bulletKind7Images[8];
extern int32_t bulletKind8Images[4];
extern int32_t bulletKind9Images[8];
extern int32_t bulletKind10Images[8];
extern int32_t bulletKind11Images[8];  // never filled
extern int32_t bulletKind12Images[8];  // never filled

// png/mybullet.g
extern int32_t formationShotImages[4];
extern int32_t optionShotImages[4];
extern int32_t missileImages[4];
extern int32_t burstShotImages[4];
extern int32_t traceShotImages[4];

// png/stage1_back.g
extern int32_t stage1BackImage;

// png/etc.g
extern int32_t groundDecorationImages[2];
extern int32_t wreckageImages[2];
extern int32_t bombIconImage;
extern int32_t lifeIconImage;
extern int32_t bossGaugeBarImage;
extern int32_t bossGaugeMarkImage;
extern int32_t bossGaugeFillImages[16];
extern int32_t spareGaugeCapImages[2];
extern int32_t spareGaugeColumnImage;
extern int32_t spareGaugeTipImage;
extern int32_t spareGaugeFillImages[16];
extern int32_t menuCursorImage;
extern int32_t bannerPlateImage;
extern int32_t modeCursorImage;
extern int32_t modeSelectFigureImages[2];
extern int32_t chainGaugeColumnImage;
extern int32_t chainGaugeFrameImage;
extern int32_t chainLabelImage;
extern int32_t hellCountLabelImage;
extern int32_t chainBonusLabelImage;
extern int32_t weaponIconImages[2];
extern int32_t guardPopupImage;
extern int32_t listCursorImage;

// png/mahojin.g, png/shield.g, png/stage2_back.g, png/stage_font.g, png/explo0.g
extern int32_t magicCircleImages[32];
extern int32_t shieldImages[9];
extern int32_t stage2BackImage;
extern int32_t stageTitleImage;
extern int32_t explo0Images[12];

// png/effect.g
extern int32_t muzzleFlashImages[2];
extern int32_t optionImages[4];
extern int32_t boss6OrbImages[4];
extern int32_t boss7OrbImages[4];
extern int32_t hitFlashImages[14];
extern int32_t smallSparkImages[4];
extern int32_t missileHitImages[8];
extern int32_t playerDebrisImage;
extern int32_t spareEffectImage;
extern int32_t explosionPuffImages[6];
extern int32_t smallSparkAltImages[4];

// png/explo1.g, png/sh_break.g, png/eb_effect.g, png/mb_effect.g
extern int32_t explo1Images[12];
extern int32_t shieldBreakImages[12];
extern int32_t bulletVanishImages[4][8];  // by BulletColor, then frame
extern int32_t burstHitImages[8];

// Items
extern int32_t scoreItemImages[12];
extern int32_t powerItemImages[12];
extern int32_t smallScoreItemImages[12];
extern int32_t largeScoreItemImages[6];
extern int32_t bombItemImages[12];
extern int32_t extraLifeItemImages[4];

// Title, WARNING and menus
extern int32_t titleBackImage;
extern int32_t warningRowImages[120];
extern int32_t warningTextImage;
extern int32_t titleLogoImage;
extern int32_t itemBannerImages[16];
extern int32_t modeSelectTitleImage;
extern int32_t modeNameImages[12];
extern int32_t modeFrameImage;
extern int32_t modeDescriptionImages[4];
extern int32_t hitMarkerImage;

// Stage 1 and 2 enemies, mid-bosses and bosses
extern int32_t emy0Images[12];
extern int32_t emy1Images[2];
extern int32_t emy2Images[24];
extern int32_t emy3Images[2];
extern int32_t emy4Images[2];
extern int32_t emy5Images[2];
extern int32_t mboss1Images[2];
extern int32_t mboss1LeftPartImages[2];
extern int32_t mboss1RightPartImages[2];
extern int32_t boss1Images[4];
extern int32_t emy6Images[24];
extern int32_t emy7Images[2];
extern int32_t emy8Images[2];
extern int32_t mboss2Images[2];
extern int32_t emy9Images[24];

// Backgrounds of stages 3 to 5
extern int32_t stage4BackImage;
extern int32_t stage3BackImage;
extern int32_t stage5BackImage;

extern int32_t emy10Images[12];
extern int32_t emy11Images[2];
extern int32_t emy12Images[2];
extern int32_t stageNumberImages[5];
extern int32_t stageClearImage;
extern int32_t boss2Images[16];
extern int32_t clearBackImage;
extern int32_t weaponSelectTitleImage;
extern int32_t traceWeaponImage;
extern int32_t endingCharImages[2];
extern int32_t endingCharPartImages[6];
extern int32_t endingCharLargeImage;
extern int32_t weaponCursorImage;

// Stage 3 and 4
extern int32_t emy13Images[2];
extern int32_t emy14Images[2];
extern int32_t emy15Images[24];
extern int32_t emy16Images[6];
extern int32_t emy17Images[2];
extern int32_t mboss3Images[4];
extern int32_t emy18Images[2];
extern int32_t boss3Images[4];
extern int32_t boss3Sheet2Images[48];
extern int32_t emy19Images[2];
extern int32_t emy20Images[15];
extern int32_t boss4Images[4];
extern int32_t rankingBackImage;
extern int32_t emy21Images[2];
extern int32_t emy22Images[3];
extern int32_t emy23Images[2];

// Stage 5, the final bosses and the extra boss
extern int32_t mboss5Images[2];
extern int32_t emy24Images[2];
extern int32_t mboss5Sheet2Images[2];
extern int32_t stage5Back2Image;
extern int32_t emy25Images[48];
extern int32_t emy26Images[2];
extern int32_t emy27Images[2];
extern int32_t emy28Images[2];
extern int32_t emy29Images[16];
extern int32_t mboss4Images[2];
extern int32_t mboss4PartImages[8];
extern int32_t mboss4TallPartImages[4];
extern int32_t boss5Images[2];
extern int32_t boss6ImagesA[8];
extern int32_t boss6ImagesB[12];
extern int32_t boss6ImagesC[8];
extern int32_t boss6ImageD;
extern int32_t boss6CoreImages[4];
extern int32_t boss6StripImagesA[100];
extern int32_t boss6StripImagesB[100];
extern int32_t boss5Sheet2Images[2];
extern int32_t stage5Back3Image;
extern int32_t boss7ImagesA[8];
extern int32_t boss7ImagesB[4];
extern int32_t boss7ImagesC[8];
extern int32_t boss7ImageD;
extern int32_t boss7StripImagesA[120];
extern int32_t boss7StripImagesB[120];
extern int32_t explo2Images[12];
extern int32_t boss6Sheet3Images[32];
extern int32_t boss7Sheet3Images[32];
extern int32_t formationWeaponImage;
extern int32_t stageSelectCharImage;

// Cut the ship's frames or the enemy bullets' frames from the sheet of a
// colour; a colour outside the list uses the first sheet. Each colour is cut
// once per start and its handles reused, so switching colours costs nothing.
int CutPlayerFrames(int32_t color);
int CutEnemyBulletFrames(int32_t color);
