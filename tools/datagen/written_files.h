// The files the generator has written in this run, so that it can check them
// against the list of files the build expects of it.
#pragma once

#include <string>
#include <vector>

// Called by each writer once a file is written whole.
void NoteWrittenFile(const std::string& path);
const std::vector<std::string>& WrittenFiles();
