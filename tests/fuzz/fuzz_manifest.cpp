// libFuzzer target: arbitrary bytes as a manifest, and as text for the UTF-8 decoding and
// the entry name checks that every manifest value and entry name goes through.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "installer/entry_names.h"
#include "installer/manifest.h"
#include "installer/wide_text.h"

namespace {

using namespace Tessaro::Installer;

void check(bool condition) {
  if (!condition) std::abort();
}

// A parsed text field is the default or a value that stands in the input.
void checkField(const std::string& value, const std::string& fallback, std::string_view input) {
  check(value == fallback || input.find(value) != std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const Manifest defaults;
  const Manifest manifest = parseManifest(input);
  checkField(manifest.title, defaults.title, input);
  checkField(manifest.summary, defaults.summary, input);
  checkField(manifest.hint, defaults.hint, input);
  checkField(manifest.externalLuts, defaults.externalLuts, input);
  if (!manifest.checkResolve) {
    check(input.find("CHECK_RESOLVE=0") != std::string_view::npos ||
          input.find("CHECK_RESOLVE=false") != std::string_view::npos);
  }

  const WideString wide = decodeUtf8LikeWindows(input);
  check(wide.size() <= input.size());
  // The decoding never yields an unpaired surrogate, so it survives the trip back to UTF-8.
  check(decodeUtf8LikeWindows(encodeUtf8(wide)) == wide);

  // A name the checks accept stays strictly inside any folder it is joined to.
  if (isSafeEntryName(wide)) {
    const std::filesystem::path base = "/base/folder";
    check(liesStrictlyInside(base / pathFromWide(wide), base));
  }
  return 0;
}
