#pragma once
// contactbook --import FILE.vcf DATABASE and --export DATABASE FILE.vcf: vCard transfers
// for scripts, without a window. Messages go to stderr; the exit code says how it went.

#include "contactbook/startup_options.h"

namespace VCardExit {
inline constexpr int Done = 0;
inline constexpr int Failed = 1;  // nothing was imported or written
inline constexpr int Skipped = 3; // imported, but malformed cards were skipped
} // namespace VCardExit

int runVCardCommand(const StartupOptions& options);
