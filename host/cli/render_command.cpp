// ofxhost render: one frame from an input image (or the pattern) into an output file,
// with the parameters set as the options say.
#include "commands.h"
#include "image_io.h"
#include "ofxhost/render.h"
#include "session.h"

namespace ofxhost::cli {

Outcome renderCommand(const Arguments& arguments) {
  if (Outcome writable = checkOutputFormat(arguments.output, arguments.depth); !writable.ok())
    return writable;
  PixelBuffer pixels;
  if (Outcome read = readInputImage(arguments.input, pixels); !read.ok()) return read;

  Session session;
  if (Outcome opened = openSession(arguments, true, pixels.width, pixels.height, session); !opened.ok())
    return opened;
  if (Outcome applied = applySettings(*session.instance, arguments.settings); !applied.ok()) return applied;

  ImageSpec imageSpec;
  imageSpec.depth = arguments.depth;
  imageSpec.components = arguments.components;
  imageSpec.bounds = {0, 0, pixels.width, pixels.height};
  imageSpec.layout = arguments.rows;
  HostImage source(imageSpec);
  HostImage output(imageSpec);
  copyIntoImage(pixels, source);

  FrameRequest request;
  request.time = arguments.time;
  request.output = &output;
  request.source = arguments.missingSource ? nullptr : &source;
  if (Outcome rendered = renderFrame(*session.instance, request); !rendered.ok()) return rendered;
  return writeOutputImage(arguments.output, output);
}

}  // namespace ofxhost::cli
