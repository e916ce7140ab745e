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
  std::vector<std::string> contexts{"OfxImageEffectContextFilter", "OfxImageEffectContextGeneral"};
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
  // Project (canonical coordinates, PAR 1) and time line.
  double projectWidth = 1920;
  double projectHeight = 1080;
  double frameRate = 24;
  double firstFrame = 0;
  double lastFrame = 99;

  unsigned cpusReported() const { return reportedCpus ? *reportedCpus : threads; }
};

}  // namespace ofxhost
