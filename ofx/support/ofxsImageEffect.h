// Image effects: factories and registration, the effect and clip descriptors, the
// effect instance with its clips and images, the action argument structs and the
// description of the host.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ofxsCore.h"
#include "ofxsMessage.h"
#include "ofxsMultiThread.h"
#include "ofxsParam.h"

namespace OFX {

class ImageEffect;
class ImageEffectDescriptor;

// ---------------------------------------------------------------------------------------
// Factories

class PluginFactory {
 public:
  virtual ~PluginFactory() = default;
  virtual void load() {}
  virtual void unload() {}
  virtual void describe(ImageEffectDescriptor& desc) = 0;
  virtual void describeInContext(ImageEffectDescriptor& desc, ContextEnum context) = 0;
  // The returned effect is owned by the library from then on.
  virtual ImageEffect* createInstance(OfxImageEffectHandle handle, ContextEnum context) = 0;
  virtual const std::string& getID() const = 0;
  virtual const std::string& getUID() const = 0;
  virtual unsigned int getMajorVersion() const = 0;
  virtual unsigned int getMinorVersion() const = 0;
  virtual OfxPluginEntryPoint* getMainEntry() = 0;
};

using PluginFactoryArray = std::vector<PluginFactory*>;

namespace Plugin {
// Declared by the library, defined by each plug-in: push the address of every factory
// (usually a function-local static) the binary holds.
void getPluginIDs(PluginFactoryArray& ids);
}  // namespace Plugin

namespace Private {
// The central dispatcher every plug-in's main entry forwards to. It never throws:
// every exception becomes a status (see ofxsStatusFirewall.h).
OfxStatus mainEntryStr(const char* action, const void* handle, OfxPropertySetHandle inArgs,
                       OfxPropertySetHandle outArgs, const char* pluginUID) noexcept;

// A factory's uid: the id followed by major and minor as decimal text ("com.x.fx" 1 0
// gives "com.x.fx10"). Formatted by the library, not std::to_string, whose digit
// table would otherwise be exported from the module as a unique global symbol.
std::string makePluginUID(const std::string& id, unsigned int major, unsigned int minor);
}  // namespace Private

// One static uid and one static main entry per factory type: the C ABI gives a main
// entry no context, so the entry function itself must know which plug-in it serves.
template <class FACTORY>
class FactoryMainEntryHelper {
 protected:
  FactoryMainEntryHelper(const std::string& id, unsigned int maj, unsigned int min)
      : _id(id), _maj(maj), _min(min) {
    _uid = Private::makePluginUID(id, maj, min);
  }

  const std::string& getHelperID() const { return _id; }
  const std::string& getHelperUID() const { return _uid; }
  unsigned int getHelperMajorVersion() const { return _maj; }
  unsigned int getHelperMinorVersion() const { return _min; }

  static OfxStatus mainEntry(const char* action, const void* handle, OfxPropertySetHandle inArgs,
                             OfxPropertySetHandle outArgs) noexcept {
    return Private::mainEntryStr(action, handle, inArgs, outArgs, _uid.c_str());
  }

 private:
  std::string _id;
  unsigned int _maj;
  unsigned int _min;
  inline static std::string _uid;
};

template <class FACTORY>
class PluginFactoryHelper : public FactoryMainEntryHelper<FACTORY>, public PluginFactory {
  using Helper = FactoryMainEntryHelper<FACTORY>;

 public:
  PluginFactoryHelper(const std::string& id, unsigned int maj, unsigned int min) : Helper(id, maj, min) {}

