#include <poll.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <thread>

#include "algebra/operations.h"
#include "exact/lazy_libraries.h"

namespace linearium::algebra {
namespace {

// Exact work planned shorter than this runs in the calling thread, where a cancelled one ends
// soon anyway: a child process cost 30 % more time on an inverse of 240 ms and 9 % on one of a
// second (its heap starts cold, and the results cross a file).
constexpr double kApartFromSeconds = 0.5;
// How often the waiting thread looks at the cancel flag.
constexpr auto kLookEvery = std::chrono::milliseconds(10);

// A file in memory, closed when the scope ends.
struct MemoryFile {
  int fd = memfd_create("linearium-result", 0);
  ~MemoryFile() {
    if (fd >= 0) close(fd);
  }
  // A stdio stream on the file from its start (a descriptor of its own, closed with it).
  FILE* Open(const char* mode) const {
    if (lseek(fd, 0, SEEK_SET) != 0) return nullptr;
    const int own = dup(fd);
    if (own < 0) return nullptr;
    FILE* file = fdopen(own, mode);
    if (file == nullptr) close(own);
    return file;
  }
};

// The child's whole life: the work, its results written, and an exit that runs nothing of the
// parent's (no destructors, no handlers registered at exit, no flush of the parent's streams).
[[noreturn]] void Child(const MemoryFile& out, const std::function<void()>& compute,
                        const std::function<void(Carrier&)>& carry) {
  int status = 1;
  try {
    compute();
    FILE* file = out.Open("w");
    if (file != nullptr) {
      Carrier carrier(file, true);
      carry(carrier);
      if (carrier.Ok() && std::fflush(file) == 0) status = 0;
      std::fclose(file);
    }
  } catch (...) {
  }
  _exit(status);
}

}  // namespace

// An integer as its limbs: a signed count (0 for a small value, which follows) and the limbs.
void Carrier::Carry(fmpz* z) {
  if (!ok_) return;
  slong size = 0, small = 0;
  if (writing_) {
    if (COEFF_IS_MPZ(*z)) {
      const __mpz_struct* big = COEFF_TO_PTR(*z);
      size = big->_mp_size;
      Carry(size);
      ok_ = ok_ && Bytes(big->_mp_d, sizeof(mp_limb_t) * std::abs(size));
    } else {
      small = *z;
      Carry(size);
      Carry(small);
    }
    return;
  }
  Carry(size);
  if (size == 0) {
    Carry(small);
    fmpz_set_si(z, small);
    return;
  }
  const std::size_t limbs = std::abs(size);
  __mpz_struct* big = _fmpz_promote(z);
  mpz_realloc2(big, limbs * GMP_NUMB_BITS);
  ok_ = ok_ && Bytes(big->_mp_d, sizeof(mp_limb_t) * limbs);
  big->_mp_size = ok_ ? static_cast<int>(size) : 0;
  _fmpz_demote_val(z);
}

bool Carrier::Bytes(void* data, std::size_t count) {
  return writing_ ? std::fwrite(data, 1, count, file_) == count
                  : std::fread(data, 1, count, file_) == count;
}

void Carrier::Carry(fmpz_mat_struct* m) {
  for (slong r = 0; r < fmpz_mat_nrows(m); ++r)
    for (slong c = 0; c < fmpz_mat_ncols(m); ++c) Carry(fmpz_mat_entry(m, r, c));
}

void Carrier::Carry(fmpq_mat_struct* m) {
  for (slong r = 0; r < fmpq_mat_nrows(m); ++r)
    for (slong c = 0; c < fmpq_mat_ncols(m); ++c) {
      Carry(fmpq_mat_entry_num(m, r, c));
      Carry(fmpq_mat_entry_den(m, r, c));
    }
}

void Carrier::Carry(slong& value) {
  if (!ok_) return;
  ok_ = Bytes(&value, sizeof value);
}

void Carrier::Carry(Extended& value) {
  if (!ok_) return;
  ok_ = Bytes(&value, sizeof value);
}

void Carrier::Carry(mpq_class& value) {
  fmpq_t q;
  fmpq_init(q);
  if (writing_) fmpq_set_mpq(q, value.get_mpq_t());
  Carry(fmpq_numref(q));
  Carry(fmpq_denref(q));
  if (!writing_ && ok_) fmpq_get_mpq(value.get_mpq_t(), q);
  fmpq_clear(q);
}

void StoppableCall(const Progress& progress, double planned_seconds,
                   const std::function<void()>& compute,
                   const std::function<void(Carrier&)>& carry) {
  progress.Step(0, 0);
  if (progress.cancel == nullptr || planned_seconds < kApartFromSeconds) return compute();
  MemoryFile out;
  LoadExactLibraries();  // once, in this process, not in every child
  const pid_t child = out.fd < 0 ? -1 : fork();
  if (child == 0) Child(out, compute, carry);
  if (child < 0) return compute();  // no child to be had: the work cannot be stopped then
  int status = 0;
  // The child's end wakes the wait at once where the system gives a descriptor for it (a
  // command of a few milliseconds would otherwise wait out the rest of a look's interval).
  const int ending = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  for (;;) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child || (ended < 0 && errno != EINTR)) break;
    if (progress.cancel->load(std::memory_order_relaxed)) {
      kill(child, SIGKILL);
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      if (ending >= 0) close(ending);
      throw Cancelled{};
    }
    if (ending >= 0) {
      pollfd watch{ending, POLLIN, 0};
      poll(&watch, 1, static_cast<int>(kLookEvery.count()));
    } else {
      std::this_thread::sleep_for(kLookEvery);
    }
  }
  if (ending >= 0) close(ending);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    FILE* file = out.Open("r");
    if (file != nullptr) {
      Carrier carrier(file, false);
      carry(carrier);
      std::fclose(file);
      if (carrier.Ok()) return;
    }
  }
  // The child failed (memory, most likely): the work is done here, as it would have been.
  compute();
}

}  // namespace linearium::algebra
