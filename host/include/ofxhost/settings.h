// What the host offers a plug-in and how it runs it; fixed when the host is created.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ofxCore.h"

namespace ofxhost {

// The machine's hardware threads, at least 1.
unsigned hardwareThreads();

struct HostSettings {
  // Contexts the host offers, in the host descriptor's order.
  std::vector<std::string> contexts{"OfxImageEffectContextFilter", "OfxImageEffectContextGeneral",
                                    "OfxImageEffectContextGenerator", "OfxImageEffectContextTransition"};
  // Which of the binary's plug-ins to load: its identifier, or its index as OfxGetPlugin
  // counts (digits only). Empty: the first image effect plug-in.
  std::string plugin;
  // Refuse what production hosts accept with a warning: a page listing a name that is no
  // parameter, a render that leaves images it fetched unreleased. Lenient hosts record a
  // warning instead (Host::warnings) and go on.
  bool strict = true;
  // OS threads a multiThread call runs on (at least 1).
  unsigned threads = hardwareThreads();
  // What multiThreadNumCPUs reports; unset means `threads`. May be 0.
  std::optional<unsigned> reportedCpus;
  // Whether effect descriptors know the optional OfxPropPluginDescription; a host that
  // does not answers kOfxStatErrUnknown when a plug-in sets it.
  bool knowsPluginDescription = true;
  // The host descriptor offers OpenCL buffer renders (OfxImageEffectPropOpenCLRenderSupported
  // "true"), as a host running on OpenCL does; the renders themselves say whether they use it.
  bool offersOpenCL = false;
  // Print each message of the message suite to stderr as well as recording it.
  bool echoMessages = true;
  // The answer to a question message: kOfxStatReplyYes or kOfxStatReplyNo.
  OfxStatus questionReply = kOfxStatReplyYes;
  // Project (canonical coordinates) and time line. Canonical x is pixel x times the pixel
  // aspect ratio, which is also every clip's until clip preferences say otherwise.
  // projectWidth x projectHeight is the project's extent: the frame, from the origin, that
  // the project renders and every region of definition is clipped to. The project's pictures
  // may use only part of it (a letterbox): the project size at the project offset. Without a
  // size the pictures use the extent from the offset on.
  double projectWidth = 1920;
  double projectHeight = 1080;
  OfxPointD projectOffset{0, 0};
  std::optional<OfxPointD> projectSize;
  double pixelAspect = 1.0;
  double frameRate = 24;
  double firstFrame = 0;
  double lastFrame = 99;

  unsigned cpusReported() const { return reportedCpus ? *reportedCpus : threads; }
  // The project size as the instance's properties carry it.
  OfxPointD projectSizeUsed() const {
    return projectSize ? *projectSize
                       : OfxPointD{projectWidth - projectOffset.x, projectHeight - projectOffset.y};
  }
  OfxRectD projectExtent() const { return {0, 0, projectWidth, projectHeight}; }
};

}  // namespace ofxhost
