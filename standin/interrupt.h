// Ctrl+C, a closed console window or a termination request stop the work
// at the next block of data, so the usual cleanup runs: a half-written
// archive or extracted file is removed instead of left behind.
#pragma once

namespace qzm {

void InstallInterruptHandler();
// Throws Failure once an interruption was requested.
void ThrowIfInterrupted();

} // namespace qzm