  OfxPluginEntryPoint* getMainEntry() override { return &Helper::mainEntry; }
  const std::string& getID() const override { return Helper::getHelperID(); }
  const std::string& getUID() const override { return Helper::getHelperUID(); }
  unsigned int getMajorVersion() const override { return Helper::getHelperMajorVersion(); }
  unsigned int getMinorVersion() const override { return Helper::getHelperMinorVersion(); }
};

// ---------------------------------------------------------------------------------------
// Host description, read once during the first load.

struct ImageEffectHostDescription {
  int APIVersionMajor = 1;
  int APIVersionMinor = 0;
  std::string hostName;
  std::string hostLabel;
  int versionMajor = 0;
  int versionMinor = 0;
  int versionMicro = 0;
  std::string versionLabel;
  bool hostIsBackground = false;
  bool supportsOverlays = false;
  bool supportsMultiResolution = false;
  bool supportsTiles = false;
  bool temporalClipAccess = false;
  bool supportsMultipleClipDepths = false;
  bool supportsMultipleClipPARs = false;
  bool supportsSetableFrameRate = false;
  bool supportsSetableFielding = false;
  int sequentialRender = 0;
  bool supportsStringAnimation = false;
  bool supportsCustomInteract = false;
  bool supportsChoiceAnimation = false;
  bool supportsStrChoice = false;
  bool supportsStrChoiceAnimation = false;
  bool supportsBooleanAnimation = false;
  bool supportsCustomAnimation = false;
  bool supportsParametricParameter = false;
  bool supportsParametricAnimation = false;
  void* osHandle = nullptr;
  bool supportsRenderQualityDraft = false;
  NativeOriginEnum nativeOrigin = eNativeOriginBottomLeft;
  bool supportsOpenCLRender = false;
  bool supportsCudaRender = false;
  bool supportsCudaStream = false;
  bool supportsMetalRender = false;
  int maxParameters = -1;
  int maxPages = 0;
  int pageRowCount = 0;
  int pageColumnCount = 0;
  std::vector<PixelComponentEnum> _supportedComponents;
  std::vector<ContextEnum> _supportedContexts;
  std::vector<BitDepthEnum> _supportedPixelDepths;
  bool supportsProgressSuite = false;
  bool supportsTimeLineSuite = false;
  bool supportsMessageSuiteV2 = false;

  bool supportsPixelComponent(PixelComponentEnum component) const;
  bool supportsBitDepth(BitDepthEnum depth) const;
  bool supportsContext(ContextEnum context) const;
};

ImageEffectHostDescription* getImageEffectHostDescription();

// ---------------------------------------------------------------------------------------
// Descriptors

class ClipDescriptor {
 public:
  ClipDescriptor(const ClipDescriptor&) = delete;
  ClipDescriptor& operator=(const ClipDescriptor&) = delete;

  const std::string& getName() const { return _clipName; }
  PropertySet& getPropertySet() { return _clipProps; }

  void setLabel(const std::string& label);
  void setLabels(const std::string& label, const std::string& shortLabel, const std::string& longLabel);
  // The Custom enumerator is ignored.
  void addSupportedComponent(PixelComponentEnum component);
  void addSupportedComponent(const std::string& component);
  void setTemporalClipAccess(bool enabled);
  void setOptional(bool optional);
  void setSupportsTiles(bool supportsTiles);
  void setIsMask(bool isMask);
  void setFieldExtraction(FieldExtractionEnum extraction);

 private:
  friend class ImageEffectDescriptor;
  ClipDescriptor(const std::string& name, OfxPropertySetHandle props) : _clipName(name), _clipProps(props) {}

  std::string _clipName;
  PropertySet _clipProps;
};

class ImageEffectDescriptor : public ParamSetDescriptor {
 public:
  // Fetches the effect's property set and parameter set; both must succeed.
  explicit ImageEffectDescriptor(OfxImageEffectHandle handle);
  ~ImageEffectDescriptor() override;

  OfxImageEffectHandle getHandle() const { return _effectHandle; }
  PropertySet& getPropertySet() { return _effectProps; }

  void setLabel(const std::string& label);
  // The label is T; the short and long labels are not.
  void setLabels(const std::string& label, const std::string& shortLabel, const std::string& longLabel);
  void setPluginGrouping(const std::string& grouping);
  void setPluginDescription(const std::string& description);                              // not T
  void setVersion(int major, int minor, int micro, int build, const std::string& label);  // not T
  void addSupportedContext(ContextEnum context);
  void addSupportedBitDepth(BitDepthEnum depth);
  void setSingleInstance(bool enabled);
  void setHostFrameThreading(bool enabled);
  void setSupportsMultiResolution(bool enabled);
  void setSupportsTiles(bool enabled);
  void setTemporalClipAccess(bool enabled);
  void setRenderTwiceAlways(bool enabled);
  void setSupportsMultipleClipDepths(bool enabled);
  void setSupportsMultipleClipPARs(bool enabled);
  void setRenderThreadSafety(RenderSafetyEnum safety);
  void addClipPreferencesSlaveParam(ParamDescriptor& param);
  // GPU render support, "true" or "false": OpenCL buffers (OfxImageEffectPropOpenCLRenderSupported)
  // and OpenCL images (OfxImageEffectPropOpenCLSupported), as ofxGPURender.h reads the two. Not
  // T: a host without the GPU extension may refuse them, and the effect then renders on the CPU.
  void setSupportsOpenCLBuffersRender(bool enabled);
  void setSupportsOpenCLImagesRender(bool enabled);

