// The history file "SaveDate.dat": the twelve slots' texts kept from one run to the next, as a
// record file of kind 2 whose record of index i holds slot i's text.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "history/RecordFile.h"

// The slots' texts in slot order; an empty text stands for a slot without one.
using HistoryTexts = std::array<std::string, ClipFileIndexCount>;

// EXEPath followed by "SaveDate.dat".
std::string HistoryFileName();
// Where a save writes before it replaces the history file: beside it, "SaveDate.tmp".
std::string HistoryTempFileName(const std::string& fileName);

// Writes the texts to the file: one record per non-empty text, in slot order. The whole file
// is written to the temporary file beside it, flushed, and then moved over the file in one
// step. False when any step fails: the temporary file is deleted and the file stays as it was.
bool SaveHistoryFile(const std::string& fileName, const HistoryTexts& texts);

// The file's non-empty texts in index order, at most twelve; none when the file is missing or
// cannot be opened. A damaged file gives what its header and records yield under the record
// file's reading rules.
std::vector<std::string> LoadHistoryFile(const std::string& fileName);
