// SHA-256 through the system's CNG (bcrypt.dll), so the installer imports only system DLLs.
#include <windows.h>
// Must follow windows.h.
#include <bcrypt.h>

#include "installer/sha256.h"

namespace Tessaro::Installer {

struct Sha256::State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  bool good = false;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  // A null hash object buffer lets CNG allocate it (Windows 7 and later).
  state_->good =
      BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) &&
      BCRYPT_SUCCESS(BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0));
}

Sha256::~Sha256() {
  if (state_->hash != nullptr) BCryptDestroyHash(state_->hash);
  if (state_->algorithm != nullptr) BCryptCloseAlgorithmProvider(state_->algorithm, 0);
}

void Sha256::update(const void* data, std::size_t size) {
  // BCryptHashData takes a 32-bit length; the installer's chunks are 64 KiB.
  const auto* bytes = static_cast<const UCHAR*>(data);
  while (state_->good && size > 0) {
    const ULONG chunk = size > 0x40000000u ? 0x40000000u : static_cast<ULONG>(size);
    state_->good = BCRYPT_SUCCESS(BCryptHashData(state_->hash, const_cast<PUCHAR>(bytes), chunk, 0));
    bytes += chunk;
    size -= chunk;
  }
}

bool Sha256::finish(Sha256Digest& digest) {
  if (!state_->good) return false;
  state_->good = false;
  return BCRYPT_SUCCESS(BCryptFinishHash(state_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
}

}  // namespace Tessaro::Installer
