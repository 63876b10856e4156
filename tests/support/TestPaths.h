#pragma once
// The source and build folders of the tree the tests were built from. Only TestPaths.cpp's
// compile line names them, so a second checkout or build folder rebuilds one file, not every
// suite (and a compiler cache serves the rest). A target that links test_paths defines
// VKR2_TEST_PATHS; the binary folder is known only to the suites (VKR2_TEST_BINARY_PATH).
#include <string>

#if defined(VKR2_TEST_PATHS)
const char* TestSourceDir();
#define VKR2_SOURCE_DIR (std::string(TestSourceDir()))
#endif
#if defined(VKR2_TEST_BINARY_PATH)
const char* TestBinaryDir();
#define VKR2_BINARY_DIR (std::string(TestBinaryDir()))
#endif
