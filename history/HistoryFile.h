// The history file "SaveDate.dat": the twelve slots' texts kept from one run to the next, as a
// record file of kind 2 whose record of index i holds slot i's text. Saving and loading move
// one text at a time, so a history whose texts cannot all be held at once still goes through.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "history/RecordFile.h"

// The slots' texts in slot order; an empty text stands for a slot without one.
using HistoryTexts = std::array<std::string, ClipFileIndexCount>;

// Slot i's text: a text that the source holds, or one it reads into buffer (and returns).
using HistoryTextSource = std::function<const std::string&(int slot, std::string& buffer)>;
// Takes each text read back, in index order.
using HistoryTextSink = std::function<void(std::string text)>;

// EXEPath followed by "SaveDate.dat".
std::string HistoryFileName();
// Where a save writes before it replaces the history file: beside it, "SaveDate.tmp".
std::string HistoryTempFileName(const std::string& fileName);

// Writes the texts to the file: one record per non-empty text, in slot order, each taken from
// the source only when it is written. The whole file is written to the temporary file beside
// it, flushed, and then moved over the file in one step. False when any step fails, and an
// exception from the source passes on: either way the temporary file is deleted and the file
// stays as it was.
bool SaveHistoryFile(const std::string& fileName, const HistoryTextSource& textOf);
bool SaveHistoryFile(const std::string& fileName, const HistoryTexts& texts);

// Gives the file's non-empty texts to store in index order, at most twelve, each read only
// when the one before has been stored. True when the file is missing or was read whole; false
// when it exists but could not be opened or read, after the texts read until then. A damaged
// file gives what its header and records yield under the record file's reading rules. An
// exception from store passes on.
bool LoadHistoryFile(const std::string& fileName, const HistoryTextSink& store);
// The same, collected.
std::vector<std::string> LoadHistoryFile(const std::string& fileName);
