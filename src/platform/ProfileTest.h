// ProfileTest.h — a hook for tests of callers that must survive a settings file that cannot
// be written. The program never includes this header.
#pragma once

// The next nCount rewrites of a settings file fail as a full disc would: the file stays as it was.
void ProfileInjectWriteFailures(int nCount);
