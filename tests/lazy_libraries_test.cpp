// The exact libraries load at their first use, and every first call through an entry point
// reaches its function with the arguments it was given. This binary's one test must be the
// process's first user of GMP, MPFR and FLINT: nothing else here touches them.
#include "exact/lazy_libraries.h"

#include <flint/fmpz_mat.h>
#include <gmpxx.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

#ifdef LINEARIUM_LAZY_EXACT
bool Mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find(library) != std::string::npos;
}
#endif

// Whether the libraries are in memory, by the loader's word and by the process's mappings;
// where they are linked as usual, always.
void ExpectLoaded([[maybe_unused]] bool loaded) {
#ifdef LINEARIUM_LAZY_EXACT
  EXPECT_EQ(linearium::ExactLibrariesLoaded(), loaded);
  EXPECT_EQ(Mapped("libgmp.so"), loaded);
  EXPECT_EQ(Mapped("libflint.so"), loaded);
#endif
}

TEST(LazyLibraries, LoadAtTheFirstCallWhichGetsItsArguments) {
  ExpectLoaded(false);
  // The very first call, which loads everything, takes a double in an SSE register.
  mpz_t whole;
  mpz_init_set_d(whole, 12345.75);
  EXPECT_EQ(mpz_get_si(whole), 12345);
  mpz_clear(whole);
  ExpectLoaded(true);

  // First calls of other functions: a long double passed on the stack, doubles, integers.
  mpfr_t x;
  mpfr_init2(x, 64);
  mpfr_set_ld(x, 1.0L / 3, MPFR_RNDN);
  EXPECT_EQ(mpfr_get_ld(x, MPFR_RNDN), 1.0L / 3);
  mpfr_set_d(x, -2.5, MPFR_RNDN);
  EXPECT_EQ(mpfr_get_d(x, MPFR_RNDN), -2.5);
  mpfr_clear(x);
  EXPECT_EQ(mpq_class("1/3") + mpq_class("1/6"), mpq_class(1, 2));

  fmpz_mat_t m;
  fmpz_mat_init(m, 2, 2);
  fmpz_set_si(fmpz_mat_entry(m, 0, 0), 3);
  fmpz_set_si(fmpz_mat_entry(m, 0, 1), 7);
  fmpz_set_si(fmpz_mat_entry(m, 1, 0), 1);
  fmpz_set_si(fmpz_mat_entry(m, 1, 1), -4);
  fmpz_t det;
  fmpz_init(det);
  fmpz_mat_det(det, m);
  EXPECT_EQ(fmpz_get_si(det), -19);
  fmpz_clear(det);
  fmpz_mat_clear(m);

  // The version is a variable, looked up where it is: the headers' version here.
  EXPECT_EQ(std::string(linearium::GmpVersion()), std::to_string(__GNU_MP_VERSION) + "." +
                                                      std::to_string(__GNU_MP_VERSION_MINOR) + "." +
                                                      std::to_string(__GNU_MP_VERSION_PATCHLEVEL));
}

}  // namespace
