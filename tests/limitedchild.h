// Runs a test row in a child process of the test, with limits on its time and its address
// space, for the faults that would otherwise hang the test or take the machine's memory: a pipe
// that waits for a writer, a device that never ends, a file too large for the memory.
#pragma once

#include <QtGlobal>

// In the test process: runs the current test function's current row again in a child process,
// reports the child's failure (or its being ended after `seconds`) as this row's, and returns
// false: the caller returns at once. In the child: returns true, and the caller goes on with the
// row's checks.
bool inChildProcess(int seconds);

// Limits the child's address space to what it uses now plus extraBytes. Returns false under
// AddressSanitizer, whose shadow memory admits no such limit.
bool limitAddressSpace(qint64 extraBytes);