  // Calls clipDefine (its status is ignored, as a host may refuse nothing here). The
  // same name returns the same descriptor, which this descriptor owns.
  ClipDescriptor* defineClip(const std::string& name);

 private:
  OfxImageEffectHandle _effectHandle;
  PropertySet _effectProps;
  std::map<std::string, std::unique_ptr<ClipDescriptor>> _definedClips;
};

// ---------------------------------------------------------------------------------------
// Images

class ImageBase {
 public:
  // Reads every image property; a missing required one throws, and an unknown
  // premultiplication string throws std::invalid_argument (status 1).
  explicit ImageBase(OfxPropertySetHandle props);
  ImageBase(const ImageBase&) = delete;
  ImageBase& operator=(const ImageBase&) = delete;
  virtual ~ImageBase() = default;

  BitDepthEnum getPixelDepth() const { return _pixelDepth; }
  PixelComponentEnum getPixelComponents() const { return _pixelComponents; }
  int getPixelComponentCount() const;
  // Bytes of one pixel from components and depth; 0 when either is unknown.
  int getPixelBytes() const { return _pixelBytes; }
  const OfxRectI& getBounds() const { return _bounds; }
  const OfxRectI& getRegionOfDefinition() const { return _regionOfDefinition; }
  int getRowBytes() const { return _rowBytes; }
  PreMultiplicationEnum getPreMultiplication() const { return _preMultiplication; }
  const OfxPointD& getRenderScale() const { return _renderScale; }
  double getPixelAspectRatio() const { return _pixelAspectRatio; }
  FieldEnum getField() const { return _field; }
  const std::string& getUniqueIdentifier() const { return _uniqueID; }
  // The cl_mem of an OpenCL image (OfxImageEffectPropOpenCLImage); nullptr for other images.
  void* getOpenCLImage() const { return _openCLImage; }
  bool isOpenCLImage() const { return _openCLImage != nullptr; }
  PropertySet& getPropertySet() { return _imageProps; }

 protected:
  PropertySet _imageProps;
  BitDepthEnum _pixelDepth;
  PixelComponentEnum _pixelComponents;
  int _pixelBytes;
  PreMultiplicationEnum _preMultiplication;
  OfxPointD _renderScale;
  double _pixelAspectRatio;
  OfxRectI _bounds;
  OfxRectI _regionOfDefinition;
  int _rowBytes;
  FieldEnum _field;
  std::string _uniqueID;
  void* _openCLImage;
};

// An image fetched from a clip. It owns the host's image handle from construction on,
// even when construction fails, and releases it in its destructor.
class Image : public ImageBase {
 public:
  explicit Image(OfxPropertySetHandle props);
  ~Image() override;

  void* getPixelData() { return _pixelData; }
  const void* getPixelData() const { return _pixelData; }

  // In a render with OpenCL enabled (RenderArguments::isEnabledOpenCLRender): the image's cl_mem,
  // which is the OpenCL image when the host passed one and else the buffer in OfxImagePropData.
  void* getOpenCLMem() const { return _openCLImage ? _openCLImage : _pixelData; }
  // The row pitch of an OpenCL buffer: the row bytes when the host set them, else packed rows
  // (width x pixel bytes). Row 0 is the bottom row, as on the CPU.
  int getOpenCLRowBytes() const;

  // Address of pixel (x, y): data + (y - y1) * rowBytes + (x - x1) * pixelBytes, in
  // signed 64-bit arithmetic since row bytes may be negative. nullptr outside the
  // bounds or when the pixel size is unknown.
  void* getPixelAddress(int x, int y);
  const void* getPixelAddress(int x, int y) const;

 private:
  void* _pixelData;
};

// ---------------------------------------------------------------------------------------
// Clips

class Clip {
 public:
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  const std::string& name() const { return _clipName; }
  const std::string& getName() const { return _clipName; }
  OfxImageClipHandle getHandle() const { return _clipHandle; }
  PropertySet& getPropertySet() { return _clipProps; }

  // The image at time t, owned by the caller (hold it in a std::unique_ptr<Image>);
  // nullptr when the host has none (kOfxStatFailed). Other refusals throw.
  Image* fetchImage(double t);
  Image* fetchImage(double t, const OfxRectD& region);
  // The same, already owned.
  std::unique_ptr<Image> fetchImageOwned(double t) { return std::unique_ptr<Image>(fetchImage(t)); }

