// Loading of every picture, sound effect and music name, once at start.
#pragma once

int LoadImages();
int LoadSoundEffects();
int InitMusicTable();
