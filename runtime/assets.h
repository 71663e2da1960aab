// Loading of every picture, sound effect and music name, once at start.
#pragma once

int LoadImages();        // assets.cpp: the picture tables of image_tables.h
// assets.cpp: 1 when at least one of the game's pictures in png/ can be
// loaded, else 0 (an empty png/, or one the player may not read).
int HasLoadablePicture();
int CountStartCuts();    // assets.cpp: the cuts LoadImages makes before the colours' frames
int LoadSoundEffects();  // sound.cpp: the slots of sound.h
int InitMusicTable();    // sound.cpp
