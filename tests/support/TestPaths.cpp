/*
 * Returns the source and build folders compiled in as macros.
 */
#include "support/TestPaths.h"

const char* TestSourceDir() { return VKR2_TEST_SOURCE_DIR; }

const char* TestBinaryDir() { return VKR2_TEST_BINARY_DIR; }
