/*
 * Entry point: runs WinMain and returns its exit code.
 */
#include "runtime/win_main.h"

int main() { return WinMain(); }
