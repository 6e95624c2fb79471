// Where the programs the tests run were built. Each test program gets the
// ones it names from a small source CMake generates for it
// (arkvel_built_programs() in tests/CMakeLists.txt), so the absolute paths
// of the build stay out of every other file's compile line, and a compiler
// cache serves the tests of any clone alike.
#pragma once

extern const char kBuiltArchiver[];
extern const char kBuiltConsole[];
extern const char kBuiltGatedProgram[];
extern const char kBuiltIoShim[];
extern const char kBuiltPrintProgramFolder[];
extern const char kBuiltProgram[];
extern const char kBuiltRecorder[];
