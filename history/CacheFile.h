// The cache file "Temp.dat": the history slots' texts during one run, as records of the record
// file, named by a cache index 0 to 11 (-1 and any other value name no record). Opened at its
// first use in a run, held without sharing, compacted through "Temptp.dat" once it grows past
// g_i_CacheFileSize KB, and closed and deleted by the history window's teardown.
#pragma once

#include <windows.h>

#include <string>

// The full name of "Temp.dat": the executable's folder followed by "Temp.dat".
extern std::string g_s_TempFileName;
// 0 while the cache file is not open, else its handle; INVALID_HANDLE_VALUE after a failed
// reopen at the end of a compaction, until the next cache operation sets it back to 0 and
// opens the file again.
extern HANDLE g_h_TempFile;

void InitializeTempFileName();
void FinalizeTempFileName();

// Stores a text as a new record; its index, or -1 when the text was not stored (the file could
// not be opened, or the record did not reach it whole: the header then stays as it was).
int CacheWrite(const std::string& text);
// The text of an index's record; empty when it names none or the file cannot be opened.
std::string CacheRead(int index);
// Frees an index's record; its bytes stay until a compaction drops them.
void CacheFree(int index);
// Rewrites the cache file with only its live records, in index order; indices keep their numbers.
// Does nothing while the cache file is not open. A copy that cannot be read or written whole
// replaces nothing: "Temptp.dat" is deleted and "Temp.dat" stays open and as it was.
void CacheCompact();

// The history window's teardown: closes the cache file if it is open and deletes it, whether or
// not it exists. The cache then starts afresh, as at the start of a run.
void CloseAndDeleteTempFile();
