// The exact inverse's heavy part: adj(Z) and det Z of an integer matrix from their images
// modulo word-size primes. One LU factorisation per prime gives both (adj = det · Z^-1 there);
// the Chinese remainder theorem lifts them once enough primes cover Hadamard's bound. Every
// entry is lifted over the one common denominator det Z, none reconstructed as a fraction of
// its own: FLINT's rational inverse, which lifts each entry p-adically and reconstructs it,
// took ten times as long on 100 x 100 15-digit texts.
#include <flint/nmod_mat.h>
#include <flint/ulong_extras.h>

#include <cmath>
#include <vector>

#include "algebra/operations.h"

namespace linearium::algebra {
namespace {

// log2 of Hadamard's bound on det Z, which also bounds every (n − 1)-minor: the product of the
// rows' Euclidean lengths, each at least 1 (a zero row makes Z singular, found before this).
double HadamardBits(const fmpz_mat_t z) {
  double bits = 0;
  for (slong r = 0; r < fmpz_mat_nrows(z); ++r) {
    // Each entry's top 53 bits and its exponent, so that no entry overflows a double.
    double scaled = 0;
    slong top = 0;
    for (slong c = 0; c < fmpz_mat_ncols(z); ++c)
      top = std::max(top, static_cast<slong>(fmpz_bits(fmpz_mat_entry(z, r, c))));
    for (slong c = 0; c < fmpz_mat_ncols(z); ++c) {
      slong exponent = 0;
      const double mantissa = fmpz_get_d_2exp(&exponent, fmpz_mat_entry(z, r, c));
      const double x = std::ldexp(mantissa, static_cast<int>(exponent - top));
      scaled += x * x;
    }
    bits += static_cast<double>(top) + 0.5 * std::log2(std::max(scaled, 1.0));
  }
  return bits;
}

// adj(Z) and det Z modulo p, from one LU factorisation; false where Z is singular modulo p.
bool AdjugateModulo(const fmpz_mat_t z, mp_limb_t p, nmod_mat_t adj, mp_limb_t& det) {
  const slong n = fmpz_mat_nrows(z);
  nmod_mat_t lu;
  nmod_mat_init(lu, n, n, p);
  fmpz_mat_get_nmod_mat(lu, z);
  std::vector<slong> perm(static_cast<std::size_t>(n));
  const bool regular = nmod_mat_lu(perm.data(), lu, 1) == n;
  if (regular) {
    // P Z = L U: Z^-1 = U^-1 L^-1 P, the permuted identity solved through both triangles.
    det = 1;
    for (slong i = 0; i < n; ++i)
      det = n_mulmod2_preinv(det, nmod_mat_entry(lu, i, i), p, lu->mod.ninv);
    // The permutation's sign: the parity of its cycles' lengths less one.
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    bool odd = false;
    for (slong i = 0; i < n; ++i) {
      if (seen[i]) continue;
      for (slong j = i; !seen[j]; j = perm[j]) {
        seen[j] = true;
        if (j != i) odd = !odd;
      }
    }
    if (odd) det = nmod_neg(det, lu->mod);
    nmod_mat_zero(adj);
    for (slong r = 0; r < n; ++r) nmod_mat_entry(adj, r, perm[r]) = 1;
    nmod_mat_solve_tril(adj, lu, adj, 1);
    nmod_mat_solve_triu(adj, lu, adj, 0);
    nmod_mat_scalar_mul(adj, adj, det);
  }
  nmod_mat_clear(lu);
  return regular;
}

}  // namespace

bool ModularAdjugate(const fmpz_mat_t z, fmpz_mat_t adj, fmpz_t det) {
  const slong n = fmpz_mat_nrows(z);
  // Symmetric lifting needs the primes' product above twice the bound; a few bits more cover
  // the bound's rounding.
  const double needed = HadamardBits(z) + 4;
  std::vector<mp_limb_t> primes;
  double covered = 0;
  mp_limb_t p = UWORD(1) << (FLINT_BITS - 2);
  auto more_primes = [&] {
    for (double planned = covered; planned < needed; planned += std::log2(static_cast<double>(p))) {
      do {
        --p;
      } while (!n_is_prime(p));
      primes.push_back(p);
    }
  };
  std::vector<nmod_mat_struct> images;
  std::vector<mp_limb_t> dets;
  bool checked_regular = false;
  while (covered < needed) {
    const std::size_t first = primes.size();
    more_primes();
    const int count = static_cast<int>(primes.size() - first);
    std::vector<nmod_mat_struct> found(static_cast<std::size_t>(count));
    std::vector<mp_limb_t> found_dets(found.size());
    std::vector<char> regular(found.size());
    InParallel(count, [&](int begin, int end) {
      for (int i = begin; i < end; ++i) {
        nmod_mat_init(&found[i], n, n, primes[first + i]);
        regular[i] = AdjugateModulo(z, primes[first + i], &found[i], found_dets[i]);
      }
    });
    for (int i = 0; i < count; ++i) {
      if (regular[i]) {
        images.push_back(found[i]);
        dets.push_back(found_dets[i]);
        covered += std::log2(static_cast<double>(primes[first + i]));
        continue;
      }
      nmod_mat_clear(&found[i]);
      // Singular modulo p: p divides det Z, or det Z is 0. The exact determinant tells.
      if (!checked_regular) {
        fmpz_mat_det(det, z);
        checked_regular = true;
      }
    }
    if (checked_regular && fmpz_is_zero(det)) break;
  }
  const bool regular = covered >= needed;
  if (regular) {
    // FLINT takes the images as an array of nmod_mat_t, each one struct.
    fmpz_mat_multi_CRT_ui(adj, reinterpret_cast<nmod_mat_t*>(images.data()),
                          static_cast<slong>(images.size()), 1);
    // det Z the same way, as a 1 x 1 matrix's entry.
    std::vector<nmod_mat_struct> det_images(dets.size());
    for (std::size_t i = 0; i < dets.size(); ++i) {
      nmod_mat_init(&det_images[i], 1, 1, images[i].mod.n);
      nmod_mat_entry(&det_images[i], 0, 0) = dets[i];
    }
    fmpz_mat_t one;
    fmpz_mat_init(one, 1, 1);
    fmpz_mat_multi_CRT_ui(one, reinterpret_cast<nmod_mat_t*>(det_images.data()),
                          static_cast<slong>(det_images.size()), 1);
    fmpz_set(det, fmpz_mat_entry(one, 0, 0));
    fmpz_mat_clear(one);
    for (nmod_mat_struct& image : det_images) nmod_mat_clear(&image);
  }
  for (nmod_mat_struct& image : images) nmod_mat_clear(&image);
  return regular;
}

}  // namespace linearium::algebra
