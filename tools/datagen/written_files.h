// The files the generator writes, each whole, and the list of those it has
// written in this run, so that it can check them against the list of files
// the build expects of it.
#pragma once

#include <string>
#include <vector>

// Puts the bytes at path as the game writes its records, less the flush to
// the disk: a new file renamed over the old, never written through a link (a
// link there is replaced, what it points at left alone), and a failure
// leaves the old file as it was.
// Notes the file; 0, or 1 after saying what failed.
int WriteDataFile(const std::string& path, const std::vector<unsigned char>& bytes);
const std::vector<std::string>& WrittenFiles();
