// FilesTest.h — a hook for tests of callers that must survive a disc that fills or refuses
// writes. The program never includes this header.
#pragma once
#include <cstdint>

// From now on the files opened through CFile take nBytesLeft more bytes in all; every write
// past them fails with the system error nError (ENOSPC for a full disc), and, when
// bRefuseCreate, every folder made and every file opened for writing fails with it at once
// (EROFS or EACCES for a folder that cannot be written). nError 0 ends the failures.
void FilesInjectWriteFailures(int nError, uint64_t nBytesLeft, bool bRefuseCreate);

// The platform's side of the hook. FALSE when an open for writing or a folder's making is to
// fail now (errno is then set); FilesTakeWriteBudget gives how many of nCount bytes a write
// may take (fewer, with errno set, once the budget is spent).
bool FilesCreateAllowed();
uint64_t FilesTakeWriteBudget(uint64_t nCount);