  BitDepthEnum getPixelDepth() const;
  PixelComponentEnum getPixelComponents() const;
  int getPixelComponentCount() const;
  BitDepthEnum getUnmappedPixelDepth() const;
  PixelComponentEnum getUnmappedPixelComponents() const;
  PreMultiplicationEnum getPreMultiplication() const;
  bool isConnected() const;
  bool hasContinuousSamples() const;
  double getPixelAspectRatio() const;
  double getFrameRate() const;
  OfxRangeD getFrameRange() const;
  OfxRectD getRegionOfDefinition(double t);

 private:
  friend class ImageEffect;
  Clip(const std::string& name, OfxImageClipHandle handle, OfxPropertySetHandle props)
      : _clipName(name), _clipHandle(handle), _clipProps(props) {}
  Image* makeImage(OfxStatus status, OfxPropertySetHandle imageProps);

  std::string _clipName;
  OfxImageClipHandle _clipHandle;
  PropertySet _clipProps;
};

// ---------------------------------------------------------------------------------------
// Action arguments

struct RenderArguments {
  double time = 0.0;
  OfxPointD renderScale = {1.0, 1.0};
  OfxRectI renderWindow = {0, 0, 0, 0};
  FieldEnum fieldToRender = eFieldNone;
  bool isEnabledOpenCLRender = false;
  bool isEnabledCudaRender = false;
  bool isEnabledMetalRender = false;
  void* pOpenCLCmdQ = nullptr;
  void* pCudaStream = nullptr;
  void* pMetalCmdQ = nullptr;
  bool sequentialRenderStatus = false;
  bool interactiveRenderStatus = false;
  bool renderQualityDraft = false;
};

struct BeginSequenceRenderArguments {
  OfxRangeD frameRange = {0.0, 0.0};
  double frameStep = 1.0;
  bool isInteractive = false;
  OfxPointD renderScale = {1.0, 1.0};
  bool sequentialRenderStatus = false;
  bool interactiveRenderStatus = false;
  bool isEnabledOpenCLRender = false;
  bool isEnabledCudaRender = false;
  bool isEnabledMetalRender = false;
  void* pOpenCLCmdQ = nullptr;
  void* pCudaStream = nullptr;
  void* pMetalCmdQ = nullptr;
};

struct EndSequenceRenderArguments {
  bool isInteractive = false;
  OfxPointD renderScale = {1.0, 1.0};
  bool sequentialRenderStatus = false;
  bool interactiveRenderStatus = false;
  bool isEnabledOpenCLRender = false;
  bool isEnabledCudaRender = false;
  bool isEnabledMetalRender = false;
  void* pOpenCLCmdQ = nullptr;
  void* pCudaStream = nullptr;
  void* pMetalCmdQ = nullptr;
};

struct IsIdentityArguments {
  double time = 0.0;
  OfxPointD renderScale = {1.0, 1.0};
  OfxRectI renderWindow = {0, 0, 0, 0};
  FieldEnum fieldToRender = eFieldNone;
};

struct RegionOfDefinitionArguments {
  double time = 0.0;
  OfxPointD renderScale = {1.0, 1.0};
};

struct RegionsOfInterestArguments {
  double time = 0.0;
  OfxPointD renderScale = {1.0, 1.0};
  OfxRectD regionOfInterest = {0.0, 0.0, 0.0, 0.0};
};

struct FramesNeededArguments {
  double time = 0.0;
};

struct InstanceChangedArgs {
  InstanceChangeReason reason = eChangeUserEdit;
  double time = 0.0;
  OfxPointD renderScale = {1.0, 1.0};
};

struct InterpolateCustomArgs {
  double time = 0.0;
  std::string value1;
  std::string value2;
  double keytime1 = 0.0;
  double keytime2 = 0.0;
  double amount = 0.0;
};

// What getRegionsOfInterest answers through: one region per input clip.
class RegionOfInterestSetter {
 public:
  virtual ~RegionOfInterestSetter() = default;
  virtual void setRegionOfInterest(const Clip& clip, const OfxRectD& roi) = 0;
};

// What getFramesNeeded answers through: one frame range per input clip.
class FramesNeededSetter {
 public:
  virtual ~FramesNeededSetter() = default;
  virtual void setFramesNeeded(const Clip& clip, const OfxRangeD& range) = 0;
};

// What getClipPreferences answers through.
class ClipPreferencesSetter {
 public:
  virtual ~ClipPreferencesSetter() = default;
  virtual void setClipComponents(const Clip& clip, PixelComponentEnum components) = 0;
  virtual void setClipBitDepth(const Clip& clip, BitDepthEnum depth) = 0;
  virtual void setPixelAspectRatio(const Clip& clip, double par) = 0;
  virtual void setOutputFrameVarying(bool varying) = 0;
  virtual void setOutputHasContinuousSamples(bool continuous) = 0;
  virtual void setOutputPremultiplication(PreMultiplicationEnum premultiplication) = 0;
  virtual void setOutputFrameRate(double frameRate) = 0;
  virtual void setOutputFielding(FieldEnum fielding) = 0;
};

// ---------------------------------------------------------------------------------------
// The effect instance

class ImageEffect : public ParamSet {
 public:
  // In this order: fetches the instance's property set, stores this object in
  // OfxPropInstanceData, reads the context (it must be valid), fetches the parameter set.
  explicit ImageEffect(OfxImageEffectHandle handle);
  // Clears OfxPropInstanceData and deletes the fetched clips; ~ParamSet then deletes
  // the fetched parameters.
  ~ImageEffect() override;

