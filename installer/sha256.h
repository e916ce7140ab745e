// SHA-256, as the platform itself computes it: the system's CNG (bcrypt.dll) in the Windows
// program, OpenSSL's libcrypto in native builds (the package tool and the tests). Neither
// is written here: a hand-made hash is one more thing that can be quietly wrong.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Tessaro::Installer {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void update(const void* data, std::size_t size);
  // The digest of everything given to update. False when the platform could not compute
  // it, which the caller treats as a mismatch.
  bool finish(Sha256Digest& digest);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Tessaro::Installer
