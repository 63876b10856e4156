// CGameVariableTableTest.h — for tests only: makes the tables' next allocations fail, so
// that a table's answer to memory running out can be seen. Update thread only.
#pragma once

// The next nCount allocations of storage, buckets or nodes answer null.
void FailVariableTableAllocations(int nCount);
