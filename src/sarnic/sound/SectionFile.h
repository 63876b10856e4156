// SectionFile.h — the section file table: music section files opened by name, decoded on
// the fly and read and sought by decoded byte offset. A handle is the table index + 1 (-1
// when an open fails). The table's calls are the stream voice library's default file
// functions. Every call takes the stream voice library's lock.
// Compressed layout: optionally "SFAD", a 4-byte big-endian length n and n bytes of raw
// samples that stand in for the first n decoded bytes; then the compressed-audio stream.
#pragma once
#include "platform/WinTypes.h"

constexpr int SECTIONFILE_NAME_CHARS = 247;   // longer names are refused
constexpr DWORD SECTIONFILE_READ = 0x0000;    // open flags: bit 0 w, bit 1 w+, else r
constexpr DWORD SECTIONFILE_TEXT = 0x4000;
constexpr DWORD SECTIONFILE_BINARY = 0x8000;

// Given the file name (a buffer of SECTIONFILE_NAME_CHARS + 1), answers whether the file is
// compressed audio; may rewrite the name.
using SectionFilePredicate = BOOL (*)(char* pszName);

// Empties the table, installs the predicate when one is given (else the default: the
// extension becomes "raw", not compressed) and registers the table as the stream voice
// library's default file functions.
void section_files_init(SectionFilePredicate pfnPredicate);
void section_files_free();

int section_file_open(LPCSTR pszName, int nFlags);
// Decoded bytes delivered, the prefix laid over the first of them; 0 at the end, for a
// compressed file whose decoder could not be opened, or for a bad handle.
int section_file_read(int nHandle, void* pBuffer, int nBytes);
// origin 0 start, 1 current, 2 end. The target is kept within 0 .. length; a target behind
// the position decodes again from the start. The new position, -1 for a bad handle.
LONG section_file_seek(int nHandle, LONG nOffset, int nOrigin);
int section_file_close(int nHandle);
LONG section_file_length(int nHandle);
LONG section_file_tell(int nHandle);
