// Status codes as messages name them, from the OFX layer's table of status names.
#include "ofxhost/outcome.h"

#include "ofxStatusNames.h"

namespace ofxhost {

const char* statusName(OfxStatus status) { return ofxStatusName(status); }

std::string describeStatus(OfxStatus status) {
  return std::string(statusName(status)) + " (" + std::to_string(status) + ")";
}

}  // namespace ofxhost
