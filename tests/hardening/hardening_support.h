// Helpers of the hardening tests: the two plug-ins loaded into the project's host, values
// stored the way a careless host would hand them over, raw pixel access, and the output a
// pass-through render must produce.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ofxhost/host.h"
#include "ofxhost/image.h"
#include "ofxhost/instance.h"

namespace Tessaro::Hardening {

enum class Effect { Scope, Bars };

const char* effectName(Effect effect);
// For test names and messages.
inline void PrintTo(Effect effect, std::ostream* out) { *out << effectName(effect); }
const char* bundlePath(Effect effect);

// A host with the effect loaded; messages are recorded, not printed. Null with `problem`
// set when loading fails.
std::unique_ptr<ofxhost::Host> loadEffect(Effect effect, ofxhost::HostSettings settings, std::string& problem);
ofxhost::Instance* createFilterInstance(ofxhost::Host& host, std::string& problem);

// Stores a value without the host's checks (NaN, infinities, choices beyond the options),
// as a host that does not enforce ranges would pass it on.
void storeUnchecked(ofxhost::Instance& instance, const std::string& name, std::vector<double> numbers);

// Stored bits of one component: the integer of a byte or short image, the IEEE bits of a float.
std::uint32_t storedBits(const ofxhost::HostImage& image, int x, int y, int c);
void setStoredBits(ofxhost::HostImage& image, int x, int y, int c, std::uint32_t bits);

// The stored bits that a render with the effect switched off writes into component c of
// output pixel (x, y), for an output of the source's depth: the source's value where the
// source has the pixel, alpha 1 where the source has no alpha, opaque black where the source
// does not cover the pixel.
std::uint32_t passThroughBits(const ofxhost::HostImage& source, ofxhost::BitDepth depth, int x, int y, int c);

// Stored bits of 0.0 and 1.0 in a depth.
std::uint32_t zeroBits(ofxhost::BitDepth depth);
std::uint32_t oneBits(ofxhost::BitDepth depth);

// Fills every component with random stored values: for floats a mix of ordinary values
// and NaN, infinities, negatives, huge and tiny values; for integers the whole range.
void fillHostile(ofxhost::HostImage& image, std::mt19937_64& random);

// The image's rows, top-down and packed: equal images have equal bytes.
std::vector<std::byte> imageBytes(const ofxhost::HostImage& image);

}  // namespace Tessaro::Hardening
