#pragma once

namespace linearium {

// The exact libraries (GMP, MPFR, FLINT, Arb) are loaded at the first exact value, not at
// start-up, where the build's entry points allow it (lazy_stubs.sh); otherwise they are linked
// as usual and these calls cost nothing.

// Loads them now. Work that forks a child calls this first, so the child does not load them
// again on its own.
void LoadExactLibraries();

// Whether they are in memory: per-thread caches need freeing only if they are.
bool ExactLibrariesLoaded();

// GMP's version string, as the library in use reports it.
const char* GmpVersion();

}  // namespace linearium
