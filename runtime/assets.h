// Loading of every picture, sound effect and music name, once at start.
#pragma once

int LoadImages();        // assets.cpp: the picture tables of image_tables.h
int CountStartCuts();    // assets.cpp: the cuts LoadImages makes before the colours' frames
int LoadSoundEffects();  // sound.cpp: the slots of sound.h
int InitMusicTable();    // sound.cpp