  OfxImageEffectHandle getHandle() const { return _effectHandle; }
  ContextEnum getContext() const { return _context; }
  PropertySet& getPropertySet() { return _effectProps; }

  // Cached per name and owned by the effect; never delete the result.
  Clip* fetchClip(const std::string& name);

  bool abort() const;
  OfxPointD getProjectSize() const;
  OfxPointD getProjectOffset() const;
  OfxPointD getProjectExtent() const;
  double getProjectPixelAspectRatio() const;
  double getEffectDuration() const;
  double getFrameRate() const;
  bool isInteractive() const;
  void setSequentialRender(bool sequential);

  Message::MessageReplyEnum sendMessage(Message::MessageTypeEnum type, const std::string& id,
                                        const std::string& msg);
  Message::MessageReplyEnum setPersistentMessage(Message::MessageTypeEnum type, const std::string& id,
                                                 const std::string& msg);
  Message::MessageReplyEnum clearPersistentMessage();

  // Progress and time line do nothing (and report no abort) when the host lacks them.
  void progressStart(const std::string& message, const std::string& messageId = "");
  // false means the user asked to stop.
  bool progressUpdate(double fraction);
  void progressEnd();
  double timeLineGetTime();
  void timeLineGotoTime(double t);
  void timeLineGetBounds(double& t1, double& t2);

  virtual void purgeCaches() {}
  virtual void syncPrivateData() {}
  virtual void render(const RenderArguments& args) = 0;
  virtual void beginSequenceRender(const BeginSequenceRenderArguments& /*args*/) {}
  virtual void endSequenceRender(const EndSequenceRenderArguments& /*args*/) {}
  virtual bool isIdentity(const IsIdentityArguments& /*args*/, Clip*& /*identityClip*/,
                          double& /*identityTime*/) {
    return false;
  }
  virtual bool getRegionOfDefinition(const RegionOfDefinitionArguments& /*args*/, OfxRectD& /*rod*/) {
    return false;
  }
  virtual void getRegionsOfInterest(const RegionsOfInterestArguments& /*args*/,
                                    RegionOfInterestSetter& /*rois*/) {}
  virtual void getFramesNeeded(const FramesNeededArguments& /*args*/, FramesNeededSetter& /*frames*/) {}
  virtual void getClipPreferences(ClipPreferencesSetter& /*preferences*/) {}
  virtual void beginEdit() {}
  virtual void endEdit() {}
  virtual void beginChanged(InstanceChangeReason /*reason*/) {}
  virtual void changedParam(const InstanceChangedArgs& /*args*/, const std::string& /*paramName*/) {}
  virtual void changedClip(const InstanceChangedArgs& /*args*/, const std::string& /*clipName*/) {}
  virtual void endChanged(InstanceChangeReason /*reason*/) {}
  virtual std::string interpolateCustomParam(const InterpolateCustomArgs& args,
                                             const std::string& /*paramName*/) {
    return args.value1;
  }
  virtual bool getTimeDomain(OfxRangeD& /*range*/) { return false; }

 private:
  // Publishes the effect in OfxPropInstanceData and the live-instance list for exactly
  // as long as it exists, including when a later constructor step throws.
  class Registration {
   public:
    Registration(ImageEffect* effect, PropertySet& props);
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration();

   private:
    ImageEffect* _effect;
    PropertySet _props;
  };

  OfxImageEffectHandle _effectHandle;
  PropertySet _effectProps;
  Registration _registration;
  ContextEnum _context;
  std::map<std::string, std::unique_ptr<Clip>> _fetchedClips;
};

}  // namespace OFX
