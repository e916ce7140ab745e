// Loading a bundle: finding the binary for this platform, the entry points, the plug-in
// records, then setHost, the load and describe actions; and unloading in reverse. A scan
// reads a binary's records alone.
#include <charconv>
#include <cstring>
#include <system_error>

#include "lifecycle/library.h"
#include "ofxhost/host.h"
#include "platform/platform.h"
#include "properties/property_schemas.h"

namespace ofxhost {

namespace {

constexpr std::string_view kBundleSuffix = ".ofx.bundle";
// More plug-ins than this in one binary means the count is garbage.
constexpr int kMaxPluginsPerBinary = 10000;

using GetNumberOfPlugins = int (*)();
using GetPlugin = OfxPlugin* (*)(int);
using SetHostFunction = OfxStatus (*)(const OfxHost*);

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

bool isImageEffectRecord(const PluginRecord& record) {
  return record.present && record.api == kOfxImageEffectPluginApi &&
         record.apiVersion == kOfxImageEffectPluginApiVersion;
}

Outcome findBundleBinary(const std::filesystem::path& bundle, std::filesystem::path& binary) {
  const std::string shown = platform::utf8FromPath(bundle);
  auto bundleError = [&](const std::string& problem) {
    return Outcome::fail(Failure::Plugin, "cannot open bundle '" + shown + "': " + problem);
  };
  std::error_code error;
  if (!std::filesystem::exists(bundle, error)) return bundleError("no such folder");
  if (!std::filesystem::is_directory(bundle, error)) return bundleError("not a folder");
  std::filesystem::path folder = bundle;
  if (!folder.has_filename()) folder = folder.parent_path();
  const std::string folderName = platform::utf8FromPath(folder.filename());
  if (!endsWith(folderName, kBundleSuffix) || folderName.size() == kBundleSuffix.size())
    return bundleError("the folder name does not end in .ofx.bundle");
  const std::string name = folderName.substr(0, folderName.size() - kBundleSuffix.size());
  const std::string arch = platform::kBundleArchitecture;
  const std::filesystem::path archFolder = folder / "Contents" / arch;
  if (!std::filesystem::is_directory(archFolder, error))
    return bundleError("no Contents/" + arch + " folder");
  binary = archFolder / platform::pathFromUtf8(name + ".ofx");
  if (!std::filesystem::is_regular_file(binary, error))
    return bundleError("no Contents/" + arch + "/" + name + ".ofx");
  return Outcome::success();
}

bool Host::loaded() const { return pluginLoaded_ && descriptor_ != nullptr; }

Outcome Host::openBinary(const std::filesystem::path& bundle, std::vector<PluginRecord>& records,
                         std::string& binaryShown) {
  std::filesystem::path binary;
  if (Outcome found = findBundleBinary(bundle, binary); !found.ok()) return found;
  binaryShown = platform::utf8FromPath(binary);
  auto pluginError = [&](const std::string& problem) {
    return Outcome::fail(Failure::Plugin, "plug-in '" + binaryShown + "' " + problem);
  };
  std::string reason;
  auto library = std::make_unique<Library>();
  library->handle = platform::openLibrary(binary, reason);
  if (!library->handle)
    return Outcome::fail(Failure::Plugin, "cannot load plug-in '" + binaryShown + "': " + reason);
  auto getCount =
      reinterpret_cast<GetNumberOfPlugins>(platform::findSymbol(library->handle, "OfxGetNumberOfPlugins"));
  library->getPlugin = reinterpret_cast<GetPlugin>(platform::findSymbol(library->handle, "OfxGetPlugin"));
  if (!getCount || !library->getPlugin)
    return pluginError(std::string("is not an OFX plug-in: it does not export ") +
                       (getCount ? "OfxGetPlugin" : "OfxGetNumberOfPlugins"));
  library_ = std::move(library);

  if (auto setHost =
          reinterpret_cast<SetHostFunction>(platform::findSymbol(library_->handle, "OfxSetHost"))) {
    const OfxStatus status = setHost(&ofxHost_);
    if (status != kOfxStatOK)
      return pluginError("declined the host: OfxSetHost returned " + describeStatus(status));
  }
  const int count = getCount();
  if (count <= 0) return pluginError("holds no plug-ins");
  if (count > kMaxPluginsPerBinary) return pluginError("reports " + std::to_string(count) + " plug-ins");
  for (int i = 0; i < count; ++i) {
    PluginRecord record;
    record.index = i;
    if (const OfxPlugin* candidate = library_->getPlugin(i)) {
      record.present = true;
      record.api = candidate->pluginApi ? candidate->pluginApi : "";
      record.apiVersion = candidate->apiVersion;
      record.identifier = candidate->pluginIdentifier ? candidate->pluginIdentifier : "";
      record.versionMajor = candidate->pluginVersionMajor;
      record.versionMinor = candidate->pluginVersionMinor;
    }
    records.push_back(std::move(record));
  }
  return Outcome::success();
}

Outcome Host::readRecords(const std::filesystem::path& bundle, std::vector<PluginRecord>& records) {
  if (library_) return Outcome::fail(Failure::Plugin, "the host has already loaded a plug-in");
  records.clear();
  std::string binaryShown;
  const Outcome opened = openBinary(bundle, records, binaryShown);
  library_.reset();
  return opened;
}

Outcome Host::loadBinary(const std::filesystem::path& bundle) {
  std::vector<PluginRecord> records;
  std::string binaryShown;
  if (Outcome opened = openBinary(bundle, records, binaryShown); !opened.ok()) return opened;
  for (const PluginRecord& record : records)
    if (isImageEffectRecord(record))
      binaryPlugins_.push_back({record.index, record.identifier, record.versionMajor, record.versionMinor});
  auto pluginError = [&](const std::string& problem) {
    return Outcome::fail(Failure::Plugin, "plug-in '" + binaryShown + "' " + problem);
  };
  if (binaryPlugins_.empty()) return pluginError("holds no image effect plug-in of API version 1");
  if (Outcome chosen = choosePlugin(binaryShown); !chosen.ok()) return chosen;
  identifier_ = plugin_->pluginIdentifier ? plugin_->pluginIdentifier : "";
  versionMajor_ = plugin_->pluginVersionMajor;
  versionMinor_ = plugin_->pluginVersionMinor;
  if (!plugin_->mainEntry || !plugin_->setHost) {
    const char* missing = plugin_->setHost ? "main entry" : "setHost function";
    plugin_ = nullptr;
    return pluginError(std::string("has no ") + missing);
  }
  inSetHost_ = true;
  plugin_->setHost(&ofxHost_);
  inSetHost_ = false;
  return Outcome::success();
}

Outcome Host::choosePlugin(const std::string& binaryShown) {
  const std::string& wanted = settings_.plugin;
  const BinaryPlugin* chosen = nullptr;
  if (wanted.empty()) {
    chosen = &binaryPlugins_.front();
  } else if (long index = 0; std::from_chars(wanted.data(), wanted.data() + wanted.size(), index).ptr ==
                             wanted.data() + wanted.size()) {
    for (const BinaryPlugin& p : binaryPlugins_)
      if (p.index == index) chosen = &p;
  } else {
    // Several versions of one identifier: the newest, as hosts offer.
    for (const BinaryPlugin& p : binaryPlugins_) {
      if (p.identifier != wanted) continue;
      if (!chosen || p.versionMajor > chosen->versionMajor ||
          (p.versionMajor == chosen->versionMajor && p.versionMinor > chosen->versionMinor))
        chosen = &p;
    }
  }
  if (!chosen) {
    std::string held;
    for (const BinaryPlugin& p : binaryPlugins_)
      held += (held.empty() ? "" : ", ") + std::to_string(p.index) + " " + p.identifier;
    return Outcome::fail(Failure::Usage, "plug-in '" + binaryShown + "' holds no image effect plug-in '" +
                                             wanted + "' (it holds " + held + ")");
  }
  plugin_ = library_->getPlugin(chosen->index);
  return Outcome::success();
}

Outcome Host::load(const std::filesystem::path& bundle) {
  if (library_) return Outcome::fail(Failure::Plugin, "the host has already loaded a plug-in");
  if (Outcome found = loadBinary(bundle); !found.ok()) {
    plugin_ = nullptr;
    library_.reset();
    binaryPlugins_.clear();
    return found;
  }
  const std::string who = "plug-in '" + identifier_ + "'";
  const OfxStatus loadStatus = callAction(kOfxActionLoad, nullptr, nullptr, nullptr);
  if (loadStatus != kOfxStatOK && loadStatus != kOfxStatReplyDefault)
    return Outcome::fail(Failure::Plugin,
                         who + " failed to load: the load action returned " + describeStatus(loadStatus));
  pluginLoaded_ = true;

  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(bundle, error);
  auto desc = std::make_unique<EffectDescriptor>(*this, "effect descriptor");
  schema::defineEffectDescriptor(desc->props, platform::utf8FromPath(error ? bundle : absolute), identifier_,
                                 settings_);
  desc->describing = true;
  const OfxStatus describeStatus_ = callAction(kOfxActionDescribe, desc->handle(), nullptr, nullptr);
  desc->describing = false;
  if (describeStatus_ == kOfxStatErrMissingHostFeature)
    return Outcome::fail(Failure::Plugin,
                         who + " declined this host: describe returned " + describeStatus(describeStatus_));
  if (describeStatus_ != kOfxStatOK)
    return Outcome::fail(Failure::Plugin,
                         who + " failed to describe itself: " + describeStatus(describeStatus_));
  if (desc->props.dimensionOf(kOfxImageEffectPropSupportedContexts) == 0)
    return Outcome::fail(Failure::Plugin, who + " declares no contexts");
  if (desc->props.dimensionOf(kOfxImageEffectPropSupportedPixelDepths) == 0)
    return Outcome::fail(Failure::Plugin, who + " declares no pixel depths");
  descriptor_ = std::move(desc);
  return Outcome::success();
}

void Host::unload() {
  // destroyInstance always removes the instance, whatever the plug-in answers.
  while (!instances_.empty()) destroyInstance(*instances_.back());
  if (pluginLoaded_) {
    const OfxStatus status = callAction(kOfxActionUnload, nullptr, nullptr, nullptr);
    if (status != kOfxStatOK && status != kOfxStatReplyDefault)
      recordFault("the unload action returned " + describeStatus(status));
    pluginLoaded_ = false;
  }
  contextDescriptors_.clear();
  descriptor_.reset();
  plugin_ = nullptr;
  library_.reset();
}

}  // namespace ofxhost
