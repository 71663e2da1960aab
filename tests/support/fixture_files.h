// Small picture, sound and music files made by the tests themselves, in the
// formats the game reads: PNG (any colour type and depth, stored without
// compression), BMP (24-bit, and 8-bit run-length for large cheap sheets),
// a fixed JPEG, RIFF WAVE and standard MIDI.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// PNG colour types.
constexpr int kPngGray = 0;
constexpr int kPngRgb = 2;
constexpr int kPngPalette = 3;
constexpr int kPngGrayAlpha = 4;
constexpr int kPngRgba = 6;

struct PngImage {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colorType = kPngRgba;
    std::vector<uint16_t> samples;    // row by row, channel by channel, each within bitDepth bits
    std::vector<uint8_t> palette;     // r, g, b triples (palette images)
    std::vector<uint8_t> transparency;  // the tRNS chunk's bytes, when not empty
};
std::string EncodePng(const PngImage& image);

// An RGBA PNG from 0xAARRGGBB pixels.
std::string EncodeRgbaPng(int width, int height, const std::vector<uint32_t>& pixels);

// A PNG's pixel data damaged past its header, every chunk still where it was:
// its bytes replaced by noise under checksums made to fit (a writer gone
// wrong); one byte of it flipped, its checksum left as written (a bad disk
// or copy); its bytes all zero, checksums as written (blocks lost); the file
// cut right after its first data chunk.
enum PngDamage { PngDataGarbage, PngFlippedDataByte, PngEmptyDataChunks, PngCutAfterFirstDataChunk };
std::string DamagePng(const std::string& png, PngDamage damage);
// The same PNG with its pixel data in chunks of at most chunkBytes each.
std::string SplitPngData(const std::string& png, size_t chunkBytes);
// How many data (IDAT) chunks a PNG holds.
int CountPngDataChunks(const std::string& png);

// A 24-bit BMP from 0xRRGGBB pixels, row by row from the top.
std::string EncodeBmp24(int width, int height, const std::vector<uint32_t>& pixels);

// A run-length 8-bit BMP filled with one colour: a few bytes even for a big sheet.
std::string EncodeSolidRleBmp(int width, int height, uint32_t rgb);

// 24 x 8: red, blue and black 8 x 8 blocks, baseline JPEG at full quality.
std::string FixtureJpeg();

// 16-bit PCM RIFF WAVE.
std::string EncodeWave(int rate, int channels, const std::vector<int16_t>& samples);

// A format-0 MIDI file: one note on channel 0 (program 0) lasting seconds,
// at 120 beats per minute.
std::string EncodeOneNoteMidi(double seconds, int key = 60, int velocity = 100);
// A format-0 MIDI file of `events` note events on channel 0 (on and off in
// turn), each ticksApart after the one before, at one tempo, then the end of
// the track ticksApart after the last: with its tempo and end, events + 2
// events in all.
std::string EncodeNoteRunMidi(int events, int ticksApart, uint32_t microsecondsPerBeat, int ticksPerBeat = 96);
// A format-0 MIDI file of one chord: its tempo (120 beats a minute, 96 ticks
// a beat) and `notes` note ons at the start, their note offs and the end of
// the track `ticks` later: notes + 1 events at each end.
std::string EncodeChordMidi(int notes, int ticks);

// MIDI files put together chunk by chunk: bytes of the given values, a chunk
// of an id and a body, and a header chunk.
std::string ByteString(std::initializer_list<int> values);
std::string MidiChunk(const char* id, const std::string& body);
std::string MidiHeader(int format, int tracks, int division);
