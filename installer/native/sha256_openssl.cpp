// SHA-256 through OpenSSL's EVP interface, for native builds.
#include <openssl/evp.h>

#include "installer/sha256.h"

namespace Tessaro::Installer {

// Feeds one OpenSSL digest context and keeps in `good` whether each step so far succeeded, so a
// failed set-up or update shows up as false from finish.
struct Sha256::State {
  EVP_MD_CTX* context = nullptr;
  bool good = false;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  state_->context = EVP_MD_CTX_new();
  state_->good = state_->context != nullptr && EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr) == 1;
}

// EVP_MD_CTX_free accepts null, which covers a failed allocation.
Sha256::~Sha256() { EVP_MD_CTX_free(state_->context); }

void Sha256::update(const void* data, std::size_t size) {
  if (state_->good && size > 0) state_->good = EVP_DigestUpdate(state_->context, data, size) == 1;
}

bool Sha256::finish(Sha256Digest& digest) {
  unsigned int length = 0;
  if (!state_->good || EVP_DigestFinal_ex(state_->context, digest.data(), &length) != 1) return false;
  // A finished context takes no more data: later updates do nothing and a second finish returns
  // false.
  state_->good = false;
  return length == digest.size();
}

}  // namespace Tessaro::Installer
