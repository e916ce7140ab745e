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
  // Refuse descriptions that production hosts accept with a warning (a page listing a
  // name that is no parameter). Lenient hosts record a warning instead (Host::warnings).
  bool strict = true;
  // OS threads a multiThread call runs on (at least 1).
  unsigned threads = hardwareThreads();
  // What multiThreadNumCPUs reports; unset means `threads`. May be 0.
  std::optional<unsigned> reportedCpus;
  // Whether effect descriptors know the optional OfxPropPluginDescription; a host that
  // does not answers kOfxStatErrUnknown when a plug-in sets it.
  bool knowsPluginDescription = true;
  // Print each message of the message suite to stderr as well as recording it.
  bool echoMessages = true;
  // The answer to a question message: kOfxStatReplyYes or kOfxStatReplyNo.
  OfxStatus questionReply = kOfxStatReplyYes;
  // Project (canonical coordinates) and time line. Canonical x is pixel x times the pixel
  // aspect ratio, which is also every clip's until clip preferences say otherwise.
  double projectWidth = 1920;
  double projectHeight = 1080;
  double pixelAspect = 1.0;
  double frameRate = 24;
  double firstFrame = 0;
  double lastFrame = 99;

  unsigned cpusReported() const { return reportedCpus ? *reportedCpus : threads; }
};

}  // namespace ofxhost
